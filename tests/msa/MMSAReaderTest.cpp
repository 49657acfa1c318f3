/*
 * Runs the native alignment reader over files built by MsaFileWriter and checks the model it fills
 * or the messages it sends. A test usually alters threeProteins(); Retrieval then writes the bytes
 * to a temporary folder and reads them into a model that already holds an alignment, so a replaced
 * alignment can be told from an untouched one. PipeRetrieval reads through a named pipe instead.
 * Broken files stand in the table failures(), which two parameterised tests run with and without a
 * context. The byte positions in that table follow from the layout of threeProteins(), so a change
 * to its rows or records moves them.
 */
#include "msa/MMSAReader.h"
#include "frame/MMSAModelSource.h"

#include "GlobinsExample.h"
#include "support/MsaFileWriter.h"
#include "support/Positions.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <thread>

#include <cctype>
#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

using Messages = std::vector<std::string>;
using ZentTest::MsaFileWriter;

// Ends the message list of the failures found after the records were mapped; the path is appended
// to it. Failures before that point end with a message of their own.
const char* const clustal = "Failed to read clustal data for URL: ";
// Sent ahead of the message that names the field or step, when the stop came from the read itself
// and not from a bad value.
const char* const readFailed = "IO error while reading from file.";
const char* const missingName = "Corrupted file (missing Sequence Name data)";
const char* const missingResidues = "Corrupted file (missing Sequence Residue data)";

const std::vector<std::string> threeNames = {"alpha", "beta", "gamma"};
// Lower case, gaps, dots and a star are there to show that residues are not normalised. Each row
// has 10 columns, so the residue record holds 30 bytes, a number the failure rows count on.
const std::vector<std::string> threeRows = {"ACDEFGHIKL", "MNPQRSTVWY", "AC-EF.HI*k"};

// Returns a fresh writer each time, so a test can chain changes onto it without touching another
// test's file.
MsaFileWriter threeProteins() {
    return MsaFileWriter::alignment(threeNames, threeRows);
}

// The three names in contiguous slots, under a stride that says otherwise.
std::string withStride(std::int32_t stride) {
    // nameSlots() starts with 4 stride bytes of its own; they are dropped and replaced.
    return ZentTest::bigEndian(stride) + ZentTest::nameSlots(threeNames).substr(4);
}

// The whole file but the last keep bytes of its last record's payload.
std::string cutLastPayload(const MsaFileWriter& writer, std::size_t keep) {
    const std::string bytes = writer.bytes();
    // The record's header keeps its full length, so the record claims more than the file holds.
    // This works as long as nothing follows the last payload, which is why callers first move the
    // record they want to cut to the end.
    return bytes.substr(0, bytes.size() - writer.records().back().payload.size() + keep);
}

// One read through the native source into a model that already holds an alignment.
struct Retrieval {
    // The members are initialised in the order they are declared below, not in the order written
    // here: dir must come before path, and path before model.
    explicit Retrieval(const std::string& bytes, bool withContext = true)
        : path(dir.write("align.msa", bytes)), model(path) {
        model.setAlignment(earlier);
        result = Zent::MMSAModelSource().retrieve(path.c_str(), model,
                                                  withContext ? &context : nullptr, nullptr);
    }
    explicit Retrieval(const MsaFileWriter& writer) : Retrieval(writer.bytes()) {}

    boost::shared_ptr<Vorn::Alignment> alignment() const { return model.getAlignment(); }
    std::string name(unsigned i) const { return alignment()->getSequence(i)->getName(); }
    std::string data(unsigned i) const { return alignment()->getSequence(i)->getData(); }

    ZentTest::TempDir dir;
    std::string path;
    // An empty alignment put into the model before the read. Tests compare pointers with it: a
    // successful read must install another object, and a failed one must leave this very object in
    // place.
    boost::shared_ptr<Vorn::Alignment> earlier = Vorn::Alignment::create(Vorn::ProteinClass, 0);
    Vorn::AlignModel model;
    cmn::OpContext context;
    bool result = false;
};

