// Reads the NEXUS files of other projects' test suites (kept outside the repository, see the
// README of the peer-files folder) and compares with what independent readers read from
// them. Where our rules read a file otherwise, the test names the rule and asserts our own
// result.

#include "NexusTestSupport.h"

#include "support/PeerFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace {

using namespace NexusTest;

// Readers differ on whether an unquoted '_' is a blank (to NEXUS and to us it is): names are
// compared with '_' and ' ' as one.
std::string blanked(std::string name) {
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

// What an independent reader read, turned into what our rules make of the same residues:
// upper case, and '?' as N (nucleic) or X (protein).
Seqs expectedSequences(const ZentTest::PeerReading& expected, bool nucleic) {
    Seqs seqs;
    for (const ZentTest::PeerSequence& peer : expected.sequences) {
        Seq seq{peer.name, peer.residues};
        for (char& c : seq.residues) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (c == '?')
                c = nucleic ? 'N' : 'X';
        }
        seqs.push_back(seq);
    }
    return seqs;
}

// Names and residues alike, reporting only the first column that differs of each sequence.
void expectSameSequences(const Seqs& ours, const Seqs& theirs) {
    ASSERT_EQ(ours.size(), theirs.size());
    for (std::size_t i = 0; i < ours.size(); ++i) {
        EXPECT_EQ(blanked(ours[i].name), blanked(theirs[i].name));
        const std::string& a = ours[i].residues;
        const std::string& b = theirs[i].residues;
        std::size_t column =
            std::mismatch(a.begin(), a.begin() + std::min(a.size(), b.size()), b.begin()).first -
            a.begin();
        EXPECT_EQ(a.substr(column, 12), b.substr(column, 12))
            << theirs[i].name << " at column " << column + 1 << " of " << b.size();
    }
}

struct PeerCase {
    const char* file;
    // Empty when we read what the independent reader read.
    const char* ourRule;
    Messages chain;
    Seqs sequences;
};

void PrintTo(const PeerCase& c, std::ostream* out) {
    *out << c.file;
}

class PeerFilesTest : public ::testing::TestWithParam<PeerCase> {};

TEST_P(PeerFilesTest, ReadsAsIndependentReadersOrAsOurRulesSay) {
    const PeerCase& c = GetParam();
    std::string dir = ZentTest::peerFilesDir();
    if (dir.empty())
        GTEST_SKIP() << ZentTest::peerFilesMissing;
    Reading reading = readPath(dir + "/files/nexus/" + c.file);
    if (!c.ourRule) {
        ZentTest::PeerReading expected = ZentTest::expectedReading(dir, "nexus", c.file);
        ASSERT_TRUE(reading.ok) << ::testing::PrintToString(reading.messages);
        bool nucleic = reading.alignment->getSequenceClass() == Vorn::NucleicAcidClass;
        expectSameSequences(reading.sequences(), expectedSequences(expected, nucleic));
        if (expected.type == "DNA" || expected.type == "RNA") {
            EXPECT_TRUE(nucleic);
            EXPECT_EQ(reading.alignment->getSequence(0)->isRNA(), expected.type == "RNA");
        }
    } else if (!c.chain.empty()) {
        EXPECT_FALSE(reading.ok);
        EXPECT_EQ(reading.messages, reading.failedWith(c.chain)) << c.ourRule;
    } else {
        ASSERT_TRUE(reading.ok) << ::testing::PrintToString(reading.messages);
        EXPECT_EQ(reading.sequences(), c.sequences) << c.ourRule;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Peers, PeerFilesTest,
    ::testing::Values(
        PeerCase{"bioperl_Kingdoms_DNA.nex", nullptr, {}, {}},
        PeerCase{"bioperl_Primate_mtDNA.nex", nullptr, {}, {}},
        PeerCase{"bioperl_char-interleave.nex", nullptr, {}, {}},
        PeerCase{"bioperl_char-matrix-spaces.nex", nullptr, {}, {}},
        PeerCase{"bioperl_testaln.nexus", nullptr, {}, {}},
        PeerCase{"dendropy_COII_Apes.nex", nullptr, {}, {}},
        PeerCase{"dendropy_primates.chars.interleaved.nexus", nullptr, {}, {}},
        PeerCase{"dendropy_pythonidae.chars.nexus", nullptr, {}, {}},
        PeerCase{"ncl_anolis.nex", nullptr, {}, {}},
        PeerCase{"ncl_basic-bush-dos.nex", nullptr, {}, {}},
        PeerCase{"ncl_basic-bush-mac.nex", nullptr, {}, {}},
        PeerCase{"ncl_bglobin.nex", nullptr, {}, {}}, PeerCase{"ncl_primates.nex", nullptr, {}, {}},
        PeerCase{"ncl_protein.nex",
                 "bytes other than letters and the gap, missing and matching symbols are "
                 "dropped: the braces, parentheses, commas and the star of polymorphic and stop "
                 "sites do not count, so rows come out short",
                 atLine(31, matrixChain({"Error in MATRIX data: incorrect number of bases for "
                                         "P. americana"})),
                 {}},
        PeerCase{"ncl_kim.nex",
                 "DATATYPE is PROTEIN, RNA or DNA; a mixed data type is refused",
                 atLine(11, {"Cannot find DATATYPE in format line",
                             "Failed to parse FORMAT line for data block",
                             "Failed to read DATA/CHARACTERS block"}),
                 {}},
        PeerCase{
            "bioperl_quoted-strings1.nex",
            "only single quotes quote a name: \"OTU C\" is the name \"OTU followed by the "
            "residues C and TWO--",
            atLine(20, matrixChain({"Error in MATRIX data: incorrect number of bases for \"OTU"})),
            {}},
        PeerCase{"bioperl_intrablock-comment.nex",
                 "every letter is a residue, whatever the data type",
                 {},
                 {{"A", "--ONE"},
                  {"B", "--ONE"},
                  {"C", "TWO--"},
                  {"D", "THREE"},
                  {"E", "F-OUR"},
                  {"F", "FIVE-"},
                  {"G", "SIX--"},
                  {"H", "SEVEN"}}}),
    [](const auto& info) {
        std::string name = info.param.file;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

} // namespace
