/*
 * Checks the reading of whole NEXUS documents: how blocks are found or skipped, what a DATA or
 * CHARACTERS block must contain, which kind of sequence results, and which messages a failure
 * leaves. The cases start from one small valid document of nine lines, and replaced() changes a
 * single piece of it, so a case differs from a good reading in the one thing it is about. The
 * tables run through expectReadingOf; the plain tests call readText or readPath, or drive
 * NexusModelSource and NexusReader directly. Expected line numbers count the lines of the document
 * after its change.
 */
#include "NexusTestSupport.h"

#include "frame/NexusModelSource.h"
#include "nexus/NexusReader.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace NexusTest;

// The lines of the smallest complete document.
const std::string basicDocument = "#NEXUS\n"
                                  "BEGIN DATA;\n"
                                  "DIMENSIONS NTAX=2 NCHAR=4;\n"
                                  "FORMAT DATATYPE=DNA;\n"
                                  "MATRIX\n"
                                  "a ACGT\n"
                                  "b AC-T\n"
                                  ";\n"
                                  "END;\n";
// The gap counts as one of the four residues, so AC-T fills its row.
const Seqs basicSequences = {{"a", "ACGT"}, {"b", "AC-T"}};

// Changes the first occurrence only and works on its own copy, so the shared document stays as it
// is. A piece that is not in the text makes find return npos, and replace then throws
// std::out_of_range; a mistyped case therefore cannot pass as the unchanged document.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST(NexusReader, ReadsTheBasicDocument) {
    Reading reading = readText(basicDocument);
    ASSERT_TRUE(reading.ok);
    EXPECT_TRUE(reading.messages.empty());
    // Asserted, since the lines below go through the pointer.
    ASSERT_TRUE(reading.alignment);
    EXPECT_EQ(reading.alignment->getSequenceClass(), Vorn::NucleicAcidClass);
    EXPECT_EQ(reading.sequences(), basicSequences);
    for (unsigned i = 0; i < 2; ++i)
        EXPECT_TRUE(reading.alignment->getSequence(i)->isDNA());
    // The document has a DATA block and nothing else, and reading it must not mark the
    // phylogenetic data as set.
    EXPECT_FALSE(reading.alignment->getPhyData()->isSet());
}

TEST(NexusReader, DataTypeGivesTheSequenceKind) {
    // Leaves FORMAT without a DATATYPE, which reads as protein. The letters of the two rows are
    // valid there as well, so the residues come out the same and only the kind differs.
    Reading protein = readText(replaced(basicDocument, "DATATYPE=DNA", "GAP=-"));
    ASSERT_TRUE(protein.ok);
    EXPECT_EQ(protein.alignment->getSequenceClass(), Vorn::ProteinClass);
    EXPECT_TRUE(protein.alignment->getSequence(0)->isProtein());
    EXPECT_EQ(protein.sequences(), basicSequences);

    // Both the keyword and its value are in lower case. The rows still hold T, so it is the
    // declared type that makes them RNA.
    Reading rna = readText(replaced(basicDocument, "DATATYPE=DNA", "datatype=rna"));
    ASSERT_TRUE(rna.ok);
    EXPECT_EQ(rna.alignment->getSequenceClass(), Vorn::NucleicAcidClass);
    EXPECT_TRUE(rna.alignment->getSequence(1)->isRNA());
}

TEST(NexusReader, NucleotideIsRnaWhenTheResiduesSaySo) {
    struct Case {
        const char* a;
        const char* b;
        bool rna;
    };
    // NUCLEOTIDE leaves the choice to the residues, taken over both rows: a U with no T anywhere
    // gives RNA. With ACGU and AC-T the T decides for DNA, in the row with the U too, and with
    // neither letter, as in ACGN, the answer is DNA.
    for (Case c : {Case{"ACGT", "AC-T", false}, Case{"ACGU", "AC-U", true},
                   Case{"ACGU", "AC-T", false}, Case{"ACGN", "AC-N", false}}) {
        // The pieces are replaced from the inside out: first the type, then row a, then row b.
        // Each piece searched for is still there when its turn comes.
        std::string text =
            replaced(replaced(replaced(basicDocument, "DATATYPE=DNA", "DATATYPE=NUCLEOTIDE"),
                              "a ACGT", std::string("a ") + c.a),
                     "b AC-T", std::string("b ") + c.b);
        Reading reading = readText(text);
        ASSERT_TRUE(reading.ok) << c.a;
        EXPECT_EQ(reading.alignment->getSequenceClass(), Vorn::NucleicAcidClass);
        // One row is asked for RNA and the other for DNA, so a reading that gave the two rows
        // different kinds would fail in one of the lines.
        EXPECT_EQ(reading.alignment->getSequence(0)->isRNA(), c.rna) << c.a << " " << c.b;
        EXPECT_EQ(reading.alignment->getSequence(1)->isDNA(), !c.rna) << c.a << " " << c.b;
    }
}