TEST(NativeReader, ReadsNamesAndRowsInFileOrder) {
    Retrieval read(threeProteins());
    ASSERT_TRUE(read.result) << ::testing::PrintToString(read.context.messages());
    EXPECT_TRUE(read.context.messages().empty());
    EXPECT_FALSE(read.context.hasFailed());
    ASSERT_NE(read.alignment(), read.earlier);
    EXPECT_EQ(read.alignment()->getSequenceClass(), Vorn::ProteinClass);
    ASSERT_EQ(read.alignment()->getDimension(), 3u);
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_EQ(read.name(i), threeNames[i]);
        EXPECT_EQ(read.data(i), threeRows[i]);
        EXPECT_TRUE(read.alignment()->getSequence(i)->isProtein());
    }
}

TEST(NativeReader, AlignmentTypeChoosesTheSequenceKind) {
    // Type 1 is protein and 3 is RNA; any other value tried here, zero and negative ones included,
    // is read as DNA and not refused.
    const struct {
        std::int32_t type;
        bool protein, rna;
    } cases[] = {{1, true, false},  {3, false, true},  {2, false, false},
                 {0, false, false}, {7, false, false}, {-1, false, false}};
    for (const auto& c : cases) {
        Retrieval read(MsaFileWriter::alignment({"s"}, {"ACGU"}, c.type));
        ASSERT_TRUE(read.result) << "type " << c.type;
        EXPECT_EQ(read.alignment()->getSequenceClass(),
                  c.protein ? Vorn::ProteinClass : Vorn::NucleicAcidClass);
        boost::shared_ptr<Vorn::Sequence> sequence = read.alignment()->getSequence(0);
        EXPECT_EQ(sequence->isProtein(), c.protein) << "type " << c.type;
        EXPECT_EQ(sequence->isRNA(), c.rna) << "type " << c.type;
        EXPECT_EQ(sequence->isDNA(), !c.protein && !c.rna) << "type " << c.type;
    }
}

TEST(NativeReader, VersionsUpToOneAreRead) {
    // The version is compared as a signed number, so zero and negative versions pass. Version 2 is
    // refused in the failure table.
    for (std::int32_t version : {1, 0, -3, INT_MIN}) {
        Retrieval read(threeProteins().setInt(1, version));
        EXPECT_TRUE(read.result) << "version " << version;
    }
}

TEST(NativeReader, NoSequencesGiveAnEmptyAlignmentOfTheDeclaredClass) {
    for (std::int32_t length : {0, 5, INT_MAX}) {
        // With no rows the residue payload would be empty, and an empty required record counts as
        // absent. The filler in tag 7 keeps the file readable. A length of INT_MAX does no harm,
        // since 0 rows need 0 bytes.
        Retrieval read(MsaFileWriter::alignment({}, {}, 2).setInt(5, length).set(7, "unused"));
        ASSERT_TRUE(read.result) << "length " << length;
        ASSERT_NE(read.alignment(), read.earlier);
        EXPECT_EQ(read.alignment()->getDimension(), 0u);
        EXPECT_EQ(read.alignment()->getSequenceClass(), Vorn::NucleicAcidClass);
    }
    // No name is read, so a stride of any sign does not matter.
    Retrieval negativeStride(MsaFileWriter::alignment({}, {}).setInt(6, -40).set(7, "x"));
    EXPECT_TRUE(negativeStride.result);
}

