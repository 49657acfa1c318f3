// Real PHYLIP files of other projects, read from the shared peer corpus (never copied here).
#include "PhylipFixture.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

using namespace PhylipTest;

namespace {

// The corpus sits in shared/ beside the repository, or beside the folder of worktrees.
std::string peerDir() {
    for (const char* up : {"/..", "/../.."}) {
        std::string dir = ZentTest::sourceDir() + up + "/shared/peer-files";
        if (ZentTest::fileExists(dir + "/files/phylip"))
            return dir;
    }
    return ZentTest::sourceDir() + "/../shared/peer-files";
}

// The string value that follows key from position at on; at moves past it.
bool nextValue(const std::string& json, const std::string& key, std::size_t& at,
               std::string& value) {
    at = json.find("\"" + key + "\":", at);
    if (at == std::string::npos)
        return false;
    std::size_t open = json.find('"', at + key.size() + 3);
    std::size_t close = json.find('"', open + 1);
    value = json.substr(open + 1, close - open - 1);
    at = close + 1;
    return true;
}

// The sequences an independent reader gave, as listed in the expected file (plain strings,
// no escapes).
std::vector<Row> expectedRows(const std::string& jsonPath) {
    std::string json = ZentTest::readFile(jsonPath);
    std::vector<Row> rows;
    std::size_t at = json.find("\"sequences\":");
    Row row;
    while (at != std::string::npos && nextValue(json, "name", at, row.name) &&
           nextValue(json, "residues", at, row.residues))
        rows.push_back(row);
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
        if (!ZentTest::fileExists(peerDir() + "/files/phylip"))
            GTEST_SKIP() << "peer files not found at " << peerDir();
    }
    ReadResult read(const std::string& name) {
        return readPath(peerDir() + "/files/phylip/" + name);
    }
};

// Strict-name files that our rules read as the independent reader does.
TEST_F(PeerFile, ReadsLikeIndependentReaders) {
    for (const char* name : {"bioperl_ids-with-spaces.phy", "bioperl_noninterleaved.phy",
                             "bioperl_testaln.phylip", "biopython_TreeConstruction_msa.phy",
                             "ncl_aaphylip_emboss.phy", "ncl_aaphylipinterleaved_emboss.phy"}) {
        SCOPED_TRACE(name);
        ReadResult result = read(name);
        ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.messages);
        std::vector<Row> expected = expectedRows(peerDir() + "/expected/phylip/" + name + ".json");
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
TEST_F(PeerFile, MoreResiduesThanTheHeaderSays) {
    ReadResult result = read("biopython_PAML_dottednames.phylip");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.messages,
              withUrl({"Corrupt or invalid PHYLIP file: too many residues",
                       "Corrupt or invalid PHYLIP file: failed reading sequence data",
                       "Failed to read interleaved sequences", "PHYLIP file is corrupt or invalid"},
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
        EXPECT_EQ(result.messages, withUrl(unexpectedChar, result.path));
    }
}

} // namespace