class DocumentTest : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(DocumentTest, ReadsTheSequencesOrGivesTheChain) {
    expectReadingOf(GetParam());
}

// The last link of a chain: messages run from the cause outwards, so this one follows the message
// that says what was wrong inside the block.
const std::string blockFailed = "Failed to read DATA/CHARACTERS block";
// Stands without blockFailed, because no such block was entered.
const std::string noDataBlock = "Failed to find DATA block in file";

// These documents must read in full. With FORMAT after MATRIX the '?' becomes X, not N: the rows
// are converted while the type is still the protein default, and the late FORMAT only fills the
// demand that there be one. In the case with TITLE and LINK the CHARACTERS block gives no NTAX and
// takes the 2 of the TAXA block. The labels x and y show that the names come from the matrix. A
// ';' alone on its line within a comment does not close the matrix.
INSTANTIATE_TEST_SUITE_P(
    Documents, DocumentTest,
    ::testing::Values(
        DocumentCase{"LowerCaseKeywords",
                     "#nexus\nbegin data;\ndimensions ntax=2 nchar=4;\nformat datatype=dna;\n"
                     "matrix\na ACGT\nb AC-T\n;\nend;\n",
                     basicSequences,
                     {}},
        DocumentCase{
            "CharactersBlock", replaced(basicDocument, "DATA;", "CHARACTERS;"), basicSequences, {}},
        // The word after BEGIN names the block, in any case, however it is set off.
        DocumentCase{"BlockNameAfterTwoBlanks",
                     replaced(basicDocument, "BEGIN DATA", "BEGIN  DATA"),
                     basicSequences,
                     {}},
        DocumentCase{"BlockNameAfterATab",
                     replaced(basicDocument, "BEGIN DATA", "BEGIN\tData"),
                     basicSequences,
                     {}},
        DocumentCase{"BlockNameBeforeABlank",
                     replaced(basicDocument, "BEGIN DATA;", "Begin data ;"),
                     basicSequences,
                     {}},
        DocumentCase{"LastLineWithoutLineBreak",
                     basicDocument.substr(0, basicDocument.size() - 1),
                     basicSequences,
                     {}},
        DocumentCase{"CrLfLineBreaks", withLineEnds(basicDocument, "\r\n"), basicSequences, {}},
        DocumentCase{"LoneCrLineBreaks", withLineEnds(basicDocument, "\r"), basicSequences, {}},
        DocumentCase{"CommentsAcrossLines",
                     "#NEXUS [written\nby hand]\nBEGIN DATA; [the\nonly block]\n"
                     "DIMENSIONS [counts] NTAX=2 NCHAR=4;\nFORMAT DATATYPE=DNA;[\n]\n"
                     "MATRIX\na AC[x]GT\n[a b\n;\n]b AC-T\n;\nEND;\n",
                     basicSequences,
                     {}},
        DocumentCase{"OtherBlockBeforeTheDataBlockIsSkipped",
                     replaced(basicDocument, "BEGIN DATA;",
                              "BEGIN ASSUMPTIONS;\nTYPESET x = 1-4;\nEND;\nBEGIN DATA;"),
                     basicSequences,
                     {}},
        DocumentCase{"FormatAfterMatrixIsAcceptedButReadsWithTheEarlierSettings",
                     "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=2 NCHAR=4;\nMATRIX\na AC?T\nb "
                     "AC-T\n;\nFORMAT DATATYPE=DNA;\nEND;\n",
                     {{"a", "ACXT"}, {"b", "AC-T"}},
                     {}},
        DocumentCase{"TitleAndLinkLinesAreIgnored",
                     "#NEXUS\nBEGIN TAXA;\nTITLE Taxa_Matrix;\nDIMENSIONS NTAX=2;\nTAXLABELS a "
                     "b;\nEND;\nBEGIN CHARACTERS;\n  TITLE DnaCharacterMatrix1;\n  LINK TAXA = "
                     "Taxa_Matrix;\n  DIMENSIONS NCHAR=4;\n  FORMAT DATATYPE=DNA GAP=- "
                     "MISSING=?;\n  MATRIX\n    a ACGT\n    b AC-T\n;\nEND;\n",
                     basicSequences,
                     {}},
        DocumentCase{"TaxaBlockBeforeTheDataBlock",
                     replaced(basicDocument, "BEGIN DATA;",
                              "BEGIN TAXA;\nDIMENSIONS NTAX=2;\nTAXLABELS x y;\nEND;\n"
                              "BEGIN DATA;"),
                     basicSequences,
                     {}},
        DocumentCase{"TaxonLabelEndingInEndClosesTheTaxaBlockEarly",
                     replaced(basicDocument, "BEGIN DATA;",
                              "BEGIN TAXA;\nDIMENSIONS NTAX=2;\nTAXLABELS legend "
                              "friend;\nEND;\nBEGIN DATA;"),
                     basicSequences,
                     {}}),
    [](const auto& info) { return std::string(info.param.title); });