TEST(NativeReader, NamesStopAtNulOrAfterThirtyTwoBytes) {
    const std::string thirtyTwo(32, 'N');
    // The first 32 characters end at 'v', so "WXYZ" must be lost.
    const std::string longer = "0123456789abcdefghijklmnopqrstuvWXYZ";
    // The explicit length keeps the NUL and the "cd" behind it, which must not reach the name.
    std::vector<std::string> names = {thirtyTwo, longer, "", std::string("ab\0cd", 5)};
    Retrieval read(MsaFileWriter::alignment(names, {"A", "C", "D", "E"}));
    ASSERT_TRUE(read.result);
    EXPECT_EQ(read.name(0), thirtyTwo);
    EXPECT_EQ(read.name(1), longer.substr(0, 32));
    EXPECT_EQ(read.name(2), "");
    EXPECT_EQ(read.name(3), "ab");
}

TEST(NativeReader, StrideSpacesTheNameSlots) {
    const struct {
        std::int32_t stride;
        std::vector<std::string> expected;
    } cases[] = {
        {33, threeNames},
        {40, threeNames},
        {0, {"gamma", "gamma", "gamma"}},          // every slot is the first
        {3, {"alpbetgamma", "betgamma", "gamma"}}, // slots overlap
    };
    // With stride 3 the slots start at 0, 3 and 6, each written over the tail of the one before,
    // leaving "alpbetgamma" and a NUL. Slot 0 therefore reads the whole run and slot 1 reads it
    // from "bet" on. With stride 0 the last name written, "gamma", is what every slot holds.
    for (const auto& c : cases) {
        const std::string slots = ZentTest::nameSlots(threeNames, c.stride);
        Retrieval read(threeProteins().set(6, slots));
        ASSERT_TRUE(read.result) << "stride " << c.stride;
        for (unsigned i = 0; i < 3; ++i)
            EXPECT_EQ(read.name(i), c.expected[i]) << "stride " << c.stride;
    }
    // With stride 40 the names stand at payload offsets 4, 44 and 84.
    const std::string slots = ZentTest::nameSlots(threeNames, 40);
    EXPECT_EQ(slots.substr(44, 4), "beta");
    EXPECT_EQ(slots.substr(84, 5), "gamma");
}

TEST(NativeReader, NameSlotsMayLieBeyondTheirRecord) {
    // The last slot reaches into the residue record that follows.
    MsaFileWriter writer = threeProteins();
    // Keeps the stride, two full slots of 33 bytes and 10 bytes of the third. The other 23 bytes
    // of that slot fall into the 38 bytes of the residue record, so the slot still lies within the
    // file, which is the limit that counts.
    const std::string slots = ZentTest::nameSlots(threeNames).substr(0, 4 + 2 * 33 + 10);
    Retrieval read(writer.set(6, slots));
    ASSERT_TRUE(read.result);
    EXPECT_EQ(read.name(2), "gamma");
}

TEST(NativeReader, NameSlotOffsetsUseSixtyFourBits) {
    // Slots 1 and 2 lie 2 GB and 4 GB on, inside two records of 2 GB that the file leaves as
    // holes; the residue record comes before them.
    MsaFileWriter writer = threeProteins();
    // One slot is written, but NumSequences stays 3, so the reader has to look for slots 1 and 2
    // at the stride of INT_MAX. Tag 9 is a bare header here whose payload is the first hole.
    writer.set(6, ZentTest::nameSlots({"alpha"}, INT_MAX)).moveToEnd(7).add(9, INT_MAX, "");
    const std::string head = writer.bytes();
    const std::int64_t hole = INT_MAX;
    // Steps back from the end of head over the header of tag 9, the residue record and the name
    // payload, then over the stride: 155 - 8 - 38 - 37 + 4 = 76, the start of slot 0. The
    // assertion below catches a change in the layout.
    const std::int64_t base = head.size() - 8 - (8 + threeRows.size() * 10) - (4 + 33) + 4;
    ASSERT_EQ(head.substr(base, 5), "alpha");
    ZentTest::TempDir dir;
    const std::string path = dir.write("far.msa", head);
    // Where the payload of tag 9 ends, and so where the next record header must stand for the
    // records to be stepped over correctly.
    const std::int64_t secondHole = static_cast<std::int64_t>(head.size()) + hole;
    ASSERT_TRUE(ZentTest::writeAt(path, secondHole,
                                  ZentTest::bigEndian(10) + ZentTest::bigEndian(INT_MAX)));
    // Each name is padded to the full 33 bytes of a slot. For the third this matters most: it ends
    // the file, and a last slot even one byte short is refused. The payload of tag 10 is cut short
    // there, which is no error for an unused tag.
    ASSERT_TRUE(ZentTest::writeAt(path, base + hole, std::string("beta") + std::string(29, '\0')));
    ASSERT_TRUE(
        ZentTest::writeAt(path, base + 2 * hole, std::string("gamma") + std::string(28, '\0')));
    Vorn::AlignModel model;
    cmn::OpContext context;
    ASSERT_TRUE(Zent::MMSAModelSource().retrieve(path.c_str(), model, &context, nullptr))
        << ::testing::PrintToString(context.messages());
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_EQ(model.getAlignment()->getSequence(i)->getName(), threeNames[i]);
}

