/*
 * Reads whole documents with a record for character sets attached and checks which CHARSET and
 * CHARPARTITION commands it ends up holding, which are dropped with a warning, and whether written
 * sets read back the same. SetsReading does the read in its constructor and leaves the reader,
 * model, record and context open to the assertions. Trouble with a set goes to the record's
 * warnings, while the reader's failed flag and the context's messages speak for the read as a
 * whole, so one bad set does not cost the alignment.
 */
#include "NexusTestSupport.h"

#include "nexus/NexusReader.h"
#include "nexus/NexusWriter.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace NexusTest;
using Zent::CharacterSets;
using Zent::ColumnRange;
using Ranges = std::vector<ColumnRange>;

const std::string data = "BEGIN DATA;\nDIMENSIONS NTAX=2 NCHAR=12;\nFORMAT DATATYPE=DNA;\n"
                         "MATRIX\na ACGTACGTACGT\nb ACGTACGTACGA\n;\nEND;\n";

// Reads a document with a reader that keeps its sets.
struct SetsReading {
    explicit SetsReading(const std::string& text, CharacterSets before = {})
        : path(dir.write("s.nex", text)), sets(std::move(before)), reader(path.c_str(), &context) {
        // The record has to be attached before accept, which runs the read. The reader gets the
        // address of this object's own member.
        reader.keepSetsIn(&sets);
        model.accept(reader);
    }
    std::vector<std::string> setNames() const {
        std::vector<std::string> names;
        for (const Zent::CharacterSet& set : sets.sets)
            names.push_back(set.name);
        return names;
    }

    // Members are initialized in the order they are declared here: path needs dir, and reader
    // needs path and context. Reordering them would build the reader from members that do not
    // exist yet.
    ZentTest::TempDir dir;
    std::string path;
    cmn::OpContext context;
    CharacterSets sets;
    Zent::Nexus::NexusReader reader;
    Vorn::AlignModel model;
};

// The first block stands before DATA, so its '.' can be resolved only once NCHAR is known; it then
// becomes column 12. A command may share a line with another or run over several. Sets from one
// block can be named in a later one, as "first" is in the partition, and the record keeps them in
// document order.
TEST(SetsBlock, CommandsOverLinesAndSharingThemInEveryBlockThatHoldsThem) {
    SetsReading reading("#NEXUS\n[a SETS block may come before NCHAR is known]\n"
                        "BEGIN SETS;\nCHARSET last = .; CharSet first\n = 1-4 [gene one];\nEND;\n" +
                        data +
                        "BEGIN ASSUMPTIONS;\nLINK CHARACTERS = x;\ncharset odd = 1-.\\2;\n"
                        "charpartition genes = one: first, two: 5-12;\nEND;\n"
                        "begin mrbayes;\ncharset 'third one' = 3-12\\3;\n"
                        "partition by = 2: first, odd;\ncharpartition no = a: 1;\nlset nst=6;\n"
                        "end;\n");
    ASSERT_FALSE(reading.reader.failed);
    EXPECT_TRUE(reading.context.messages().empty());
    EXPECT_EQ(reading.setNames(), (std::vector<std::string>{"last", "first", "odd", "third one"}));
    EXPECT_EQ(reading.sets.sets[0].ranges, (Ranges{{12, 12, 1}}));
    EXPECT_EQ(reading.sets.sets[1].ranges, (Ranges{{1, 4, 1}}));
    EXPECT_EQ(reading.sets.sets[2].ranges, (Ranges{{1, 12, 2}}));
    EXPECT_EQ(reading.sets.sets[3].ranges, (Ranges{{3, 12, 3}}));
    // MrBayes's own PARTITION command, and a CHARPARTITION in its block, are not read.
    ASSERT_EQ(reading.sets.partitions.size(), 1u);
    EXPECT_EQ(reading.sets.partitions[0].name, "genes");
    EXPECT_EQ(reading.sets.partitions[0].parts[1].ranges, (Ranges{{5, 12, 1}}));
    EXPECT_TRUE(reading.sets.warnings.empty());
}

