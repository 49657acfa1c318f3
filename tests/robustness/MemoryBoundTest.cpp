// No reader takes more memory than 16 times its file's size plus 64 MiB, whatever the file
// claims: each reader on the shapes that once cost far more (counts a small file cannot back,
// shared name slots, long runs of zeros without a line end), and on honest files of many tiny
// sequences, which legitimately cost more than their size (a million rows of some ten bytes
// are held to a bound by their count instead); and streams without end, which must
// end within a fixed bound. Each read runs in a child process
// whose peak resident memory beyond its start is the measure, so mapped pages and every
// buffer count, not only the allocations of operator new.
#include "support/MsaFileWriter.h"
#include "support/ReadContract.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#define ZENT_MEMORY_MEASURED 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZENT_MEMORY_MEASURED 0
#endif
#endif
#ifndef ZENT_MEMORY_MEASURED
#define ZENT_MEMORY_MEASURED 1
#endif

namespace {

using ZentTest::MsaFileWriter;

constexpr long long memoryPerFileByte = 16;
constexpr long long allowance = 64LL << 20;

long long residentBytes() {
    long long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lld %lld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

// Bytes sent into a named pipe until the reader goes.
using Stream = std::function<void(std::FILE*)>;

void retrieve(Vorn::ModelSource& source, const std::string& path) {
    Vorn::AlignModel model;
    cmn::OpContext context;
    try {
        source.retrieve(path.c_str(), model, &context, nullptr);
    } catch (...) {
    }
}

// Reads the path while a thread streams into it. A reader that is gone before the writer
// came is met by one more open, so that the writer meets a closed pipe and stops.
void retrieveStreamed(Vorn::ModelSource& source, const std::string& path, const Stream& stream) {
    std::signal(SIGPIPE, SIG_IGN);
    std::thread writer([&] {
        if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
            stream(out);
            std::fclose(out);
        }
    });
    retrieve(source, path);
    const int unblock = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (unblock >= 0)
        close(unblock);
    writer.join();
}

// The peak resident bytes one read adds, measured in a child so that each read starts afresh;
// -1 when the child did not come back.
long long peakOfRead(Vorn::ModelSource& source, const std::string& path,
                     const Stream& stream = nullptr) {
    int channel[2];
    if (pipe(channel) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const long long before = residentBytes();
        if (stream)
            retrieveStreamed(source, path, stream);
        else
            retrieve(source, path);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const long long added = usage.ru_maxrss * 1024LL - before;
        _exit(write(channel[1], &added, sizeof added) == sizeof added ? 0 : 1);
    }
    close(channel[1]);
    long long added = -1;
    if (child < 0 || read(channel[0], &added, sizeof added) != sizeof added)
        added = -1;
    close(channel[0]);
    int status = 0;
    if (child > 0)
        waitpid(child, &status, 0);
    return added;
}

// A file of the given size holding head at its start and zeros after (sparse where the file
// system can).
std::string sparseFile(const ZentTest::TempDir& dir, const std::string& name,
                       const std::string& head, long long size) {
    const std::string path = dir.write(name, head);
    EXPECT_EQ(truncate(path.c_str(), size), 0);
    return path;
}

// A native file whose names all come from one slot and whose rows are one residue each: the
// rows record ends the file, sparse.
std::string sharedSlots(const ZentTest::TempDir& dir, std::int32_t rows) {
    MsaFileWriter writer = MsaFileWriter::alignment({"a"}, {"A"}, 2)
                               .setInt(4, rows)
                               .setInt(5, 1)
                               .set(6, ZentTest::bigEndian(0) + std::string(33, 'n'))
                               .claim(7, rows)
                               .moveToEnd(7);
    const std::string head = writer.bytes();
    return sparseFile(dir, "shared.msa", head, static_cast<long long>(head.size()) - 1 + rows);
}

std::string manyTinySequences(const ZentTest::TempDir& dir, int count) {
    std::vector<std::string> names, rows;
    for (int i = 0; i < count; ++i) {
        names.push_back("s" + std::to_string(i));
        rows.push_back("ACGT"[i % 4] + std::string());
    }
    return MsaFileWriter::alignment(names, rows, 2).write(dir, "tiny.msa");
}

std::string nexusOfTinySequences(const ZentTest::TempDir& dir, int count) {
    std::string text = "#NEXUS\nbegin data;\ndimensions ntax=" + std::to_string(count) +
                       " nchar=1;\nformat datatype=dna;\nmatrix\n";
    for (int i = 0; i < count; ++i)
        text += "s" + std::to_string(i) + " A\n";
    return dir.write("tiny.nex", text + ";\nend;\n");
}

struct Shape {
    const char* what;
    std::function<std::unique_ptr<Vorn::ModelSource>()> source;
    std::function<std::string(const ZentTest::TempDir&)> file;
    // For rows smaller than what a host sequence costs: the bound by their count instead,
    // where that is the larger.
    long long sequenceBytes = 0;
};

constexpr long long rowBytes = 256;
// Clustal and Stockholm hold every row by its name until the last block has ended.
constexpr long long blockRowBytes = 320;

const auto native = ZentTest::formatNamed("msa") -> makeSource;
const auto msf = ZentTest::formatNamed("msf") -> makeSource;
const auto nexus = ZentTest::formatNamed("nex") -> makeSource;
const auto phylip = ZentTest::formatNamed("phy") -> makeSource;
const auto clustal = ZentTest::formatNamed("clustal") -> makeSource;
const auto stockholm = ZentTest::formatNamed("stockholm") -> makeSource;

// One block of count sequences of one residue each, and the end of a Stockholm alignment,
// which Clustal takes for an invalid line after reading every row.
std::string blockOfTinySequences(const ZentTest::TempDir& dir, const char* name,
                                 const std::string& header, int count) {
    std::string text = header;
    for (int i = 0; i < count; ++i)
        text += "s" + std::to_string(i) + " A\n";
    return dir.write(name, text + "//\n");
}

// A file of the text, for the shapes that need no more.
std::function<std::string(const ZentTest::TempDir&)> text(const char* name, const char* bytes) {
    return [=](const ZentTest::TempDir& dir) { return dir.write(name, bytes); };
}

const std::string msfHeader = "PileUp\n\n MSF: 4  Type: P  Check: 0 ..\n\n"
                              " Name: a Len: 4 Check: 0 Weight: 1.0\n\n//\n\n";

const Shape shapes[] = {
    {"Clustal, 200,000 one-residue sequences", clustal,
     [](const auto& dir) { return blockOfTinySequences(dir, "tiny.aln", "CLUSTAL\n\n", 200000); }},
    {"Stockholm, 200,000 one-residue sequences", stockholm,
     [](const auto& dir) {
         return blockOfTinySequences(dir, "tiny.sto", "# STOCKHOLM 1.0\n", 200000);
     }},
    {"Clustal, 1,000,000 one-residue sequences", clustal,
     [](const auto& dir) { return blockOfTinySequences(dir, "tiny.aln", "CLUSTAL\n\n", 1000000); },
     blockRowBytes * 1000000},
    {"Stockholm, 1,000,000 one-residue sequences", stockholm,
     [](const auto& dir) {
         return blockOfTinySequences(dir, "tiny.sto", "# STOCKHOLM 1.0\n", 1000000);
     },
     blockRowBytes * 1000000},
    {"native, 20 million rows sharing one name slot", native,
     [](const auto& dir) { return sharedSlots(dir, 20000000); }},
    {"native, largest counts", native,
     [](const auto& dir) {
         return MsaFileWriter::alignment({"a"}, {"A"})
             .setInt(4, INT32_MAX)
             .setInt(5, INT32_MAX)
             .write(dir, "counts.msa");
     }},
    {"native, magic and 64 MiB of zeros", native,
     [](const auto& dir) { return sparseFile(dir, "zeros.msa", "MMSA", 64LL << 20); }},
    {"native, 200,000 one-residue sequences", native,
     [](const auto& dir) { return manyTinySequences(dir, 200000); }},
    {"NEXUS, a line of 32 MiB of zeros", nexus,
     [](const auto& dir) { return sparseFile(dir, "zeros.nex", "#NEXUS\n", 32LL << 20); }},
    {"NEXUS, dimensions a small file cannot back", nexus,
     text("counts.nex", "#NEXUS\nbegin data;\ndimensions ntax=2000000000 nchar=2000000000;\n"
                        "format datatype=dna;\nmatrix\na ACGT\n;\nend;\n")},
    {"NEXUS, 200,000 one-residue sequences", nexus,
     [](const auto& dir) { return nexusOfTinySequences(dir, 200000); }},
    {"NEXUS, 1,000,000 one-residue sequences", nexus,
     [](const auto& dir) { return nexusOfTinySequences(dir, 1000000); }, rowBytes * 1000000},
    {"MSF, a line of 32 MiB of zeros", msf,
     [](const auto& dir) { return sparseFile(dir, "zeros.msf", msfHeader, 32LL << 20); }},
    {"MSF, lengths a small file cannot back", msf,
     text("counts.msf", "PileUp\n\n MSF: 2000000000  Type: P  Check: 0 ..\n\n"
                        " Name: a Len: 2000000000 Check: 0 Weight: 1.0\n\n//\n\na ACDE\n")},
    {"PHYLIP, a length a small file cannot back", phylip,
     text("length.phy", "2 2000000000\na ACGT\nb ACGT\n")},
    {"PHYLIP, 30 million sequences in 1 MiB", phylip,
     [](const auto& dir) { return sparseFile(dir, "count.phy", "30000000 1\n", 1LL << 20); }},
    {"PHYLIP, 32 MiB of zeros after the header", phylip,
     [](const auto& dir) { return sparseFile(dir, "zeros.phy", "2 4\n", 32LL << 20); }},
    {"PHYLIP, 300 million sequences claimed in 300 MB", phylip,
     [](const auto& dir) { return sparseFile(dir, "claimed.phy", "300000000 1\n", 300LL << 20); }},
};

class MemoryBound : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ZENT_MEMORY_MEASURED)
            GTEST_SKIP() << "the address sanitizer's shadow and quarantine hide what a read takes";
    }
};