TEST(NativeReader, ResidueBytesPassUnchanged) {
    // The length is given because the row contains a NUL, which would otherwise end the string.
    const std::string row("ac-.*\0\xff\x01Zz", 10);
    Retrieval read(MsaFileWriter::alignment({"odd"}, {row}));
    ASSERT_TRUE(read.result);
    EXPECT_EQ(read.data(0), row);
}

TEST(NativeReader, OnlyTheRequiredFieldsMatter) {
    MsaFileWriter writer = threeProteins();
    // Longer scalars count by their first 4 bytes, extra residues are ignored, order is free
    // and unknown or unused tags are stepped over.
    writer.set(4, ZentTest::bigEndian(3) + "rest")
        .set(7, threeRows[0] + threeRows[1] + threeRows[2] + "surplus");
    // Moves two required records behind the residues and adds tags the reader has no use for,
    // among them one above the known range and a negative one.
    writer.moveToEnd(0).moveToEnd(3).add(2, "two").add(8, "8").add(11, "11").add(12, "12");
    // The closing "tail" is 4 bytes, less than the 8 of a record header, and must be taken as the
    // end of the records and not as a failed read.
    writer.add(-7, "negative").tail("tail");
    Retrieval read(writer);
    ASSERT_TRUE(read.result) << ::testing::PrintToString(read.context.messages());
    ASSERT_EQ(read.alignment()->getDimension(), 3u);
    EXPECT_EQ(read.data(2), threeRows[2]);
}

TEST(NativeReader, BundledExampleIsWhatItsGeneratorWrites) {
    const ZentTest::GlobinsExample& example = ZentTest::globinsExample();
    const std::string path = ZentTest::sourceDir() + "/examples/globins.msa";
    // Compares the bytes before reading them, so a changed example shows here first. After a
    // change to globinsExample() the bundled file has to be written again.
    ASSERT_EQ(ZentTest::readFile(path), example.file().bytes());
    Vorn::AlignModel model(path);
    cmn::OpContext context;
    ASSERT_TRUE(Zent::MMSAModelSource().retrieve(path.c_str(), model, &context, nullptr));
    boost::shared_ptr<Vorn::Alignment> alignment = model.getAlignment();
    ASSERT_EQ(alignment->getDimension(), example.names.size());
    EXPECT_EQ(alignment->getSequenceClass(), Vorn::ProteinClass);
    for (unsigned i = 0; i < example.names.size(); ++i) {
        EXPECT_EQ(alignment->getSequence(i)->getName(), example.names[i]);
        EXPECT_EQ(alignment->getSequence(i)->getData(), example.rows[i]);
    }
}

