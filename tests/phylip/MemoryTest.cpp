// What a PHYLIP file can cost: however large a header's counts, the reader holds no more
// memory than 16 bytes for every byte of the file, and 64 MB besides, at any moment of a read.
// A header that the file cannot back fails before anything is allocated for it.

#include "PhylipFixture.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

namespace {

// Each block carries its size ahead of it, so that every release is counted back.
constexpr std::size_t header = alignof(std::max_align_t);
bool watching = false;
std::size_t live = 0;
std::size_t peak = 0;

} // namespace

void* operator new(std::size_t size) {
    auto* block = static_cast<char*>(std::malloc(size + header));
    if (!block)
        throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    if (watching) {
        live += size;
        peak = std::max(peak, live);
    }
    return block + header;
}

void operator delete(void* pointer) noexcept {
    if (!pointer)
        return;
    char* block = static_cast<char*>(pointer) - header;
    std::size_t size = *reinterpret_cast<std::size_t*>(block);
    live -= std::min(live, size);
    std::free(block);
}

void operator delete(void* pointer, std::size_t) noexcept {
    operator delete(pointer);
}

namespace {

using namespace PhylipTest;

constexpr std::uintmax_t megabyte = 1 << 20;

// A file of the given size: the text, then zero bytes (a sparse file, so it costs no disk).
std::string fileOf(ZentTest::TempDir& dir, const std::string& text, std::uintmax_t size) {
    std::string path = dir.write("hostile.phy", text);
    std::filesystem::resize_file(path, std::max<std::uintmax_t>(size, text.size()));
    return path;
}

struct Reading {
    ReadResult result;
    std::size_t peak = 0;
};

Reading readWatched(const std::string& path) {
    live = peak = 0;
    watching = true;
    Reading reading{readPath(path)};
    watching = false;
    reading.peak = peak;
    return reading;
}

std::size_t allowance(const std::string& path) {
    return static_cast<std::size_t>(16 * std::filesystem::file_size(path) + 64 * megabyte);
}

const Messages unexpectedEOF = {"Corrupt or invalid PHYLIP file: unexpected EOF",
                                "Failed to read interleaved sequences",
                                "PHYLIP file is corrupt or invalid"};

// Every sequence takes its 10-character name field besides its residues: 300,000,000
// sequences of one residue do not fit in 300 MB, although their residues would.
TEST(PhylipMemory, HeaderTheFileCannotHoldFailsBeforeAllocating) {
    ZentTest::TempDir dir;
    for (const char* header : {"300000000 1\n", "1 400000000\n", "30000000 9\n"}) {
        std::string path = fileOf(dir, header, 300 * megabyte);
        Reading reading = readWatched(path);
        EXPECT_FALSE(reading.result.ok) << header;
        EXPECT_EQ(reading.result.messages, withUrl(atLine(1, unexpectedEOF), path)) << header;
        EXPECT_LT(reading.peak, megabyte) << header;
    }
}

// Headers the file size lets pass, on files that are zeros after them or hold real data of
// the shape: the reading stays within the allowance whatever it ends with.
TEST(PhylipMemory, PeakWithinSixteenTimesTheFileAndSixtyFourMegabytes) {
    ZentTest::TempDir dir;
    std::string tiny = "200000 1\n";
    for (int i = 0; i < 200000; ++i) {
        std::string name = "S" + std::to_string(i);
        tiny += name + std::string(10 - name.size(), ' ') + " A\n";
    }
    struct Shape {
        const char* label;
        std::string text;
        std::uintmax_t size;
        bool ok;
    };
    const Shape shapes[] = {
        {"ManySequencesOfZeros", "2700000 1\n", 30 * megabyte, false},
        {"OneLongSequenceOfZeros", "1 25000000\n", 30 * megabyte, false},
        {"NamesThenZeros", "1000 20000\nAlpha     ACGT\nBeta      ACGT\n", 21 * megabyte, false},
        {"ManyTinySequences", tiny, 0, true},
    };
    for (const Shape& shape : shapes) {
        std::string path = fileOf(dir, shape.text, shape.size);
        Reading reading = readWatched(path);
        EXPECT_EQ(reading.result.ok, shape.ok) << shape.label;
        EXPECT_LE(reading.peak, allowance(path)) << shape.label;
    }
}

} // namespace
