#include "io/InputFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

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
    char tail[8] = {};
    EXPECT_EQ(in.copyUntil(tail, sizeof tail, lineEnd), 3u);
    EXPECT_STREQ(tail, "end");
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

} // namespace
