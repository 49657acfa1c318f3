#include "io/InputFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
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

// A regular file many windows long: what take and viewUntil hand out, and the bytes gone
// back to after reading went windows further, are the file's. Bytes already buffered are
// handed out where they lie; a longer take is read into the spare.
TEST(InputFile, RegularFileHandsOutItsBytesAcrossWindows) {
    ZentTest::TempDir dir;
    const std::string text = counting(12 << 20);
    const std::string path = dir.write("big", text);
    InputFile in;
    ASSERT_TRUE(in.open(path.c_str()));
    in.skip(100);
    in.mark();
    std::string spare;
    std::size_t at = 100;
    for (std::size_t size : {1u << 20, 3u << 20, 17u, 5u << 20}) {
        const std::string_view piece = in.take(size, spare);
        ASSERT_EQ(piece, std::string_view(text).substr(at, size)) << at;
        at += size;
    }
    static constexpr ByteSet stop("z");
    std::string_view view;
    ASSERT_TRUE(in.viewUntil(stop, static_cast<std::size_t>(-1), view));
    const std::size_t z = text.find('z', at);
    EXPECT_EQ(view, std::string_view(text).substr(at, z - at));
    EXPECT_EQ(in.get(), 'z');
    const std::string_view buffered = in.take(17, spare);
    EXPECT_NE(buffered.data(), spare.data());
    EXPECT_EQ(buffered, std::string_view(text).substr(z + 1, 17));
    in.backToMark();
    EXPECT_EQ(readAll(in, 200000), text.substr(100, 200000));
    ASSERT_TRUE(in.seek(static_cast<std::int64_t>(text.size()) - 5));
    EXPECT_EQ(in.take(100, spare), std::string_view(text).substr(text.size() - 5));
    EXPECT_TRUE(in.atEnd());
}

// A line that runs on over many windows is handed out whole, and the two bytes after it (a
// CR LF line end) come without moving it.
TEST(InputFile, ViewRunsOnAcrossWindows) {
    ZentTest::TempDir dir;
    const std::string line = counting(3 << 20);
    const std::string path = dir.write("long", "x" + line + "\r\nnext");
    InputFile in;
    ASSERT_TRUE(in.open(path.c_str()));
    in.skip(1);
    std::string_view view;
    ASSERT_TRUE(in.viewUntil(ByteSet("\r\n"), static_cast<std::size_t>(-1), view));
    EXPECT_EQ(in.get(), '\r');
    EXPECT_EQ(in.get(), '\n');
    EXPECT_EQ(view, line);
    ASSERT_TRUE(in.viewUntil(ByteSet("\n"), 3, view));
    EXPECT_EQ(view, "nex");
    ASSERT_TRUE(in.viewUntil(ByteSet("\n"), 3, view));
    EXPECT_EQ(view, "t");
    EXPECT_TRUE(in.atEnd());
}

// Another program cuts the file short while it is read (below what was read, inside the
// window read last, past it): reading on ends early as at the end of the file, without a
// signal or a read error, and the file read again from its start is the shorter file.
TEST(InputFile, FileCutShortWhileReadReadsAsTheShorterFile) {
    ZentTest::TempDir dir;
    const std::string text = counting(6 << 20);
    const std::size_t readBefore = (2 << 20) + 300;
    for (std::size_t cut : {std::size_t(1000), readBefore + 10, std::size_t(4) << 20}) {
        const std::string path = dir.write("cut", text);
        InputFile in;
        ASSERT_TRUE(in.open(path.c_str()));
        std::string spare;
        in.mark();
        in.skip(readBefore);
        ASSERT_EQ(in.tell(), static_cast<std::int64_t>(readBefore));
        ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(cut)), 0);
        std::string_view view;
        ASSERT_TRUE(in.viewUntil(ByteSet("z"), static_cast<std::size_t>(-1), view));
        const std::string rest = std::string(view) + readAll(in, text.size());
        EXPECT_EQ(rest, text.substr(readBefore, rest.size())) << cut;
        EXPECT_GE(readBefore + rest.size(), cut) << cut;
        EXPECT_LT(readBefore + rest.size(), text.size()) << cut;
        EXPECT_TRUE(in.atEnd());
        EXPECT_FALSE(in.hasError());
        in.backToMark();
        EXPECT_EQ(readAll(in, text.size()), text.substr(0, cut)) << cut;
        ASSERT_TRUE(in.seek(static_cast<std::int64_t>(cut) / 2));
        EXPECT_EQ(in.take(text.size(), spare),
                  std::string_view(text).substr(cut / 2, cut - cut / 2));
    }
}

// A pipe hands out copies: take fills the spare, and no view is offered.
TEST(InputFile, PipeCopiesWhatItHandsOut) {
    ZentTest::TempDir dir;
    const std::string text = counting(200000);
    const std::string source = dir.file("pipe");
    ASSERT_EQ(mkfifo(source.c_str(), 0600), 0);
    std::thread writer([&] { std::ofstream(source, std::ios::binary) << text; });
    InputFile in;
    ASSERT_TRUE(in.open(source.c_str()));
    std::string_view view;
    EXPECT_FALSE(in.viewUntil(ByteSet("z"), 10, view));
    std::string spare;
    EXPECT_EQ(in.take(150000, spare), text.substr(0, 150000));
    EXPECT_EQ(spare, text.substr(0, 150000));
    EXPECT_EQ(in.take(150000, spare), text.substr(150000));
    in.close();
    writer.join();
}

// Sets of one to eight members, the first member met at every offset of a 16-byte stretch.
TEST(ByteSet, FindsTheFirstMemberAtAnyOffset) {
    const char* const sets[] = {"\n",        "\r\n",        "\r\n[",       "\r\n[]",
                                " \t\n\v\f", " \t\n\v\f\r", ";[]\t\r\n\v", ";[]\t\r\n\v\f"};
    for (const char* members : sets) {
        const ByteSet set(members);
        for (std::size_t at = 0; at < 40; ++at) {
            for (const char* member = members; *member; ++member) {
                std::string bytes(48, 'x');
                bytes[at] = *member;
                bytes[at + 3] = members[0];
                EXPECT_EQ(set.find(bytes.data(), bytes.data() + bytes.size()) - bytes.data(),
                          static_cast<std::ptrdiff_t>(at))
                    << std::strlen(members) << " members, at " << at;
            }
        }
        const std::string none(40, 'x');
        EXPECT_EQ(set.find(none.data(), none.data() + none.size()), none.data() + none.size());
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
