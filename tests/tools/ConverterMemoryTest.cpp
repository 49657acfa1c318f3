// The converter on files of very many tiny sequences, each written to every format: the whole
// process stays within the bound the readers keep, 16 times the file's size plus 64 MiB,
// although a sequence costs the host far more than its few bytes of file; where a record is
// smaller than that cost, within 256 bytes a sequence plus 64 MiB.

#include "RunAlnconv.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

constexpr long long memoryPerFileByte = 16;
constexpr long long memoryPerSequence = 256;
constexpr long long allowanceKilobytes = 64LL << 10;
constexpr int sequences = 2000000;

// One-residue sequences with different names, "s0" on.
std::string fastaOfTinySequences() {
    std::string text;
    for (int i = 0; i < sequences; ++i)
        text += ">s" + std::to_string(i) + "\n" + "ACGT"[i % 4] + "\n";
    return text;
}

// One name for all: each sequence but the first renamed, and a warning about it.
std::string fastaOfOneNameRepeated() {
    std::string text;
    for (int i = 0; i < sequences; ++i)
        text += ">x\nA\n";
    return text;
}

struct Shape {
    const char* what;
    std::string (*fasta)();
    bool perSequence; // records smaller than a host sequence's cost
};

void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.what;
}

class ConverterMemory : public ZentTest::AlnconvTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
#ifdef ZENT_ADDRESS_SANITIZER
        GTEST_SKIP() << "the address sanitizer's shadow and quarantine hide what a run takes";
#endif
    }
};

TEST_P(ConverterMemory, StaysWithinTheBoundInEveryFormat) {
    const std::string fasta = GetParam().fasta();
    write("tiny.fa", fasta);
    const long long bytes = GetParam().perSequence
                                ? memoryPerSequence * sequences
                                : memoryPerFileByte * static_cast<long long>(fasta.size());
    const long long boundKilobytes = bytes / 1024 + allowanceKilobytes;
    for (const char* line : {"\"$ALNCONV\" tiny.fa - > /dev/null", "\"$ALNCONV\" tiny.fa out.phy",
                             "\"$ALNCONV\" tiny.fa out.nex", "\"$ALNCONV\" tiny.fa out.msf"}) {
        const ZentTest::Result result = shell(line);
        EXPECT_EQ(result.status, 0) << line << ": " << result.err.substr(0, 1000);
        EXPECT_LE(result.peakKilobytes, boundKilobytes) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(TwoMillionOneResidueSequences, ConverterMemory,
                         ::testing::Values(Shape{"DifferentNames", fastaOfTinySequences, false},
                                           Shape{"OneNameRepeated", fastaOfOneNameRepeated, true}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.what);
                         });

} // namespace