INSTANTIATE_TEST_SUITE_P(
    Failures, DocumentTest,
    ::testing::Values(
        DocumentCase{"OnlyTheHeader", "#NEXUS\n", {}, atLine(1, {noDataBlock})},
        // A block's name is the word after BEGIN, up to white space or ';': a longer word
        // names another block, which is skipped.
        DocumentCase{"LongerWordThanDataIsAnotherBlock",
                     replaced(basicDocument, "BEGIN DATA;", "BEGIN DATAX;"),
                     {},
                     atLine(9, {noDataBlock})},
        DocumentCase{"LongerWordThanCharactersIsAnotherBlock",
                     replaced(basicDocument, "BEGIN DATA;", "BEGIN CHARACTERS2;"),
                     {},
                     atLine(9, {noDataBlock})},
        DocumentCase{"DataBlockOfAnotherNameIsSkippedWhole",
                     replaced(basicDocument, "BEGIN DATA;",
                              "BEGIN DATA_OLD;\nDIMENSIONS NTAX=9 NCHAR=9;\nEND;\nBEGIN DATA;"),
                     basicSequences,
                     {}},
        DocumentCase{"LongerWordThanTaxaIsAnotherBlock",
                     "#NEXUS\nBEGIN TAXAPLUS;\nDIMENSIONS;\nEND;\n" + basicDocument.substr(7),
                     basicSequences,
                     {}},
        DocumentCase{"LongerWordThanTreesIsAnotherBlock",
                     basicDocument + "BEGIN TREESX;\nTREE t = (a,b);\n",
                     basicSequences,
                     {}},
        DocumentCase{
            "LowerCaseEndOfASkippedBlock",
            replaced(basicDocument, "BEGIN DATA;", "begin assumptions;\nend;\nBEGIN DATA;"),
            basicSequences,
            {}},
        DocumentCase{"MixedCaseEndOfASkippedBlock",
                     replaced(basicDocument, "BEGIN DATA;", "BEGIN SETS;\nEnd;\nBEGIN DATA;"),
                     basicSequences,
                     {}},
        // The END test is the upper-case one in any case: a last word ending in END ends it.
        DocumentCase{"SkippedBlockEndsAtAWordEndingInEnd",
                     replaced(basicDocument, "BEGIN DATA;", "BEGIN SETS;\nx legend;\nBEGIN DATA;"),
                     basicSequences,
                     {}},
        DocumentCase{"TitleOfASkippedBlockDoesNotEndIt",
                     replaced(basicDocument, "BEGIN DATA;",
                              "BEGIN SETS;\nTITLE The end;\nBEGIN DATA;\nEND;\nBEGIN DATA;"),
                     basicSequences,
                     {}},
        DocumentCase{
            "TitleDoesNotEndTheDataBlock",
            replaced(basicDocument, "FORMAT", "TITLE Blend data;\nLINK TAXA = The_end;\nFORMAT"),
            basicSequences,
            {}},
        DocumentCase{"MissingFormat",
                     replaced(basicDocument, "FORMAT DATATYPE=DNA;\n", ""),
                     {},
                     atLine(8, {"Corrupt file: Missing FORMAT from data block", blockFailed})},
        DocumentCase{"MissingDimensions",
                     replaced(basicDocument, "DIMENSIONS NTAX=2 NCHAR=4;\n", ""),
                     {},
                     atLine(4, {"Failed to parse MATRIX: NTAX is <= 0", blockFailed})},
        DocumentCase{"DataBlockWithoutCommands",
                     "#NEXUS\nBEGIN DATA;\nEND;\n",
                     {},
                     atLine(3, {"Corrupt file: Missing DIMENSIONS from data block", blockFailed})},
        DocumentCase{"MissingMatrix",
                     "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=2 NCHAR=4;\n"
                     "FORMAT DATATYPE=DNA;\nEND;\n",
                     {},
                     atLine(5, {"Corrupt file: Missing MATRIX from data block", blockFailed})},
        DocumentCase{"DimensionsWithoutNchar",
                     replaced(basicDocument, "NTAX=2 NCHAR=4", "NTAX=2"),
                     {},
                     atLine(3, {"Error parsing DIMENSIONS line: cannot find NCHAR",
                                "Failed to parse DIMENSIONS line for data block", blockFailed})},
        DocumentCase{"DimensionsWithoutNtaxAndNoTaxaBlock",
                     replaced(basicDocument, "NTAX=2 NCHAR=4", "NCHAR=4"),
                     {},
                     atLine(3, {"Error parsing DIMENSIONS line: cannot find NTAX",
                                "Failed to parse DIMENSIONS line for data block", blockFailed})},
        DocumentCase{"DimensionsAfterMatrix",
                     "#NEXUS\nBEGIN DATA;\nFORMAT DATATYPE=DNA;\nMATRIX\na ACGT\nb AC-T\n;\n"
                     "DIMENSIONS NTAX=2 NCHAR=4;\nEND;\n",
                     {},
                     atLine(4, {"Failed to parse MATRIX: NTAX is <= 0", blockFailed})},
        DocumentCase{"NcharNotPositive",
                     replaced(basicDocument, "NCHAR=4", "NCHAR=0"),
                     {},
                     atLine(5, {"Failed to parse MATRIX: NCHAR is <= 0", blockFailed})},
        // As seaview writes it.
        DocumentCase{"FormatOverThreeLines",
                     replaced(basicDocument, "FORMAT DATATYPE=DNA;",
                              "FORMAT\n  DATATYPE=DNA\n  MISSING=? GAP=- ;"),
                     basicSequences,
                     {}},
        DocumentCase{
            "DimensionsOverTwoLines",
            replaced(basicDocument, "DIMENSIONS NTAX=2 NCHAR=4;", "dimensions ntax=2\n\tnchar=4;"),
            basicSequences,
            {}},
        // A command without its ';' stops before the next command.
        DocumentCase{"FormatWithoutSemicolon",
                     replaced(basicDocument, "FORMAT DATATYPE=DNA;", "FORMAT DATATYPE=DNA\nGAP=-"),
                     {},
                     atLine(5, {"Format line missing ';' character",
                                "Failed to parse FORMAT line for data block", blockFailed})},
        DocumentCase{"EndOfInputInTheDataBlock",
                     "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=2 NCHAR=4;\n",
                     {},
                     atLine(3, {"Unexpected EOF while reading data block", blockFailed})},
        DocumentCase{
            "EndOfInputInATaxaBlock",
            "#NEXUS\nBEGIN TAXA;\nDIMENSIONS NTAX=2;\n",
            {},
            atLine(3, {"Unexpected EOF while reading TAXA block", "Failed to read TAXA block"})},
        DocumentCase{"TaxaBlockDimensionsWithoutNtax",
                     "#NEXUS\nBEGIN TAXA;\nDIMENSIONS NTAXA=2;\nEND;\n",
                     {},
                     atLine(3, {"Error parsing DIMENSIONS line: cannot find NTAX",
                                "Failed to parse DIMENSIONS line for TAXA block",
                                "Failed to read TAXA block"})},
        DocumentCase{"EndOfInputInATreesBlock",
                     basicDocument + "BEGIN TREES;\nTRANSLATE 1 a;\nTREE t = (1);\nended\n",
                     {},
                     atLine(13, {"Unexpected EOF while reading tree block"})}),
    [](const auto& info) { return std::string(info.param.title); });