// Streams without end, through a pipe: each read ends, and within a fixed bound.
struct EndlessShape {
    const char* what;
    std::function<std::unique_ptr<Vorn::ModelSource>()> source;
    Stream stream;
};

constexpr long long endlessBound = 300LL << 20;

// The head, then the same block of bytes again and again.
Stream endless(std::string head, std::string block) {
    return [=](std::FILE* out) {
        if (std::fwrite(head.data(), 1, head.size(), out) != head.size())
            return;
        while (std::fwrite(block.data(), 1, block.size(), out) == block.size())
            ;
    };
}

std::string repeated(const std::string& text, int times) {
    std::string bytes;
    for (int i = 0; i < times; ++i)
        bytes += text;
    return bytes;
}

// Bytes of no pattern, the same on every run.
std::string noise(std::size_t size) {
    std::mt19937 generator(7);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(generator());
    return bytes;
}

const EndlessShape endlessShapes[] = {
    {"Clustal, letters on one line without end", clustal,
     endless("CLUSTAL\n\nx ", std::string(1 << 16, 'A'))},
    {"Clustal, blocks without end", clustal, endless("CLUSTAL\n\n", "x ACGTACGT\n\n")},
    {"Stockholm, letters on one line without end", stockholm,
     endless("# STOCKHOLM 1.0\nx ", std::string(1 << 16, 'A'))},
    {"Stockholm, blocks without end", stockholm,
     endless("# STOCKHOLM 1.0\n", "x " + std::string(1000, 'C') + "\n\n")},
    {"Stockholm, markup without end", stockholm, endless("# STOCKHOLM 1.0\n", "#=GF CC x\n")},
    {"native, magic and zeros without end", native, endless("MMSA", std::string(1 << 16, '\0'))},
    {"native, magic and noise without end", native, endless("MMSA", noise(1 << 16))},
    {"NEXUS, #NEXUS and zeros without end", nexus, endless("#NEXUS\n", std::string(1 << 16, '\0'))},
    {"NEXUS, #NEXUS and noise without end", nexus, endless("#NEXUS\n", noise(1 << 16))},
    {"NEXUS, #NEXUS and letters on one line without end", nexus,
     endless("#NEXUS\n", std::string(1 << 16, 'A'))},
    {"MSF, zeros without end", msf, endless("", std::string(1 << 16, '\0'))},
    {"MSF, noise without end", msf, endless("", noise(1 << 16))},
    {"MSF, letters on one line without end", msf, endless("", std::string(1 << 16, 'A'))},
    {"MSF, empty lines without end", msf, endless("", std::string(1 << 16, '\n'))},
    {"NEXUS, #NEXUS and empty lines without end", nexus,
     endless("#NEXUS\n", std::string(1 << 16, '\n'))},
    {"PHYLIP, a header and empty lines without end", phylip,
     endless("2 4\n", std::string(1 << 16, '\n'))},
    {"PHYLIP, a header and one-residue lines without end", phylip,
     endless("1 60000000\nabcdefghij\n", repeated("A\n", 1 << 15))},
    {"PHYLIP, a header and short sequences without end", phylip,
     endless("500000 1\n", repeated("abcdefghij A\n", 1 << 12))},
};

TEST_F(MemoryBound, EndlessStreamsEndWithinAFixedBound) {
    for (const EndlessShape& shape : endlessShapes) {
        SCOPED_TRACE(shape.what);
        ZentTest::TempDir dir;
        const std::string path = dir.file("pipe");
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        std::unique_ptr<Vorn::ModelSource> source = shape.source();
        const long long peak = peakOfRead(*source, path, shape.stream);
        ASSERT_GE(peak, 0);
        EXPECT_LE(peak, endlessBound);
    }
}

TEST_F(MemoryBound, NoReaderTakesMoreThanSixteenTimesItsFile) {
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        ZentTest::TempDir dir;
        const std::string path = shape.file(dir);
        struct stat info;
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        const long long bound =
            std::max(memoryPerFileByte * info.st_size, shape.sequenceBytes) + allowance;
        std::unique_ptr<Vorn::ModelSource> source = shape.source();
        const long long peak = peakOfRead(*source, path);
        ASSERT_GE(peak, 0);
        EXPECT_LE(peak, bound) << "file of " << info.st_size << " bytes";
    }
}

} // namespace
