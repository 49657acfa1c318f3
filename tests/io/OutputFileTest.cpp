#include "io/OutputFile.h"
#include "io/UnfinishedFiles.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

namespace {

using Zent::OutputFile;

// Bytes that differ along the way, so that a piece written twice or lost shows.
std::string counting(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return bytes;
}

std::size_t entries(const std::string& folder) {
    std::size_t count = 0;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir))
            count += entry->d_name[0] != '.' || (entry->d_name[1] && entry->d_name[1] != '.');
        closedir(dir);
    }
    return count;
}

// Bytes, lines and writes of every size, some larger than the buffer, some across its end,
// arrive in order and whole.
TEST(OutputFile, WritesOfEverySizeArriveInOrder) {
    ZentTest::TempDir dir;
    const std::string path = dir.file("out");
    const std::string text = counting(6 << 20);
    std::string expected;
    OutputFile out;
    ASSERT_TRUE(out.open(path.c_str()));
    std::size_t at = 0;
    for (std::size_t size : {0u, 1u, 50u, 1000u, 1u << 20, (1u << 20) - 3, 3u << 20, 7u}) {
        out.write(text.data() + at, size);
        expected.append(text, at, size);
        out.put('|');
        out.writeLine("line", 4);
        expected += "|line\n";
        at += size;
    }
    out.write(std::string());
    ASSERT_TRUE(out.finish());
    EXPECT_EQ(ZentTest::readFile(path), expected);
    EXPECT_EQ(entries(dir.path()), 1u);
}

// An output that is never finished leaves the target as it was and nothing beside it.
TEST(OutputFile, AbandonedOutputLeavesTheTarget) {
    ZentTest::TempDir dir;
    const std::string path = dir.write("out", "kept\n");
    {
        OutputFile out;
        ASSERT_TRUE(out.open(path.c_str()));
        out.write(counting(3 << 20).data(), 3 << 20);
    }
    EXPECT_EQ(ZentTest::readFile(path), "kept\n");
    EXPECT_EQ(entries(dir.path()), 1u);
    OutputFile unfinished;
    EXPECT_FALSE(unfinished.finish());
}

TEST(OutputFile, RefusesPathsWithoutAFile) {
    ZentTest::TempDir dir;
    for (const std::string& path : {std::string(), dir.path(), dir.path() + "/",
                                    dir.file("missing/out"), dir.file("missing/")}) {
        OutputFile out;
        EXPECT_FALSE(out.open(path.c_str())) << path;
    }
    EXPECT_EQ(entries(dir.path()), 0u);
}

// A save killed before it finished leaves its new file; the next save to the same target
// removes it once no running save holds it locked, and leaves every other name alone.
TEST(OutputFile, NextSaveRemovesWhatAKilledSaveLeft) {
    ZentTest::TempDir dir;
    const std::string path = dir.write("t.txt", "old\n");
    const std::string leftOver = dir.write(".t.txt.0123456789abcdef", "partial");
    const char* const others[] = {".t.txt.0123456789ABCDEF", ".t.txt.0123456789abcde",
                                  ".u.txt.0123456789abcdef", "t.txt.0123456789abcdef"};
    for (const char* other : others)
        dir.write(other, "not ours");
    const int running = ::open(leftOver.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(running, LOCK_EX), 0);
    for (bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "held by a running save" : "left by a killed save");
        if (!locked)
            ::close(running);
        OutputFile out;
        ASSERT_TRUE(out.open(path.c_str()));
        out.write("new\n");
        ASSERT_TRUE(out.finish());
        EXPECT_EQ(ZentTest::readFile(path), "new\n");
        EXPECT_EQ(ZentTest::fileExists(leftOver), locked);
        EXPECT_EQ(entries(dir.path()), 1u + locked + std::size(others));
    }
}

// In a shared folder a file of the left-over form may be another user's save: it stays, to
// be removed by its owner's next save. Root may remove any file, so the test runs as root.
TEST(OutputFile, NextSaveLeavesAnotherUsersLeftOver) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root, to give the file to another user";
    ZentTest::TempDir dir;
    const std::string path = dir.write("t.txt", "old\n");
    const std::string others = dir.write(".t.txt.0123456789abcdef", "partial");
    ASSERT_EQ(chown(others.c_str(), 65533, 65533), 0);
    OutputFile out;
    ASSERT_TRUE(out.open(path.c_str()));
    out.write("new\n");
    ASSERT_TRUE(out.finish());
    EXPECT_EQ(ZentTest::readFile(path), "new\n");
    EXPECT_EQ(ZentTest::readFile(others), "partial");
}

// What a signal handler removes: the new file of every output in progress, and only that.
TEST(OutputFile, UnfinishedFilesAreRemovedOnRequest) {
    ZentTest::TempDir dir;
    const std::string kept = dir.write("kept", "old\n");
    const std::string finished = dir.file("finished");
    OutputFile first, second, done;
    ASSERT_TRUE(first.open(dir.file("first").c_str()));
    ASSERT_TRUE(second.open(kept.c_str()));
    ASSERT_TRUE(done.open(finished.c_str()));
    done.write("done\n");
    ASSERT_TRUE(done.finish());
    EXPECT_EQ(entries(dir.path()), 4u);
    Zent::UnfinishedFiles::removeAll();
    EXPECT_EQ(entries(dir.path()), 2u);
    EXPECT_EQ(ZentTest::readFile(kept), "old\n");
    EXPECT_EQ(ZentTest::readFile(finished), "done\n");
    EXPECT_FALSE(second.finish());
    EXPECT_EQ(ZentTest::readFile(kept), "old\n");
}

TEST(OutputFile, FullDeviceFailsTheFinish) {
    if (!ZentTest::fileExists("/dev/full"))
        GTEST_SKIP() << "this system has no /dev/full";
    OutputFile out;
    ASSERT_TRUE(out.open("/dev/full"));
    out.write("abc", 3);
    EXPECT_FALSE(out.finish());
}

} // namespace