// A set whose name ends in END is no END command; one on the END command's line is kept.
TEST(SetsBlock, EndsAtItsEndCommandWhateverTheSetsAreCalled) {
    // The set on the line of the END command is stored before the block closes, and a lower-case
    // "endblock;" closes the second block.
    SetsReading reading("#NEXUS\n" + data +
                        "BEGIN SETS;\nCHARSET legend = 1-3;\nCHARSET append = 4;\n"
                        "CHARSET 'the end' = 5; CHARSET tail = 6-12; END;\n"
                        "BEGIN SETS;\ncharset later = 2;\nendblock;\n");
    ASSERT_FALSE(reading.reader.failed);
    EXPECT_EQ(reading.setNames(),
              (std::vector<std::string>{"legend", "append", "the end", "tail", "later"}));
    EXPECT_EQ(reading.sets.sets[3].ranges, (Ranges{{6, 12, 1}}));
    EXPECT_TRUE(reading.sets.warnings.empty());
}

TEST(SetsBlock, MalformedSetsAreDroppedWithTheirLineAndTheAlignmentIsRead) {
    // A dropped set is unknown to the commands after it, so "ref" fails on the name 'far' and not
    // on a column. The second "ok" is dropped and the first stays. Partition p is sound and is the
    // single one kept, while q fails on column 0 inside its part. Each warning gives the line of
    // its own command, 12 to 17 here.
    SetsReading reading("#NEXUS\n" + data +
                        "BEGIN SETS;\n"         // line 10
                        "CHARSET ok = 1-6;\n"   // 11
                        "CHARSET far = 1-13;\n" // 12
                        "CHARSET ref = ok far;\n"
                        "CHARSET ok = 7;\n"
                        "CHARPARTITION p = x: ok, y: 7-12;\n"
                        "CHARPARTITION q = x: 0;\n"
                        "CHARSET = 1;\n"
                        "END;\n");
    ASSERT_FALSE(reading.reader.failed);
    EXPECT_TRUE(reading.context.messages().empty());
    EXPECT_EQ(reading.model.getAlignment()->getDimension(), 2u);
    EXPECT_EQ(reading.setNames(), (std::vector<std::string>{"ok"}));
    ASSERT_EQ(reading.sets.partitions.size(), 1u);
    EXPECT_EQ(reading.sets.warnings,
              (std::vector<std::string>{
                  "character set 'far' on line 12 is dropped: column 13 is past NCHAR=12",
                  "character set 'ref' on line 13 is dropped: unknown set name 'far'",
                  "character set 'ok' on line 14 is dropped: a set of that name comes before it",
                  "character partition 'q' on line 16 is dropped: the part 'x': column 0: "
                  "columns count from 1",
                  "character set on line 17 is dropped: it has no name"}));
}