// Many rows that share one name slot are fine while the host's cost stays near the file's.
TEST(NativeReader, SharedNameSlotsWithinTheMemoryBound) {
    // 100000 rows of 4 columns need the same 400000 residue bytes as the 400000 rows of 1 column
    // that the failure table expects to be refused. The number of sequences for the size of the
    // file makes the difference.
    Retrieval read(threeProteins()
                       .setInt(4, 100000)
                       .setInt(5, 4)
                       .set(6, withStride(0))
                       .set(7, std::string(400000, 'A')));
    ASSERT_TRUE(read.result);
    EXPECT_EQ(read.alignment()->getDimension(), 100000u);
}

// Reads the bytes that write() sends through a named pipe; write returns whether the reader
// took everything it was offered.
struct PipeRetrieval {
    template <class Write> explicit PipeRetrieval(Write write) : model("pipe") {
        const std::string path = dir.file("pipe");
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
        // A reader that stops early closes its end while the writer is still busy. With the signal
        // ignored, the write fails with an error the writer can see; otherwise it would kill the
        // test process. It has to be set before the thread starts.
        std::signal(SIGPIPE, SIG_IGN);
        // Opening a pipe blocks until the other end is opened too, so writer and reader need a
        // thread each.
        std::thread writer([&] {
            if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
                write(out);
                std::fclose(out);
            }
        });
        result = Zent::MMSAModelSource().retrieve(path.c_str(), model, &context, nullptr);
        // The thread uses path and write by reference, so it must end before the constructor
        // returns.
        writer.join();
    }

    ZentTest::TempDir dir;
    Vorn::AlignModel model;
    cmn::OpContext context;
    bool result = false;
};

// A pipe cannot seek: its records are held, so a file of more than one input block reads.
TEST(NativeReader, ReadsFromAPipe) {
    std::vector<std::string> names, rows;
    for (int i = 0; i < 20; ++i) {
        names.push_back("s" + std::to_string(i));
        rows.push_back(std::string(10000, "ACDE"[i % 4]));
    }
    // Twenty rows of 10000 columns make over 200000 bytes; the last row is checked because it
    // arrives last.
    const std::string bytes = MsaFileWriter::alignment(names, rows).bytes();
    PipeRetrieval read([&](std::FILE* out) { std::fwrite(bytes.data(), 1, bytes.size(), out); });
    ASSERT_TRUE(read.result) << ::testing::PrintToString(read.context.messages());
    ASSERT_EQ(read.model.getAlignment()->getDimension(), 20u);
    EXPECT_EQ(read.model.getAlignment()->getSequence(19)->getData(), rows[19]);
}

// "MMSA" and zeros without end are empty records without end: the pass stops at the most it
// holds of a pipe.
TEST(NativeReader, EndlessRecordsThroughAPipeEnd) {
    PipeRetrieval read([](std::FILE* out) {
        std::fputs("MMSA", out);
        const std::vector<char> zeros(1 << 16, 0);
        // Ends when the reader closes the pipe: the write then comes up short.
        while (std::fwrite(zeros.data(), 1, zeros.size(), out) == zeros.size())
            ;
    });
    EXPECT_FALSE(read.result);
    EXPECT_EQ(read.context.messages(),
              // The pass stops one byte past the most it holds.
              ZentTest::atByte(
                  (std::int64_t(1) << 28) + 1,
                  {readFailed, "Failed to make file map for URL: " + read.dir.file("pipe")}));
}

// A failing file and the messages it sends, innermost first; the last one is followed by
// the file's path.
struct Failure {
    std::string what;
    // A function and not the bytes themselves, so that a file is built when a test asks for it and
    // the table stays small.
    std::function<std::string()> bytes;
    // Where the reader stopped: the first message; atTheEnd for the end of the file.
    std::int64_t at;
    Messages messages;
};

// Replaced by the size of the file in the test, since the size differs from row to row.
constexpr std::int64_t atTheEnd = -1;

std::string file(const MsaFileWriter& writer) {
    return writer.bytes();
}