TEST(NexusReader, FileProblemsAreReportedWithThePath) {
    ZentTest::TempDir dir;
    std::string missing = dir.file("missing.nex");
    Reading absent = readPath(missing);
    EXPECT_FALSE(absent.ok);
    // Compared without atLine: nothing was read, so there is no line to name.
    EXPECT_EQ(absent.messages, Messages{"Failed to open URL: " + missing});

    // The ';' belongs to the first word, which then is not the header, although the rest looks
    // like a document.
    std::string header = dir.write("header.nex", "#NEXUS;\nBEGIN DATA;\n");
    Reading wrong = readPath(header);
    EXPECT_FALSE(wrong.ok);
    EXPECT_EQ(wrong.messages, atLine(1, {"Incorrect file header for URL: " + header}));
    // The line of the first word, after blank lines of every line end.
    std::string late = dir.write("late.nex", "\n \r\n\t\r\n#NEXUX\n");
    EXPECT_EQ(readPath(late).messages, atLine(4, {"Incorrect file header for URL: " + late}));
}

TEST(NexusReader, WithoutAContextFailsSilently) {
    ZentTest::TempDir dir;
    Zent::NexusModelSource source;
    Vorn::AlignModel model;
    // The third argument is the context that would take the messages. Without one, the false
    // result is all the caller learns, and the call must not go through the null pointer.
    EXPECT_FALSE(source.retrieve(dir.file("missing.nex").c_str(), model, nullptr, nullptr));
    // This file opens and has a valid header, so the failure comes later than for the missing one.
    std::string bad = dir.write("bad.nex", "#NEXUS\n");
    EXPECT_FALSE(source.retrieve(bad.c_str(), model, nullptr, nullptr));
    // The same source and model are used again, so the two failures before must leave nothing
    // behind that spoils a good reading.
    EXPECT_TRUE(
        source.retrieve(dir.write("good.nex", basicDocument).c_str(), model, nullptr, nullptr));
    EXPECT_EQ(sequencesOf(*model.getAlignment()), basicSequences);
}

