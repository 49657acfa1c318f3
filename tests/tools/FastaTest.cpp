/*
 * Writes small FASTA texts to a temporary folder, runs FastaSource over them and compares the
 * names, rows, sequence kinds and messages with what is expected. Most reading tests go through
 * readFasta, which leaves the result, the model and the messages together in a FastaRead. The
 * writing tests build a model in memory, save it and look at the bytes on disk or at the messages.
 * Messages gather in the context, so checks of an exact list need a fresh context for each call.
 */
#include "fasta/Fasta.h"

#include "ModelHelpers.h"
#include "support/TempDir.h"

#include "VornCommon/OpContext.h"

#include <gtest/gtest.h>

namespace {

using ZentTest::NamedRow;
using Strings = std::vector<std::string>;

// The flag has no initial value and may be read only after readFasta has set it.
struct FastaRead {
    bool ok;
    Vorn::AlignModel model{"in.fa"};
    cmn::OpContext context;
};

// The caller owns the result, so it can put a model into it beforehand and see what a failed read
// does to it.
void readFasta(const std::string& path, FastaRead& read, bool wholeLines = false) {
    Alnconv::FastaSource source;
    source.keepWholeHeaderLines(wholeLines);
    read.ok = source.retrieve(path.c_str(), read.model, &read.context, nullptr);
}

// The name is the header's first word, as Biopython, Easel and seqmagick read it; the rest is
// a description, which the host has no place for. Asked to, the whole line is the name.
TEST(FastaReader, NamesAreFirstWordsOrWholeHeaderLines) {
    ZentTest::TempDir dir;
    const std::string path = dir.write("in.fa", ">Alpha one  two\nAC\n> \tBeta\tx\nAC\n>\nAC\n");
    // The header "> \tBeta\tx" shows the difference: the first word skips the leading blanks and
    // gives "Beta", the whole line keeps them. A bare '>' is a sequence with an empty name, not an
    // error.
    for (bool whole : {false, true}) {
        FastaRead read;
        readFasta(path, read, whole);
        ASSERT_TRUE(read.ok);
        EXPECT_EQ(ZentTest::contentOf(read.model),
                  whole ? (std::vector<NamedRow>{
                              {"Alpha one  two", "AC"}, {" \tBeta\tx", "AC"}, {"", "AC"}})
                        : (std::vector<NamedRow>{{"Alpha", "AC"}, {"Beta", "AC"}, {"", "AC"}}));
    }
}

TEST(FastaReader, NamesAreWholeHeaderLinesAndRowsJoinTheirLines) {
    ZentTest::TempDir dir;
    // One alignment with three kinds of line end: LF, CRLF and CR alone. Blank lines and the
    // blanks inside rows must vanish, so "ACGT-A" and "CG TACG" join to the 12 characters
    // "ACGT-ACGTACG". The last text also ends without a line end.
    for (const char* text : {
             "\n  \n>Alpha one  two\nACGT-A\nCG TACG\n\n>Beta\n ACGTAC\tGTACGT \n",
             "\r\n>Alpha one  two\r\nACGT-A\r\nCG TACG\r\n>Beta\r\nACGTAC\tGTACGT\r\n",
             ">Alpha one  two\rACGT-A\rCG TACG\r>Beta\rACGTACGTACGT",
         }) {
        FastaRead read;
        readFasta(dir.write("in.fa", text), read, true);
        ASSERT_TRUE(read.ok) << text;
        EXPECT_EQ(
            ZentTest::contentOf(read.model),
            (std::vector<NamedRow>{{"Alpha one  two", "ACGT-ACGTACG"}, {"Beta", "ACGTACGTACGT"}}))
            << text;
        EXPECT_TRUE(read.context.messages().empty());
        EXPECT_FALSE(read.model.getAlignment()->getPhyData()->isSet());
    }
}

// Every byte but the gaps of A2M and Easel ('.' and '~'), which are read as '-'.
TEST(FastaReader, KeepsEveryResidueByteButTheGapsAsItStands) {
    ZentTest::TempDir dir;
    FastaRead read;
    readFasta(dir.write("in.fa", ">a\nac.g*~?\n>\nAC-G*~?\n"), read);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(ZentTest::contentOf(read.model),
              (std::vector<NamedRow>{{"a", "ac-g*-?"}, {"", "AC-G*-?"}}));
}

// At most one flag is set; with both false the sequences must be DNA.
struct KindCase {
    const char* residues;
    bool protein;
    bool rna;
};

TEST(FastaReader, GuessesTheKindFromTheLetters) {
    // The first row holds the letters that must not tip the guess to protein, J and O among them.
    // U alone makes RNA, but in "ACGUe" the E outweighs it and the result is protein. Case makes
    // no difference.
    const KindCase cases[] = {
        {"ACGT-NBDHKMRSVWYJO", false, false},
        {"ACGU", false, true},
        {"acgu", false, true},
        {"ACGUe", true, false},
        {"ACGTL", true, false},
        {"fIpqxz", true, false},
    };
    ZentTest::TempDir dir;
    for (const KindCase& kind : cases) {
        // The telling letter stands in the second sequence only.
        std::string row = kind.residues;
        FastaRead read;
        // The first sequence gets as many A's as the tested row has characters, because rows of
        // unequal length are refused before any kind could be checked.
        readFasta(dir.write("in.fa", ">a\n" + std::string(row.size(), 'A') + "\n>b\n" + row), read);
        ASSERT_TRUE(read.ok) << row;
        boost::shared_ptr<Vorn::Alignment> alignment = read.model.getAlignment();
        EXPECT_EQ(alignment->getSequenceClass(),
                  kind.protein ? Vorn::ProteinClass : Vorn::NucleicAcidClass)
            << row;
        // The kind belongs to the whole alignment: for "ACGU" the first sequence is just "AAAA"
        // and must still be RNA.
        for (unsigned i = 0; i < 2; ++i) {
            EXPECT_EQ(alignment->getSequence(i)->isProtein(), kind.protein) << row;
            EXPECT_EQ(alignment->getSequence(i)->isRNA(), kind.rna) << row;
            EXPECT_EQ(alignment->getSequence(i)->isDNA(), !kind.protein && !kind.rna) << row;
        }
    }
}

struct FailureCase {
    const char* text;
    // Where the reading stopped: the first message.
    std::size_t line;
    const char* problem;
};

TEST(FastaReader, RefusesWhatIsNotAnAlignedFastaFile) {
    const FailureCase cases[] = {
        {"", 1, "No sequences in FASTA file"},
        {"\n \n", 2, "No sequences in FASTA file"},
        {"\nACGT\n>a\nACGT\n", 2, "FASTA file does not begin with '>'"},
        // The lengths are compared at the end; the message names the header of the row.
        {">Alpha\nACGTAC\nGTACGT\n>Beta\nACGTACGTACG\n>Gamma\nACG\n", 7,
         "Sequences differ in length: 'Beta' (line 4) has 11 residues, 'Alpha' has 12"},
        {">a\n>b\nA\n", 3, "Sequences differ in length: 'b' (line 2) has 1 residues, 'a' has 0"},
    };
    ZentTest::TempDir dir;
    for (const FailureCase& failure : cases) {
        std::string path = dir.write("in.fa", failure.text);
        FastaRead read;
        read.model = ZentTest::modelOf({{"kept", "AC"}});
        readFasta(path, read);
        EXPECT_FALSE(read.ok) << failure.text;
        // The messages run from the place, through the problem, to the file that failed.
        EXPECT_EQ(read.context.messages(),
                  (Strings{"Line " + std::to_string(failure.line), failure.problem,
                           "Failed to read FASTA data for URL: " + path}));
        EXPECT_EQ(read.context.failCalls(), 3);
        // A failed read leaves the model as it was.
        EXPECT_EQ(ZentTest::contentOf(read.model), (std::vector<NamedRow>{{"kept", "AC"}}));
    }
}

TEST(FastaReader, ReportsFilesItCannotRead) {
    ZentTest::TempDir dir;
    const std::string missing = dir.file("missing.fa");
    // Linux lets a directory be opened for reading and fails only at the read, yet the message
    // expected here is the one for a failed open.
    const std::string directory = dir.path();
    // Reading the process's own memory from its start fails after the open.
    const std::string unreadable = "/proc/self/mem";
    for (const auto& [path, message] :
         {std::pair{missing, "Failed to open URL: " + missing},
          std::pair{directory, "Failed to open URL: " + directory},
          std::pair{unreadable, "Failed to read URL: " + unreadable}}) {
        FastaRead read;
        readFasta(path, read);
        EXPECT_FALSE(read.ok);
        EXPECT_EQ(read.context.messages(), Strings{message});
        // A model made from a name alone has no alignment, and a failed read must not give it an
        // empty one.
        EXPECT_FALSE(read.model.getAlignment());
    }
}

TEST(FastaReader, WithoutContextFailsSilently) {
    ZentTest::TempDir dir;
    Alnconv::FastaSource source;
    Vorn::AlignModel model("x");
    // The text does not begin with '>', so this takes an error path with a null context; the
    // return value is then the only sign of failure. The same source and model must still serve
    // the good read that follows.
    EXPECT_FALSE(source.retrieve(dir.write("in.fa", "x").c_str(), model, nullptr, nullptr));
    EXPECT_TRUE(source.retrieve(dir.write("in.fa", ">x\nA").c_str(), model, nullptr, nullptr));
}

TEST(FastaWriter, WritesOneHeaderLineAndOneAlignedRowPerSequence) {
    ZentTest::TempDir dir;
    // The host pads the shorter row with gaps.
    Vorn::AlignModel model = ZentTest::modelOf({{"Alpha one", "ACGT.ACGT"}, {"", "AC*"}});
    Alnconv::FastaSource source;
    cmn::OpContext context;
    const std::string path = dir.file("out.fa");
    ASSERT_TRUE(source.save(path.c_str(), model, &context));
    // "AC*" is padded with 6 gaps to the 9 columns of the first row. The '.' is written as it
    // stands, though reading would turn it into '-'.
    EXPECT_EQ(ZentTest::readFile(path), ">Alpha one\nACGT.ACGT\n>\nAC*------\n");
    EXPECT_TRUE(context.messages().empty());
}

// The rows are written from the host's storage, without asking its engine to align them: an
// empty sequence pointer is what leaves nothing to write.
TEST(FastaWriter, ReportsFailuresAndTouchesNoFileWhenARowIsMissing) {
    ZentTest::TempDir dir;
    Alnconv::FastaSource source;
    Vorn::AlignModel model = ZentTest::modelOf({{"a", "ACGT"}});
    Vorn::AlignModel broken = ZentTest::modelOf({{"a", "ACGT"}});
    // The missing row comes second, after one that could be written. Rows must therefore be
    // checked before the file is opened, or the old content of kept.fa would already be lost.
    broken.getAlignment()->appendSequence(boost::shared_ptr<Vorn::Sequence>(), true);
    const std::string noDir = dir.file("none/out.fa");
    const std::string kept = dir.write("kept.fa", "old");
    struct Case {
        std::string path;
        bool rowMissing;
        std::string message;
    };
    // Opening /dev/full succeeds and writing to it fails for lack of space, which reaches the
    // error after the open.
    for (const Case& failure : {Case{kept, true, "Failed to get alignment data"},
                                Case{noDir, false, "Failed to open URL: " + noDir},
                                Case{"/dev/full", false, "Failed to write URL: /dev/full"}}) {
        Vorn::AlignModel& written = failure.rowMissing ? broken : model;
        cmn::OpContext context;
        EXPECT_FALSE(source.save(failure.path.c_str(), written, &context));
        EXPECT_EQ(context.messages(), Strings{failure.message});
        EXPECT_TRUE(context.hasFailed());
    }
    EXPECT_EQ(ZentTest::readFile(kept), "old");
    Vorn::AlignModel empty("x");
    cmn::OpContext context;
    EXPECT_FALSE(source.save(dir.file("empty.fa").c_str(), empty, &context));
    EXPECT_EQ(context.messages(), Strings{"Failed to get alignment data"});
}

TEST(FastaWriter, WhatItWritesReadsBack) {
    ZentTest::TempDir dir;
    const std::vector<NamedRow> rows{{"x y", "MKV-LE"}, {"z", "MK-VLE"}};
    Vorn::AlignModel model = ZentTest::modelOf(rows);
    Alnconv::FastaSource source;
    const std::string path = dir.file("out.fa");
    ASSERT_TRUE(source.save(path.c_str(), model, nullptr));
    FastaRead read;
    // Whole header lines are needed here: by first words "x y" would come back as "x".
    readFasta(path, read, true);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(ZentTest::contentOf(read.model), rows);
}

TEST(FastaSource, KnowsItsFilesByExtensionOrByTheirFirstByte) {
    ZentTest::TempDir dir;
    Alnconv::FastaSource source;
    // Only what follows the last dot of the file's own name counts, in either case, so a dot in a
    // folder name neither helps nor harms.
    for (const char* path : {"a.fa", "a.FASTA", "x.y/a.afa", "a.Fas"})
        EXPECT_TRUE(source.matchesExtension(path)) << path;
    for (const char* path : {"a.fast", "a.faa", "a", "fa", "a.fa/b", "a.f"})
        EXPECT_FALSE(source.matchesExtension(path)) << path;
    // Blanks and line ends before the '>' are skipped. The files written here and on the next line
    // are used again below by handles and getType.
    EXPECT_TRUE(source.matchesContent(dir.write("a.txt", " \r\n\t>x").c_str()));
    EXPECT_FALSE(source.matchesContent(dir.write("b.txt", "x>").c_str()));
    EXPECT_FALSE(source.matchesContent(dir.write("c.txt", "").c_str()));
    EXPECT_FALSE(source.matchesContent(dir.file("missing").c_str()));
    EXPECT_TRUE(source.handles(dir.file("a.txt").c_str()));
    // This file does not exist: the extension alone settles the type. Where neither test matches,
    // the type is an empty string, not null.
    EXPECT_STREQ(source.getType("new.fa"), Vorn::AlignModel::className);
    EXPECT_STREQ(source.getType(dir.file("b.txt").c_str()), "");
    EXPECT_EQ(source.getSupportedFormats(),
              (Vorn::FormatList{{"FASTA", "Aligned FASTA File Format"}}));
    EXPECT_STREQ(source.getName(), "FastaSource");
}

} // namespace