TEST(SetsBlock, InputEndingInsideTheBlockKeepsTheCommandsItEnded) {
    // Only a set command left unfinished is worth a word.
    for (const char* rest : {"", "OPTIONS deftype=unord;\n", "EXSET x = 1"}) {
        SetsReading quiet("#NEXUS\n" + data + "BEGIN ASSUMPTIONS;\nCHARSET a = 1-3;\n" + rest);
        EXPECT_EQ(quiet.setNames(), (std::vector<std::string>{"a"})) << rest;
        EXPECT_TRUE(quiet.sets.warnings.empty()) << rest;
    }
    SetsReading reading("#NEXUS\n" + data + "BEGIN SETS;\nCHARSET a = 1-3;\nCHARSET b = 4");
    ASSERT_FALSE(reading.reader.failed);
    EXPECT_TRUE(reading.context.messages().empty());
    EXPECT_EQ(reading.setNames(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(reading.sets.warnings,
              (std::vector<std::string>{"the input ends inside the SETS block of line 10: its "
                                        "sets after the last ';' are dropped"}));
}

// However the sets name each other, what they hold stays bounded: past a million ranges in
// all, a set is dropped.
TEST(SetsBlock, SetsNamingEachOtherHoldABoundedNumberOfRanges) {
    std::string sets = "CHARSET s0 =";
    for (int stride = 1; stride <= 1000; ++stride)
        sets += " 1-12\\" + std::to_string(stride);
    sets += ";\n";
    for (int i = 1; i <= 1000; ++i)
        sets += "CHARSET s" + std::to_string(i) + " = s0;\n";
    SetsReading reading("#NEXUS\n" + data + "BEGIN SETS;\n" + sets + "END;\n");
    ASSERT_FALSE(reading.reader.failed);
    EXPECT_EQ(reading.sets.sets.size(), 1000u);
    EXPECT_EQ(reading.sets.warnings,
              (std::vector<std::string>{"character set 's1000' on line 1011 is dropped: the sets "
                                        "of the file hold more than 1000000 ranges"}));
}

TEST(SetsBlock, FailedReadLeavesTheRecordAsItWas) {
    CharacterSets before;
    before.sets.push_back({"kept", {{1, 2, 1}}});
    // The SETS block is sound, but the DATA block without dimensions fails the read. Set "a" must
    // not show up, so new sets may reach the record only after the read has succeeded.
    SetsReading reading("#NEXUS\nBEGIN SETS;\nCHARSET a = 1;\nEND;\nBEGIN DATA;\nEND;\n", before);
    ASSERT_TRUE(reading.reader.failed);
    EXPECT_EQ(reading.setNames(), (std::vector<std::string>{"kept"}));
}

// The exported source asks for no sets: their blocks are skipped as any other, and even one
// the input ends in costs nothing.
TEST(SetsBlock, ReadingWithoutARecordSkipsTheBlocks) {
    // With a record attached, either text would leave a warning: column 99 is past NCHAR=12, and
    // the second ends in an unfinished CHARSET.
    for (const char* sets : {"BEGIN SETS;\nCHARSET far = 1-99;\nEND;\n", "BEGIN SETS;\nCHARSET"}) {
        Reading reading = readText("#NEXUS\n" + data + sets);
        EXPECT_TRUE(reading.ok) << sets;
        EXPECT_TRUE(reading.messages.empty()) << sets;
    }
}

TEST(SetsBlock, WrittenAfterDataAndBeforeTreesAndReadBack) {
    SetsReading reading("#NEXUS\n" + data +
                        "BEGIN SETS;\nCHARSET 'gene one' = 1-6 12;\nCHARSET c3 = 3-.\\3;\n"
                        "CHARPARTITION genes = 'a''s': 'gene one', b: 7-11;\nEND;\n"
                        "BEGIN TREES;\nTREE t = (a,b);\nEND;\n");
    ASSERT_FALSE(reading.reader.failed);
    std::string out = reading.dir.file("out.nex");
    Zent::Nexus::NexusWriter writer(out.c_str(), nullptr);
    // The sets have to be handed over before accept, which writes the document. The writer is
    // still alive when the file is read below, so accept itself must have put out the whole text.
    writer.writeSets(&reading.sets);
    reading.model.accept(writer);
    ASSERT_FALSE(writer.failed);
    std::string text = ZentTest::readFile(out);
    // The first "END;\n" closes the DATA block, and its five characters are skipped, so the
    // compared text runs from there to the TREES block.
    std::size_t sets = text.find("END;\n") + 5;
    // The sets are written as resolved: '.' has become 12, and the part that named 'gene one' now
    // lists that set's columns. The quote in a's is doubled again.
    EXPECT_EQ(text.substr(sets, text.find("BEGIN TREES") - sets),
              "BEGIN SETS;\n"
              "CHARSET 'gene one' = 1-6 12;\n"
              "CHARSET c3 = 3-12\\3;\n"
              "CHARPARTITION genes = 'a''s': 1-6 12, b: 7-11;\n"
              "END;\n");
    SetsReading again(text);
    ASSERT_FALSE(again.reader.failed);
    EXPECT_EQ(again.setNames(), reading.setNames());
    EXPECT_EQ(again.sets.partitions[0].parts[0].name, "a's");
    // The part read back must hold the same columns as the set it was first defined by.
    EXPECT_EQ(again.sets.partitions[0].parts[0].ranges, reading.sets.sets[0].ranges);
}

} // namespace