// Positions follow from the layout of threeProteins(): 4 bytes of magic, then records with an
// 8-byte header. The five scalar records take 12 bytes each, so the version ends at 28,
// NumSequences at 52, AlignedLength at 64 and the stride at 76; the whole file has 213 bytes. A
// bad value is reported just behind itself. Residue size and sequence count are checked before the
// names are read, so those failures stand at 64 too. A slot outside the file is reported where it
// would start: 76 + 100000 = 100076.
std::vector<Failure> failures() {
    // Where a file has two faults, the row fixes which one is reported: with both counts negative
    // it is NumSequences, which is read first. 65536 rows of 65536 columns are 2^32 residues, a
    // product that would wrap to 0 in 32 bits and seem to fit. A negative record length stops the
    // mapping behind its header, at 213 + 8 = 221.
    std::vector<Failure> rows = {
        {"empty file", [] { return std::string(); }, 0, {"Incorrect file header for URL: "}},
        {"short magic", [] { return std::string("MMS"); }, 0, {"Incorrect file header for URL: "}},
        {"lower-case magic",
         [] { return "mmsa" + file(threeProteins()).substr(4); },
         0,
         {"Incorrect file header for URL: "}},
        {"negative record length",
         [] { return file(threeProteins().add(9, -8, "")); },
         221,
         {readFailed, "Failed to make file map for URL: "}},
        {"version too high",
         [] { return file(threeProteins().setInt(1, 2)); },
         28,
         {"File version is too high and cannot be read", clustal}},
        {"negative NumSequences",
         [] { return file(threeProteins().setInt(4, -1)); },
         52,
         {"Corrupted file (missing NumSequences data)", clustal}},
        {"most negative NumSequences",
         [] { return file(threeProteins().setInt(4, INT_MIN)); },
         52,
         {"Corrupted file (missing NumSequences data)", clustal}},
        {"negative AlignedLength",
         [] { return file(threeProteins().setInt(5, -10)); },
         64,
         {"Corrupted file (missing AlignedLength data)", clustal}},
        {"negative AlignedLength, no sequences",
         [] { return file(MsaFileWriter::alignment({}, {}).setInt(5, -1).set(7, "x")); },
         64,
         {"Corrupted file (missing AlignedLength data)", clustal}},
        {"both counts negative",
         [] { return file(threeProteins().setInt(4, -1).setInt(5, -1)); },
         52,
         {"Corrupted file (missing NumSequences data)", clustal}},
        {"residue record shorter than its rows",
         [] { return file(threeProteins().set(7, std::string(29, 'A'))); },
         64,
         {missingResidues, clustal}},
        {"more sequences than rows",
         [] {
             // Four name slots but three rows: 4 * 10 = 40 residues are needed and 30 are there.
             // The names are complete, so the residues alone cause the failure.
             std::vector<std::string> names = threeNames;
             names.push_back("delta");
             return file(threeProteins().set(6, ZentTest::nameSlots(names)).setInt(4, 4));
         },
         64,
         {missingResidues, clustal}},
        {"residue record cut by the end of the file",
         [] { return cutLastPayload(threeProteins().moveToEnd(7), 29); },
         64,
         {missingResidues, clustal}},
        {"residue record claims more than the file holds",
         [] { return file(threeProteins().setInt(5, 1000).claim(7, INT_MAX).moveToEnd(7)); },
         64,
         {missingResidues, clustal}},
        {"no columns",
         [] { return file(threeProteins().setInt(5, 0)); },
         64,
         {missingResidues, clustal}},
        {"counts whose product needs 64 bits",
         [] { return file(threeProteins().setInt(4, 65536).setInt(5, 65536)); },
         64,
         {missingResidues, clustal}},
        {"largest counts",
         [] { return file(threeProteins().setInt(4, INT_MAX).setInt(5, INT_MAX)); },
         64,
         {missingResidues, clustal}},
        {"negative stride",
         [] { return file(threeProteins().setInt(6, -33)); },
         76,
         {missingName, clustal}},
        {"negative stride, one sequence",
         [] {
             // A single sequence uses slot 0, where the stride has no effect, yet a negative
             // stride is still refused.
             return file(MsaFileWriter::alignment({"one"}, {"ACDE"})
                             .set(6, ZentTest::nameSlots({"one"}, -1)));
         },
         76,
         {missingName, clustal}},
        {"last name slot one byte short",
         [] { return cutLastPayload(threeProteins().moveToEnd(6), 4 + 2 * 33 + 32); },
         212,
         {missingName, clustal}},
        {"name slot past the end of the file",
         [] { return file(threeProteins().set(6, withStride(100000))); },
         100076,
         {missingName, clustal}},
        // Every name read from the one slot: a byte of the file makes a host sequence.
        {"many one-residue rows sharing one name slot",
         [] {
             // The residue record is exactly large enough and every slot lies in the file, so the
             // bound on the number of sequences is what stops this one.
             return file(threeProteins()
                             .setInt(4, 400000)
                             .setInt(5, 1)
                             .set(6, withStride(0))
                             .set(7, std::string(400000, 'A')));
         },
         64,
         {"Corrupted file (too many sequences for its size)", clustal}},
        {"name slot offset beyond 32 bits",
         [] { return file(threeProteins().set(6, withStride(INT_MAX))); },
         2147483723,
         {missingName, clustal}},
    };
    // The message for each field whose first 4 bytes are read as a number; for tag 6 these are the
    // stride. A cut residue record has its own row above.
    const struct {
        std::int32_t tag;
        const char* message;
    } scalars[] = {
        {1, "Corrupted file (missing EarliestCompatibleVersion data)"},
        {3, "Corrupted file (missing AlignmentType data)"},
        {4, "Corrupted file (missing NumSequences data)"},
        {5, "Corrupted file (missing AlignedLength data)"},
        {6, "Corrupted file (missing SequenceNames data)"},
    };
    // Two bytes are kept, because an empty payload would count as an absent record and give
    // another message. The tag is copied into the closure, which outlives this loop and the array.
    for (const auto& scalar : scalars)
        rows.push_back(
            {"tag " + std::to_string(scalar.tag) + " cut short",
             [tag = scalar.tag] { return cutLastPayload(threeProteins().moveToEnd(tag), 2); },
             atTheEnd,
             {readFailed, scalar.message, clustal}});
    // A required tag with an empty payload is treated as if it were absent. Either is noticed once
    // all records have been mapped, hence the position at the end of the file.
    for (std::int32_t tag : {0, 1, 3, 4, 5, 6, 7}) {
        rows.push_back({"tag " + std::to_string(tag) + " absent",
                        [tag] { return file(threeProteins().remove(tag)); },
                        atTheEnd,
                        {"Corrupted file (missing critical data)", clustal}});
        rows.push_back({"tag " + std::to_string(tag) + " empty",
                        [tag] { return file(threeProteins().set(tag, "")); },
                        atTheEnd,
                        {"Corrupted file (missing critical data)", clustal}});
    }
    return rows;
}

