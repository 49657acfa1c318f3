// The peers' MSF readers (EMBOSS seqret, Biopython) read what our writer writes. Skipped
// where the tools are not installed.
#include "MsfTestSupport.h"

#include "frame/MSFModelSource.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>

namespace {

using MsfTest::Kind;
using MsfTest::Seq;

// Saves small alignments as MSF through MSFModelSource, has an outside tool convert each file to
// FASTA, and compares the names and residues with the input. A PeerReader is one test parameter:
// its probe decides whether the test runs or is skipped, and its command does the conversion once
// substitute has put the paths in. Both sides of the comparison pass through normalised, since
// FASTA carries no kind and the tools write gaps and case in their own ways.
struct PeerReader {
    const char* name;
    const char* probe;
    // Converts {in} (MSF) to {out} (FASTA).
    const char* command;
};

void PrintTo(const PeerReader& peer, std::ostream* os) {
    *os << peer.name;
}

const PeerReader peers[] = {
    {"seqret", "seqret -version", "seqret -auto -sequence '{in}' -osformat2 fasta -outseq '{out}'"},
    {"biopython", "/usr/bin/python3 -c 'import Bio.AlignIO'",
     "/usr/bin/python3 -c 'import sys; from Bio import AlignIO; "
     "a = AlignIO.read(sys.argv[1], \"msf\"); "
     "open(sys.argv[2], \"w\").write(\"\".join(\">%s\\n%s\\n\" % (r.id, r.seq) for r in a))' "
     "'{in}' '{out}'"},
};

// The shell exits with 127 for a program it cannot find, so false covers a missing tool as well as
// a failing one.
bool runs(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string substitute(std::string command, const std::string& in, const std::string& out) {
    // Both placeholders must be in the command: find gives npos for a missing one, and replace
    // then throws std::out_of_range.
    command.replace(command.find("{in}"), 4, in);
    command.replace(command.find("{out}"), 5, out);
    return command;
}

// Peers differ in gap characters and case; the names and residues are what must agree.
std::vector<Seq> normalised(std::vector<Seq> seqs) {
    for (Seq& seq : seqs) {
        seq.kind = Kind::Protein;
        for (char& c : seq.residues) {
            if (c == '.' || c == '~')
                c = '-';
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return seqs;
}

std::vector<std::vector<Seq>> alignments() {
    std::vector<std::vector<Seq>> list = {
        {{"alpha", "ACGT-ACGTTAGC", Kind::DNA}, {"beta_one", "ACGTTACG--AGC", Kind::DNA}},
        {{"r1", "ACGU-ACGUUAGC", Kind::RNA}, {"r2", "ACGUUACG--AGC", Kind::RNA}},
    };
    // readFasta leaves the kind as Protein, so mafft_dna.fa goes into the model as protein too.
    for (const char* name : {"mafft_prot.fa", "mafft_dna.fa"})
        list.push_back(MsfTest::readFasta(MsfTest::dataFile(name)));
    return list;
}

class PeerReaders : public ::testing::TestWithParam<PeerReader> {};

TEST_P(PeerReaders, ReadWhatWeWrite) {
    const PeerReader& peer = GetParam();
    if (!runs(peer.probe))
        GTEST_SKIP() << peer.name << " is not installed";
    MsfTest::FixedClock clock;
    for (const std::vector<Seq>& seqs : alignments()) {
        // A new directory for each alignment keeps the peer.fa of one round from being read in the
        // next.
        ZentTest::TempDir dir;
        std::string msf = dir.file("ours.msf");
        std::string fasta = dir.file("peer.fa");
        Vorn::AlignModel model = MsfTest::makeModel(seqs);
        Zent::MSFModelSource source;
        ASSERT_TRUE(source.save(msf.c_str(), model, nullptr));
        ASSERT_TRUE(runs(substitute(peer.command, msf, fasta))) << ZentTest::readFile(msf);
        EXPECT_EQ(normalised(MsfTest::readFasta(fasta)), normalised(seqs))
            << ZentTest::readFile(msf);
    }
}

INSTANTIATE_TEST_SUITE_P(Peers, PeerReaders, ::testing::ValuesIn(peers),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
