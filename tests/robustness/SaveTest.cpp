// What a save leaves on the disk: a failed save (a full disk) leaves the old file byte for
// byte and nothing beside it; a successful one keeps the path, the old file's permissions, a
// symbolic link, and writes devices and descriptor paths in place. Every writer of the
// library, and the converter's own formats through alnconv.
#include "Writers.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <set>

namespace {

using ZentTest::folderContents;

using ZentTest::AlignmentSpec;
using ZentTest::Kind;

unsigned modeOf(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// A 64 KiB file system of its own, where a save of a large alignment runs out of room.
// Mounting needs privileges a test machine may not grant: the test is then skipped, except in
// CI, which must run it.
class SmallDisk {
public:
    SmallDisk() {
        mounted = mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=64k") == 0;
        if (!mounted)
            problem = std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted)
            umount(dir.path().c_str());
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool ready() const { return mounted; }
    std::string file(const std::string& name) const { return dir.file(name); }
    const std::string& path() const { return dir.path(); }
    std::string why() const { return "cannot mount a small tmpfs (" + problem + ")"; }

private:
    ZentTest::TempDir dir;
    bool mounted = false;
    std::string problem;
};

#define REQUIRE_SMALL_DISK(disk)                                                                   \
    do {                                                                                           \
        if (!(disk).ready()) {                                                                     \
            const char* ci = std::getenv("CI");                                                    \
            if (ci && std::strcmp(ci, "true") == 0)                                                \
                FAIL() << (disk).why();                                                            \
            GTEST_SKIP() << (disk).why();                                                          \
        }                                                                                          \
    } while (false)

using ZentTest::twoSequences;
using ZentTest::Writer;

const std::vector<Writer> writers = ZentTest::allWriters();

struct Saved {
    bool result;
    std::vector<std::string> messages;
};

Saved save(const Writer& writer, const std::string& path, const AlignmentSpec& spec) {
    Vorn::AlignModel model;
    model.setAlignment(buildAlignment(spec));
    cmn::OpContext context;
    const bool result = writer.makeSource()->save(path.c_str(), model, &context);
    return {result, context.messages()};
}

class SaveTest : public ::testing::TestWithParam<Writer> {
protected:
    Saved save(const std::string& path, const AlignmentSpec& spec) const {
        return ::save(GetParam(), path, spec);
    }
    std::string name(const std::string& stem) const { return stem + "." + GetParam().extension; }
};

TEST_P(SaveTest, FailedSaveOnAFullDiskLeavesTheOldFile) {
    SmallDisk disk;
    REQUIRE_SMALL_DISK(disk);
    const std::string path = disk.file(name("old"));
    ASSERT_TRUE(save(path, twoSequences()).result);
    const std::string before = ZentTest::readFile(path);
    const Saved failed = save(path, ZentTest::manySequences());
    EXPECT_FALSE(failed.result);
    EXPECT_EQ(failed.messages, std::vector<std::string>{"Failed to write URL: " + path});
    EXPECT_EQ(ZentTest::readFile(path), before);
    EXPECT_EQ(folderContents(disk.path()), std::set<std::string>{name("old")});
}

TEST_P(SaveTest, FailedSaveOnAFullDiskLeavesNoFileWhereNoneWas) {
    SmallDisk disk;
    REQUIRE_SMALL_DISK(disk);
    const Saved failed = save(disk.file(name("new")), ZentTest::manySequences());
    EXPECT_FALSE(failed.result);
    EXPECT_EQ(failed.messages,
              std::vector<std::string>{"Failed to write URL: " + disk.file(name("new"))});
    EXPECT_TRUE(folderContents(disk.path()).empty());
}

TEST_P(SaveTest, OverwrittenFileKeepsItsPermissions) {
    ZentTest::TempDir dir;
    const std::string path = dir.write(name("old"), "old\n");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(save(path, twoSequences()).result);
    EXPECT_EQ(modeOf(path), 0640u);
    EXPECT_NE(ZentTest::readFile(path), "old\n");
    EXPECT_EQ(folderContents(dir.path()), std::set<std::string>{name("old")});
}

TEST_P(SaveTest, NewFileTakesTheUsualModeUnderTheUmask) {
    ZentTest::TempDir dir;
    const mode_t previous = umask(027);
    const bool result = save(dir.file(name("new")), twoSequences()).result;
    umask(previous);
    ASSERT_TRUE(result);
    EXPECT_EQ(modeOf(dir.file(name("new"))), 0640u);
}

// The link stays a link; the file it leads to (through a relative link and an absolute one)
// holds the alignment.
TEST_P(SaveTest, SymbolicLinkIsWrittenThrough) {
    ZentTest::TempDir dir;
    const std::string target = dir.write(name("target"), "old\n");
    ASSERT_EQ(symlink(name("target").c_str(), dir.file("relative").c_str()), 0);
    ASSERT_EQ(symlink(dir.file("relative").c_str(), dir.file("absolute").c_str()), 0);
    ASSERT_TRUE(save(dir.file("absolute"), twoSequences()).result);
    ASSERT_TRUE(save(dir.file(name("fresh")), twoSequences()).result);
    struct stat info;
    ASSERT_EQ(lstat(dir.file("absolute").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(lstat(dir.file("relative").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(ZentTest::readFile(target), ZentTest::readFile(dir.file(name("fresh"))));
    EXPECT_EQ(folderContents(dir.path()),
              (std::set<std::string>{"absolute", "relative", name("target"), name("fresh")}));
}

// A link to a file not yet there makes the file where the link leads, as an open would.
TEST_P(SaveTest, DanglingLinkMakesItsTarget) {
    ZentTest::TempDir dir;
    ASSERT_EQ(symlink(dir.file(name("target")).c_str(), dir.file("link").c_str()), 0);
    ASSERT_TRUE(save(dir.file("link"), twoSequences()).result);
    EXPECT_FALSE(ZentTest::readFile(dir.file(name("target"))).empty());
}

// A descriptor path of a file already unlinked, as the converter's scratch file is: written
// through the descriptor, nothing made in any folder.
TEST_P(SaveTest, DescriptorPathIsWrittenInPlace) {
    ZentTest::TempDir dir;
    const std::string scratch = dir.file("scratch");
    const int fd = open(scratch.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    unlink(scratch.c_str());
    for (const char* folder : {"/proc/self/fd/", "/dev/fd/"}) {
        SCOPED_TRACE(folder);
        ASSERT_TRUE(save(folder + std::to_string(fd), twoSequences()).result);
        EXPECT_GT(lseek(fd, 0, SEEK_END), 0);
        EXPECT_TRUE(folderContents(dir.path()).empty());
        ASSERT_EQ(ftruncate(fd, 0), 0);
    }
    close(fd);
}

TEST_P(SaveTest, DeviceIsWrittenInPlace) {
    const Saved saved = save("/dev/null", twoSequences());
    EXPECT_TRUE(saved.result);
    EXPECT_TRUE(saved.messages.empty());
    struct stat info;
    ASSERT_EQ(stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

// Root passes every permission check, so a save that meets permissions runs as nobody.
Saved saveAsNobody(const Writer& writer, const std::string& path, const AlignmentSpec& spec) {
    const bool asRoot = geteuid() == 0;
    if (asRoot && seteuid(65534) != 0)
        return {false, {"cannot become nobody"}};
    Saved saved = save(writer, path, spec);
    if (asRoot && seteuid(0) != 0)
        std::abort();
    return saved;
}

// The same with the test's folder opened to everyone for it.
Saved saveAsNobody(const Writer& writer, const std::string& path, const ZentTest::TempDir& dir) {
    chmod(dir.path().c_str(), 0755);
    return saveAsNobody(writer, path, twoSequences());
}

std::string fileWithMode(const std::string& path, const std::string& bytes, mode_t mode) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    EXPECT_TRUE(file);
    if (file) {
        std::fputs(bytes.c_str(), file);
        std::fclose(file);
    }
    EXPECT_EQ(chmod(path.c_str(), mode), 0);
    return path;
}

// Where the folder takes no new file but the file takes writes, the file is written in place
// as the only way left.
TEST_P(SaveTest, FolderWithoutWritePermissionWritesInPlace) {
    ZentTest::TempDir dir;
    const std::string folder = dir.file("locked");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string path = fileWithMode(folder + "/" + name("old"), "old\n", 0666);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    const Saved saved = saveAsNobody(GetParam(), path, dir);
    chmod(folder.c_str(), 0755);
    EXPECT_TRUE(saved.result);
    EXPECT_NE(ZentTest::readFile(path), "old\n");
    EXPECT_FALSE(ZentTest::readFile(path).empty());
    EXPECT_EQ(folderContents(folder), std::set<std::string>{name("old")});
}

// A file its owner made read-only is not replaced behind its back, though the folder would
// take a new one.
TEST_P(SaveTest, ReadOnlyFileIsNotReplaced) {
    ZentTest::TempDir dir;
    const std::string folder = dir.file("open");
    ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    const std::string path = fileWithMode(folder + "/" + name("old"), "kept\n", 0444);
    const Saved saved = saveAsNobody(GetParam(), path, dir);
    EXPECT_FALSE(saved.result);
    EXPECT_EQ(saved.messages, std::vector<std::string>{"Failed to open URL: " + path});
    EXPECT_EQ(ZentTest::readFile(path), "kept\n");
    EXPECT_EQ(folderContents(folder), std::set<std::string>{name("old")});
}

// In a shared folder with the sticky bit (as /tmp), another user's file that we may write
// cannot be replaced: the complete new file is copied into it in place, the file keeps its
// owner and mode, and nothing is left beside it. Root may replace any file, so the file
// belongs to another user than the one that saves.
TEST_P(SaveTest, OthersFileInAStickyFolderIsWrittenInPlace) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root, to give the file to another user";
    ZentTest::TempDir dir;
    const std::string folder = dir.file("shared");
    ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
    ASSERT_EQ(chmod(folder.c_str(), 01777), 0);
    const std::string path = fileWithMode(folder + "/" + name("old"), "old\n", 0666);
    ASSERT_EQ(chown(path.c_str(), 65533, 65533), 0);
    const std::string reference = dir.file(name("reference"));
    ASSERT_TRUE(save(reference, twoSequences()).result);
    const Saved saved = saveAsNobody(GetParam(), path, dir);
    EXPECT_TRUE(saved.result);
    EXPECT_TRUE(saved.messages.empty());
    EXPECT_EQ(ZentTest::readFile(path), ZentTest::readFile(reference));
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65533u);
    EXPECT_EQ(info.st_mode & 07777, 0666u);
    EXPECT_EQ(folderContents(folder), std::set<std::string>{name("old")});
}

// That file on a full disk: the new file beside it is never complete, so nothing is copied
// into the file, which keeps its bytes, and nothing is left beside it.
TEST_P(SaveTest, OthersFileInAStickyFolderStaysAsItWasOnAFullDisk) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root, to give the file to another user";
    SmallDisk disk;
    REQUIRE_SMALL_DISK(disk);
    ASSERT_EQ(chmod(disk.path().c_str(), 01777), 0);
    const std::string path = fileWithMode(disk.file(name("old")), "old\n", 0666);
    ASSERT_EQ(chown(path.c_str(), 65533, 65533), 0);
    const Saved failed = saveAsNobody(GetParam(), path, ZentTest::manySequences());
    EXPECT_FALSE(failed.result);
    EXPECT_EQ(failed.messages, std::vector<std::string>{"Failed to write URL: " + path});
    EXPECT_EQ(ZentTest::readFile(path), "old\n");
    EXPECT_EQ(folderContents(disk.path()), std::set<std::string>{name("old")});
}

INSTANTIATE_TEST_SUITE_P(Writers, SaveTest, ::testing::ValuesIn(writers),
                         [](const auto& info) { return std::string(info.param.extension); });

// The converter's own formats go through the same output: alnconv on a full disk.
std::string alnconv(const std::string& arguments) {
    return std::string(ALNCONV_PATH) + " " + arguments + " 2>/dev/null";
}

std::string fasta(int sequences, int length) {
    std::string text;
    for (int i = 0; i < sequences; ++i)
        text += ">seq" + std::to_string(i) + "\n" + std::string(length, "ACGT"[i % 4]) + "\n";
    return text;
}

TEST(ConverterSave, FailedConversionOnAFullDiskLeavesTheOldFile) {
    SmallDisk disk;
    REQUIRE_SMALL_DISK(disk);
    ZentTest::TempDir work;
    const std::string big = work.write("big.fa", fasta(20, 10000));
    const std::string small = work.write("small.fa", fasta(2, 10));
    for (const char* to : {"fasta", "phylip-relaxed", "nex"}) {
        SCOPED_TRACE(to);
        const std::string path = disk.file(std::string("old.") + to);
        const std::string format = std::string(" --to ") + to + " ";
        ASSERT_EQ(std::system(alnconv(format + small + " " + path).c_str()), 0);
        const std::string before = ZentTest::readFile(path);
        EXPECT_NE(std::system(alnconv(format + big + " " + path).c_str()), 0);
        EXPECT_EQ(ZentTest::readFile(path), before);
        EXPECT_EQ(folderContents(disk.path()).count(std::string("old.") + to), 1u);
    }
    EXPECT_EQ(folderContents(disk.path()).size(), 3u);
}

// Standard output goes through a scratch file reached by its descriptor: it is written where
// the descriptor leads, not beside some name of it, and no file is left in the scratch
// folder, whether standard output takes the bytes or not.
TEST(ConverterSave, StandardOutputLeavesNoFile) {
    ZentTest::TempDir work;
    ZentTest::TempDir scratch;
    const std::string small = work.write("small.fa", fasta(2, 10));
    const std::string big = work.write("big.fa", fasta(20, 10000));
    const std::string prefix = "TMPDIR=" + scratch.path() + " ";
    const std::string out = work.file("out.fa");
    ASSERT_EQ(std::system((prefix + alnconv(small + " - >" + out)).c_str()), 0);
    EXPECT_EQ(ZentTest::readFile(out), fasta(2, 10));
    EXPECT_TRUE(folderContents(scratch.path()).empty());
    if (ZentTest::fileExists("/dev/full")) {
        EXPECT_NE(std::system((prefix + alnconv(big + " - >/dev/full")).c_str()), 0);
        EXPECT_TRUE(folderContents(scratch.path()).empty());
    }
    EXPECT_EQ(folderContents(work.path()), (std::set<std::string>{"small.fa", "out.fa", "big.fa"}));
}

// A NEXUS file of long rows, as other programs write them: written again in our layout it
// grows by its line breaks and names.
std::string compactNexus(int sequences, int length) {
    std::string text = "#NEXUS\nbegin data;\ndimensions ntax=" + std::to_string(sequences) +
                       " nchar=" + std::to_string(length) +
                       ";\nformat datatype=dna missing=? gap=-;\nmatrix\n";
    for (int i = 0; i < sequences; ++i)
        text += "s" + std::to_string(i) + " " + std::string(length, "ACGT"[i % 4]) + "\n";
    return text + ";\nend;\n";
}

// Fills the rest of a disk.
void fill(const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'x');
    while (write(fd, block.data(), block.size()) > 0)
        ;
    while (write(fd, "x", 1) > 0)
        ;
    close(fd);
}

// Converting a file onto itself reads it whole before the save replaces it: with room, the
// file is replaced; without room for the new copy, the old one stays whole.
TEST(ConverterSave, InPlaceConversionReplacesTheFileOrLeavesIt) {
    SmallDisk disk;
    REQUIRE_SMALL_DISK(disk);
    const std::string compact = compactNexus(4, 3000);
    const std::string path = disk.file("a.nex");
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_TRUE(file);
    std::fputs(compact.c_str(), file);
    ASSERT_EQ(std::fclose(file), 0);
    ASSERT_EQ(std::system(alnconv("--force " + path + " " + path).c_str()), 0);
    const std::string ours = ZentTest::readFile(path);
    EXPECT_GT(ours.size(), compact.size());
    EXPECT_EQ(folderContents(disk.path()), std::set<std::string>{"a.nex"});

    file = std::fopen(path.c_str(), "w");
    std::fputs(compact.c_str(), file);
    ASSERT_EQ(std::fclose(file), 0);
    fill(disk.file("filler"));
    EXPECT_NE(std::system(alnconv("--force " + path + " " + path).c_str()), 0);
    EXPECT_EQ(ZentTest::readFile(path), compact);
    EXPECT_EQ(folderContents(disk.path()), (std::set<std::string>{"a.nex", "filler"}));
}

} // namespace