TEST(NexusReader, FailedReadLeavesTheModelAsItWas) {
    ZentTest::TempDir dir;
    Zent::NexusModelSource source;
    Vorn::AlignModel model;
    ASSERT_TRUE(
        source.retrieve(dir.write("a.nex", basicDocument).c_str(), model, nullptr, nullptr));
    // Holding the pointer keeps the first alignment alive, so a new one cannot turn up at the same
    // address and pass for it.
    boost::shared_ptr<Vorn::Alignment> before = model.getAlignment();
    cmn::OpContext context;
    // Cuts just ahead of the ';' that closes the matrix. Both rows are complete by then, so the
    // failure comes as late as it can and a model filled along the way would show it.
    std::string broken = basicDocument.substr(0, basicDocument.find(";\nEND"));
    EXPECT_FALSE(source.retrieve(dir.write("b.nex", broken).c_str(), model, &context, nullptr));
    // Compares the pointers, not the contents: a fresh alignment with equal sequences would not
    // do.
    EXPECT_EQ(model.getAlignment(), before);
    EXPECT_TRUE(context.hasFailed());
    // One message for each call that reported a failure, none dropped or added.
    EXPECT_EQ(context.failCalls(), static_cast<int>(context.messages().size()));
}

TEST(NexusReader, EndlessOrHugeInputsEndWithoutExhaustingMemory) {
    ZentTest::TempDir dir;
    // Has no end and no line break, so the header check has to give up on its own; waiting for the
    // end of the line or the word would never finish.
    Reading zeros = readPath("/dev/zero");
    EXPECT_EQ(zeros.messages, atLine(1, {"Incorrect file header for URL: /dev/zero"}));
    // Starts like the header but goes on for 4194304 more characters, so the beginning alone must
    // not be enough to accept it.
    std::string longWord = dir.write("word.nex", "#NEXUS" + std::string(1 << 22, 'x'));
    EXPECT_EQ(readPath(longWord).messages,
              atLine(1, {"Incorrect file header for URL: " + longWord}));
}

TEST(NexusReader, AVisitReadsTheWholeDocumentIntoTheModel) {
    ZentTest::TempDir dir;
    std::string path = dir.write("a.nex", basicDocument);
    Zent::Nexus::NexusReader reader(path.c_str(), nullptr);
    // The constructor has been given the path but no model yet; the rows reach the model through
    // accept below.
    EXPECT_FALSE(reader.failed);
    Vorn::AlignModel model;
    model.accept(reader);
    EXPECT_FALSE(reader.failed);
    // The reader still holds the two names after the visit, beside the alignment that the model
    // received.
    EXPECT_EQ(reader.data().matrix().nameCount(), 2u);
    EXPECT_EQ(sequencesOf(*model.getAlignment()), basicSequences);
}

} // namespace