// Lets GoogleTest name the row in a failure report, where it could not print the function member
// in any useful way.
void PrintTo(const Failure& failure, std::ostream* out) {
    *out << failure.what;
}

class NativeReaderFailure : public ::testing::TestWithParam<Failure> {};

TEST_P(NativeReaderFailure, SendsItsMessagesAndLeavesTheModel) {
    const Failure& failure = GetParam();
    const std::string bytes = failure.bytes();
    Retrieval read(bytes);
    EXPECT_FALSE(read.result);
    const std::int64_t at =
        failure.at == atTheEnd ? static_cast<std::int64_t>(bytes.size()) : failure.at;
    // The position goes with the first message and the path with the last, also when there is one
    // message that is both.
    Messages expected = ZentTest::atByte(at, failure.messages);
    expected.back() += read.path;
    EXPECT_EQ(read.context.messages(), expected);
    // Each message must come from one failing call, with no silent or repeated calls beside them.
    EXPECT_EQ(read.context.failCalls(), static_cast<int>(expected.size()));
    EXPECT_TRUE(read.context.hasFailed());
    // The same object as before the read, and still empty: nothing was filled in before the fault
    // was found.
    EXPECT_EQ(read.alignment(), read.earlier);
    EXPECT_EQ(read.earlier->getDimension(), 0u);
}

