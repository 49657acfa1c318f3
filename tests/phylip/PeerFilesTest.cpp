// Real PHYLIP files of other projects, read from the shared peer corpus (never copied here).
#include "PhylipFixture.h"

#include "support/PeerFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

using namespace PhylipTest;

namespace {

// The sequences an independent reader gave, in file order.
std::vector<Row> expectedRows(const std::string& dir, const std::string& name) {
    std::vector<Row> rows;
    for (const ZentTest::PeerSequence& seq :
         ZentTest::expectedReading(dir, "phylip", name).sequences)
        rows.push_back({seq.name, seq.residues});
    return rows;
}

// As we store residues: upper case, '?' as N.
std::string stored(std::string residues) {
    for (char& c : residues)
        c = c == '?' ? 'N' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return residues;
}

class PeerFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = ZentTest::peerFilesDir();
        if (dir.empty())
            GTEST_SKIP() << ZentTest::peerFilesMissing;
    }
    ReadResult read(const std::string& name) { return readPath(dir + "/files/phylip/" + name); }

    std::string dir;
};

// Strict-name files that our rules read as the independent reader does.
TEST_F(PeerFile, ReadsLikeIndependentReaders) {
    for (const char* name : {"bioperl_ids-with-spaces.phy", "bioperl_noninterleaved.phy",
                             "bioperl_testaln.phylip", "biopython_TreeConstruction_msa.phy",
                             "ncl_aaphylip_emboss.phy", "ncl_aaphylipinterleaved_emboss.phy"}) {
        SCOPED_TRACE(name);
        ReadResult result = read(name);
        ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.messages);
        std::vector<Row> expected = expectedRows(dir, name);
        ASSERT_FALSE(expected.empty());
        for (Row& row : expected)
            row.residues = stored(row.residues);
        EXPECT_EQ(rowsOf(*result.alignment), expected);
    }
}

// The blocks of this file are separated by a line of one blank.
TEST_F(PeerFile, BlankSeparatorLineBetweenBlocks) {
    ReadResult result = read("bioperl_testaln.phylip");
    ASSERT_TRUE(result.ok);
    auto first = result.alignment->getSequence(0);
    EXPECT_TRUE(first->isRNA());
    EXPECT_EQ(first->getData().size(), 50u);
}

// The header promises 222 residues, the blocks hold 225: no independent reader takes it either.
// The last block, on line 26, brings the residues too many.
TEST_F(PeerFile, MoreResiduesThanTheHeaderSays) {
    ReadResult result = read("biopython_PAML_dottednames.phylip");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.messages,
              withUrl(atLine(26, {"Corrupt or invalid PHYLIP file: too many residues",
                                  "Corrupt or invalid PHYLIP file: failed reading sequence data",
                                  "Failed to read interleaved sequences",
                                  "PHYLIP file is corrupt or invalid"}),
                      result.path));
}

// '.' is no residue here, and names longer than 10 characters spill into the residues, where
// a digit or '_' is an illegal character.
TEST_F(PeerFile, DotsAndRelaxedNamesAreRefused) {
    const Messages unexpectedChar = {"Corrupt or invalid PHYLIP file: unexpected char",
                                     "Corrupt or invalid PHYLIP file: failed reading sequence data",
                                     "Failed to read interleaved sequences",
                                     "PHYLIP file is corrupt or invalid"};
    for (const char* name : {"bioperl_protpars.phy", "dendropy_pythonidae.chars.phylip",
                             "ncl_dnarelaxedphylip_rana.phy"}) {
        SCOPED_TRACE(name);
        ReadResult result = read(name);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.messages, withUrl(atLine(2, unexpectedChar), result.path));
    }
}

} // namespace
