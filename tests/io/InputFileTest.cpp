#include "io/InputFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Zent::ByteSet;
using Zent::InputFile;

TEST(InputFile, RefusesMissingFilesAndDirectories) {
    ZentTest::TempDir dir;
    InputFile in;
    EXPECT_FALSE(in.open(dir.file("missing").c_str()));
    EXPECT_FALSE(in.open(dir.path().c_str()));
    EXPECT_FALSE(in.isOpen());
}

TEST(InputFile, ScansAcrossBlockBoundariesAndSeeksBack) {
    ZentTest::TempDir dir;
    // Lines longer than one 64 KiB block, so scans and seeks cross block boundaries.
    std::string text = std::string(70000, 'a') + "\n" + std::string(100000, 'b') + "\nend";
    std::string path = dir.write("big.txt", text);
    InputFile in;
    ASSERT_TRUE(in.open(path.c_str()));
    EXPECT_EQ(in.size(), static_cast<std::int64_t>(text.size()));
    static constexpr ByteSet lineEnd("\n");
    std::string line;
    EXPECT_EQ(in.appendUntil(line, lineEnd), 70000u);
    EXPECT_EQ(in.get(), '\n');
    std::int64_t second = in.tell();
    EXPECT_EQ(second, 70001);
    line.clear();
    EXPECT_EQ(in.appendUntil(line, lineEnd, 10), 10u);
    EXPECT_EQ(line, std::string(10, 'b'));
    line.clear();
    in.appendUntil(line, lineEnd);
    EXPECT_EQ(line.size(), 99990u);
    EXPECT_EQ(in.get(), '\n');
    std::string tail;
    EXPECT_EQ(in.appendUntil(tail, lineEnd, 8), 3u);
    EXPECT_EQ(tail, "end");
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(in.get(), InputFile::endOfFile);
    EXPECT_EQ(in.remaining(), 0);

    ASSERT_TRUE(in.seek(second));
    EXPECT_EQ(in.peek(), 'b');
    ASSERT_TRUE(in.seek(1));
    EXPECT_EQ(in.get(), 'a');
    EXPECT_FALSE(in.seek(-1));
    ASSERT_TRUE(in.seek(static_cast<std::int64_t>(text.size()) + 100));
    EXPECT_TRUE(in.atEnd());
}

TEST(InputFile, ReadAndSkipStopAtTheEnd) {
    ZentTest::TempDir dir;
    std::string path = dir.write("small", "0123456789");
    InputFile in;
    ASSERT_TRUE(in.open(path.c_str()));
    in.skip(3);
    char buffer[16] = {};
    EXPECT_EQ(in.read(buffer, 4), 4u);
    EXPECT_STREQ(buffer, "3456");
    EXPECT_EQ(in.read(buffer, 16), 3u);
    in.skip(100);
    EXPECT_TRUE(in.atEnd());
}

// Bytes that differ from block to block, so that a wrong offset shows.
std::string counting(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return bytes;
}

std::string readAll(InputFile& in, std::size_t count) {
    std::string bytes(count, '\0');
    bytes.resize(in.read(bytes.data(), count));
    return bytes;
}

// The mark keeps what was read after it however many blocks that is, and moves on when set
// again; the same holds for a pipe, which cannot seek.
TEST(InputFile, MarkKeepsTheBytesReadSinceIt) {
    ZentTest::TempDir dir;
    const std::string text = counting(300000);
    std::string path = dir.write("big", text);
    for (bool pipe : {false, true}) {
        std::string source = path;
        std::thread writer;
        if (pipe) {
            source = dir.file("pipe");
            ASSERT_EQ(mkfifo(source.c_str(), 0600), 0);
            writer = std::thread([&] { std::ofstream(source, std::ios::binary) << text; });
        }
        InputFile in;
        ASSERT_TRUE(in.open(source.c_str()));
        in.skip(1000);
        in.mark();
        EXPECT_EQ(readAll(in, 200000), text.substr(1000, 200000));
        in.backToMark();
        EXPECT_EQ(in.tell(), 1000);
        EXPECT_EQ(readAll(in, 150000), text.substr(1000, 150000));
        in.mark();
        EXPECT_EQ(readAll(in, 100000), text.substr(151000, 100000));
        in.backToMark();
        EXPECT_EQ(in.tell(), 151000);
        in.releaseMark();
        EXPECT_EQ(readAll(in, 1000000), text.substr(151000));
        EXPECT_TRUE(in.atEnd());
        in.close();
        if (pipe) {
            writer.join();
            std::remove(source.c_str());
        }
    }
}

TEST(InputFile, BytesInMemoryReadLikeAFile) {
    const std::string text = "0123456789";
    InputFile in;
    in.openBytes(text);
    EXPECT_TRUE(in.isOpen());
    EXPECT_EQ(in.size(), 10);
    in.skip(2);
    in.mark();
    EXPECT_EQ(readAll(in, 4), "2345");
    in.backToMark();
    EXPECT_EQ(in.get(), '2');
    ASSERT_TRUE(in.seek(8));
    EXPECT_EQ(in.remaining(), 2);
    EXPECT_EQ(readAll(in, 16), "89");
    EXPECT_TRUE(in.atEnd());
    ASSERT_TRUE(in.seek(100));
    EXPECT_EQ(in.get(), InputFile::endOfFile);
    EXPECT_FALSE(in.hasError());
}

} // namespace
