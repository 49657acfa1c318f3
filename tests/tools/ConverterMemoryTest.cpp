// The converter on files of very many tiny sequences, each written to every format: the whole
// process stays within the bound the readers keep, 16 times the file's size plus 64 MiB,
// although a sequence costs the host far more than its few bytes of file.

#include "RunAlnconv.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr long long memoryPerFileByte = 16;
constexpr long long allowanceKilobytes = 64LL << 10;

// count one-residue sequences with different names, "s0" on.
std::string fastaOfTinySequences(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += ">s" + std::to_string(i) + "\n" + "ACGT"[i % 4] + "\n";
    return text;
}

class ConverterMemory : public ZentTest::AlnconvTest {
protected:
    void SetUp() override {
#ifdef ZENT_ADDRESS_SANITIZER
        GTEST_SKIP() << "the address sanitizer's shadow and quarantine hide what a run takes";
#endif
    }
};

TEST_F(ConverterMemory, TwoMillionOneResidueSequencesStayWithinTheBoundInEveryFormat) {
    const std::string fasta = fastaOfTinySequences(2000000);
    write("tiny.fa", fasta);
    const long long boundKilobytes =
        memoryPerFileByte * static_cast<long long>(fasta.size()) / 1024 + allowanceKilobytes;
    for (const char* line : {"\"$ALNCONV\" tiny.fa - > /dev/null", "\"$ALNCONV\" tiny.fa out.phy",
                             "\"$ALNCONV\" tiny.fa out.nex", "\"$ALNCONV\" tiny.fa out.msf"}) {
        const ZentTest::Result result = shell(line);
        EXPECT_EQ(result.status, 0) << line << ": " << result.err;
        EXPECT_LE(result.peakKilobytes, boundKilobytes) << line;
    }
}

} // namespace
