// Input that never ends or never becomes NEXUS ends in a failure, and no name costs a pass
// over the translation table.

#include "NexusTestSupport.h"

#include "nexus/NexusReader.h"
#include "nexus/Scanner.h"

#include "support/Fifo.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace NexusTest;

class NexusPipe : public ::testing::Test {
protected:
    // Reads bytes given through a pipe, which has no size to bound a line by.
    Reading readThroughPipe(const std::string& bytes) {
        return ZentTest::readThroughFifo(dir.file("pipe" + std::to_string(++pipes) + ".nex"), bytes,
                                         [](const std::string& path) { return readPath(path); });
    }
    ZentTest::TempDir dir;
    int pipes = 0;
};

// "#NEXUS" and then zeros, as from /dev/zero: one line that never ends.
TEST_F(NexusPipe, ALineStopsAtItsLimit) {
    Reading reading =
        readThroughPipe("#NEXUS\n" + std::string(Zent::Nexus::unsizedLineLimit + 4096, '\0'));
    EXPECT_FALSE(reading.ok);
    EXPECT_EQ(reading.messages,
              reading.failedWith(atLine(2, {"Line 2 is longer than 67108864 bytes"})));
    EXPECT_FALSE(reading.alignment);
}

TEST_F(NexusPipe, ALongLineInABlockGivesTheBlocksChain) {
    Reading reading = readThroughPipe("#NEXUS\nBEGIN SETS;\n" +
                                      std::string(Zent::Nexus::unsizedLineLimit, 'x') + "\nEND;\n");
    EXPECT_EQ(reading.messages,
              reading.failedWith(atLine(3, {"Line 3 is longer than 67108864 bytes"})));
    Reading matrix =
        readThroughPipe("#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=1 NCHAR=4;\n"
                        "FORMAT DATATYPE=DNA;\nMATRIX\n" +
                        std::string(Zent::Nexus::unsizedLineLimit, 'A') + "\n;\nEND;\n");
    EXPECT_EQ(matrix.messages,
              matrix.failedWith(atLine(6, matrixChain({"Line 6 is longer than 67108864 bytes",
                                                       "Unexpected EOF while reading MATRIX"}))));
}

// A regular file bounds its lines by its size: a line over the pipe's limit reads.
TEST(NexusLines, ARegularFileHasNoLineLimit) {
    ZentTest::TempDir dir;
    std::string residues(Zent::Nexus::unsizedLineLimit + 10, 'C');
    Reading reading = readPath(dir.write(
        "long.nex",
        "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=1 NCHAR=" + std::to_string(residues.size()) +
            ";\nFORMAT DATATYPE=DNA;\nMATRIX\ns " + residues + "\n;\nEND;\n"));
    ASSERT_TRUE(reading.ok) << ::testing::PrintToString(reading.messages);
    EXPECT_EQ(reading.sequences(), (Seqs{{"s", residues}}));
}

// Random bytes after the header, as from /dev/urandom: the first NUL outside a block ends the
// read, however long the stream would go on.
TEST(NexusDocument, BinaryDataOutsideBlocksFails) {
    std::mt19937 random(5);
    std::string bytes = "#NEXUS\n\n";
    for (int i = 0; i < 1000; ++i)
        bytes += static_cast<char>(random() % 256);
    ZentTest::TempDir dir;
    Reading reading = readPath(dir.write("random.nex", bytes));
    EXPECT_FALSE(reading.ok);
    // The position first, then the message naming the same line.
    ASSERT_EQ(reading.messages.size(), 3u) << ::testing::PrintToString(reading.messages);
    ASSERT_EQ(reading.messages[0].rfind("Line ", 0), 0u) << reading.messages[0];
    EXPECT_EQ(reading.messages[1],
              "Binary data outside blocks on line " + reading.messages[0].substr(5));
    // NULs inside a matrix are read as before (the host keeps a name up to its NUL).
    static const char withNul[] = "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=1 NCHAR=2;\n"
                                  "FORMAT DATATYPE=DNA;\nMATRIX\na\0b AC\n;\nEND;\n";
    Reading names = readText(std::string(withNul, sizeof withNul - 1));
    ASSERT_TRUE(names.ok) << ::testing::PrintToString(names.messages);
    EXPECT_EQ(names.sequences(), (Seqs{{"a", "AC"}}));
}

// How many entries the selection compared with names holding a NUL, for n such names against
// n entries, and whether each name selected its own entry.
std::size_t nulNameWork(int n) {
    std::string document = "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=" + std::to_string(n) +
                           " NCHAR=2;\nFORMAT DATATYPE=DNA;\nMATRIX\n";
    std::string table;
    for (int i = 0; i < n; ++i) {
        document += "s" + std::to_string(i) + std::string(1, '\0') + "x AC\n";
        table += std::to_string(i + 1) + " s" + std::to_string(i) + (i + 1 < n ? ",\n" : ";\n");
    }
    document += ";\nEND;\nBEGIN TREES;\nTRANSLATE\n" + table + "TREE t = (1,2);\nEND;\n";
    ZentTest::TempDir dir;
    std::string path = dir.write("nul.nex", document);
    cmn::OpContext context;
    Zent::Nexus::NexusReader reader(path.c_str(), &context);
    Vorn::AlignModel model;
    model.accept(reader);
    EXPECT_FALSE(reader.failed) << ::testing::PrintToString(context.messages());
    std::vector<std::int32_t> selected =
        reader.trees().selectedIndices(reader.data().matrix().sequences());
    EXPECT_EQ(selected.size(), static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < selected.size(); ++i)
        EXPECT_EQ(selected[i], static_cast<std::int32_t>(i));
    return reader.trees().entriesComparedWithNul();
}

TEST(TranslateSelection, NamesWithANulCostNoPassOverTheTable) {
    std::size_t small = nulNameWork(500);
    std::size_t large = nulNameWork(5000);
    EXPECT_GE(small, 500u);
    EXPECT_LE(large, 12 * small) << small << " then " << large;
}

} // namespace