// Without a context there is nowhere to send messages; the result and the untouched model are all
// a caller gets.
TEST_P(NativeReaderFailure, FailsSilentlyWithoutContext) {
    Retrieval read(GetParam().bytes(), false);
    EXPECT_FALSE(read.result);
    EXPECT_EQ(read.alignment(), read.earlier);
}

INSTANTIATE_TEST_SUITE_P(Rows, NativeReaderFailure, ::testing::ValuesIn(failures()),
                         [](const auto& info) {
                             std::string name;
                             // Test names may hold letters, digits and underscores, so "lower-case
                             // magic" becomes "lower_case_magic". Names must also be unique, so
                             // two rows may not differ in punctuation alone. The cast is needed
                             // because isalnum is undefined for negative values.
                             for (char c : info.param.what)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(NativeReader, MissingFileCannotBeOpened) {
    ZentTest::TempDir dir;
    const std::string path = dir.file("missing.msa");
    Vorn::AlignModel model;
    cmn::OpContext context;
    EXPECT_FALSE(Zent::MMSAModelSource().retrieve(path.c_str(), model, &context, nullptr));
    // A file that cannot be opened gives a single message without a byte position, since nothing
    // was read.
    EXPECT_EQ(context.messages(), Messages{"Failed to open URL: " + path});
    EXPECT_EQ(context.failCalls(), 1);
    EXPECT_FALSE(model.getAlignment());
    EXPECT_FALSE(Zent::MMSAModelSource().retrieve(path.c_str(), model, nullptr, nullptr));
}

TEST(NativeReader, SucceedsWithoutContext) {
    Retrieval read(threeProteins().bytes(), false);
    ASSERT_TRUE(read.result);
    EXPECT_EQ(read.alignment()->getDimension(), 3u);
}

TEST(NativeReader, ConstructionTouchesNothing) {
    cmn::OpContext context;
    // The path does not exist, so an attempt to open it in the constructor would show as a failure
    // or a message.
    Zent::Msa::MMSAReader reader("/nonexistent/a.msa", &context);
    EXPECT_FALSE(reader.failed);
    for (int tag = 0; tag < Zent::Msa::RecordFile::tagCount; ++tag)
        EXPECT_EQ(reader.records().entry(tag).offset, 0);
    EXPECT_TRUE(context.messages().empty());
}

TEST(NativeReader, SecondVisitMapsItsFileAfresh) {
    ZentTest::TempDir dir;
    const std::string good = dir.write("good.msa", threeProteins().bytes());
    // Lacks a record that the first file has: if entries of the first visit were kept, tag 0 would
    // seem present and this file would pass.
    const std::string noTagZero = dir.write("bad.msa", threeProteins().remove(0).bytes());
    cmn::OpContext context;
    Zent::Msa::MMSAReader reader(good.c_str(), &context);
    Vorn::AlignModel model;
    reader.visit(model);
    EXPECT_FALSE(reader.failed);
    reader.path = noTagZero.c_str();
    reader.visit(model);
    EXPECT_TRUE(reader.failed);
    // A position of its own, the end of the file after its records were mapped.
    EXPECT_EQ(context.messages(),
              ZentTest::atByte(threeProteins().remove(0).bytes().size(),
                               {"Corrupted file (missing critical data)", clustal + noTagZero}));
    reader.path = good.c_str();
    reader.visit(model);
    // The failure of the second visit must not stick, so visit() has to clear the flag each time.
    EXPECT_FALSE(reader.failed);
}

} // namespace
