/*
 * Feeds PHYLIP documents to the reader and checks either the rows it gives or the exact chain of
 * messages it reports. Two tables carry the small documents: good ones go through expectRows, bad
 * ones are compared with chains put together by dataFailure, atLine and withUrl. The single tests
 * after them build longer lines and larger documents, or look at the model and the reader's own
 * state. The PipeInput tests send bytes through a FIFO, which cannot be rewound. The shared
 * expectations are constants built from one another, so their order of definition matters.
 */
#include "PhylipFixture.h"

#include "frame/PHYModelSource.h"
#include "phylip/PHYReader.h"

#include "support/Fifo.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace PhylipTest;
using namespace std::string_literals;

namespace {

// Expected when the first line does not yield two integers at all, as with "2,12" or "2 -". The
// next two messages are for integers that were found but are zero, negative or out of range, as in
// "0 12".
const char* const unreadableHeader =
    "Couldn't read header of PHYLIP file (expecting two integers or Newick tree string)";
const char* const badCount = "Couldn't parse number of sequences from header";
const char* const badLength = "Couldn't parse sequence length from header";
// These close the chain of a data failure. They speak of interleaved data because a failed
// sequential attempt is silent: the document is then tried as interleaved, and that second failure
// is the one reported.
const Messages interleavedEnd = {"Failed to read interleaved sequences",
                                 "PHYLIP file is corrupt or invalid"};

// Takes its argument by value and appends to that copy, so the innermost cause comes first and the
// two closing messages last. One inner message gives a chain of three, two give four.
Messages dataFailure(Messages inner) {
    inner.insert(inner.end(), interleavedEnd.begin(), interleavedEnd.end());
    return inner;
}

// This chain and the next three are built during static initialization and copy from
// interleavedEnd, which therefore has to stand above them: within one source file such objects are
// initialized in order of definition.
const Messages unexpectedEOF = dataFailure({"Corrupt or invalid PHYLIP file: unexpected EOF"});
const Messages unexpectedChar =
    dataFailure({"Corrupt or invalid PHYLIP file: unexpected char",
                 "Corrupt or invalid PHYLIP file: failed reading sequence data"});
const Messages tooMany =
    dataFailure({"Corrupt or invalid PHYLIP file: too many residues",
                 "Corrupt or invalid PHYLIP file: failed reading sequence data"});
const Messages tooFew = dataFailure({"Corrupt or invalid PHYLIP file: too few residues"});

// The ASSERT lines leave only this function, not the calling test, so code after a call still runs
// when one fails. They stand before the last line because it dereferences the alignment.
void expectRows(const ReadResult& result, const std::vector<Row>& expected) {
    ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.messages);
    EXPECT_TRUE(result.messages.empty());
    ASSERT_TRUE(result.alignment);
    EXPECT_EQ(rowsOf(*result.alignment), expected);
}

// ---------------------------------------------------------------------------------------
// Documents that read, with what they give.

struct GoodCase {
    // Also serves as the end of the test's name, so it must be unique within its table and hold
    // nothing but letters, digits or underscores.
    const char* label;
    // Holds the bytes of the document as they are, zero bytes included. Literals with a zero byte
    // need the s suffix, since a conversion from a plain char pointer would stop at that byte.
    std::string document;
    std::vector<Row> rows;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GoodCase. Without it a failure would show the raw bytes of the struct in place of the label.
void PrintTo(const GoodCase& c, std::ostream* os) {
    *os << c.label;
}

class ReadsDocument : public ::testing::TestWithParam<GoodCase> {};

TEST_P(ReadsDocument, GivesNamesAndResidues) {
    expectRows(readDocument(GetParam().document), GetParam().rows);
}

const std::vector<Row> alphaBeta12 = {{"Alpha", "ACGTACGTACGT"}, {"Beta", "ACGTACGT-CGT"}};
const std::vector<Row> alphaBeta4 = {{"Alpha", "ACGT"}, {"Beta", "ACGT"}};

// In the case with the silent sequential failure, the first attempt gives Alpha 6 residues and
// then takes "Beta      ACGTAC" as 10 more. That makes 16 where 12 are allowed, so the data is
// read again as interleaved: 6 + 6 for each row. The case "ac?-Gt" shows the conversion of
// residues: letters become upper case, '?' becomes N and the gap stays. Name fields lose their
// trailing blanks but keep leading and inner ones.
const GoodCase goodCases[] = {
    {"SequentialWrappedAndGrouped", "2 12\nAlpha     ACGTAC\nGTACGT\nBeta      AC GT AC\nGT-CGT\n",
     alphaBeta12},
    {"InterleavedAfterSilentSequentialFailure",
     "2 12\nAlpha     ACGTAC\nBeta      ACGTAC\n\nGTACGT\nGT-CGT\n", alphaBeta12},
    {"InterleavedWithoutSeparatingLines",
     "2 12\nAlpha     ACGTAC\nBeta      ACGTAC\nGTACGT\nGT-CGT\n", alphaBeta12},
    {"HeaderWithOptionLetter", " 2 12 I\nAlpha     ACGTACGTACGT\nBeta      ACGTACGT-CGT\n",
     alphaBeta12},
    {"HeaderWithSignsAndTabs", "\t+2\t+4\nAlpha     ACGT\nBeta      ACGT\n", alphaBeta4},
    {"LowerCaseQuestionMarkAndGap", "1 6\nAlpha     ac?-Gt\n", {{"Alpha", "ACN-GT"}}},
    {"CrLfLineEnds", "2 12\r\nAlpha     ACGTAC\r\nGTACGT\r\nBeta      AC GT AC\r\nGT-CGT\r\n",
     alphaBeta12},
    {"CrLineEnds", "2 12\rAlpha     ACGTAC\rGTACGT\rBeta      AC GT AC\rGT-CGT\r", alphaBeta12},
    {"InterleavedCrLf", "2 12\r\nAlpha     ACGTAC\r\nBeta      ACGTAC\r\n\r\nGTACGT\r\nGT-CGT\r\n",
     alphaBeta12},
    {"NamesKeepLeadingAndInnerBlanks",
     "2 4\n  Alpha   ACGT\nmy seq    ACGT\n",
     {{"  Alpha", "ACGT"}, {"my seq", "ACGT"}}},
    {"TenCharacterNameRightBeforeResidues", "1 4\nSequence01ACGT\n", {{"Sequence01", "ACGT"}}},
    {"BlankNameField", "1 4\n          ACGT\n", {{"", "ACGT"}}},
    {"LastLineWithoutLineFeed", "2 4\nAlpha     ACGT\nBeta      ACGT", alphaBeta4},
    {"InterleavedLastLineWithoutLineFeed",
     "2 8\nAlpha     ACGT\nBeta      ACGT\n\nACGT\nACGT",
     {{"Alpha", "ACGTACGT"}, {"Beta", "ACGTACGT"}}},
    {"BlankLineBetweenInterleavedBlocks",
     "2 8\nAlpha     ACGT\nBeta      ACGT\n \nACGT\nTTTT\n",
     {{"Alpha", "ACGTACGT"}, {"Beta", "ACGTTTTT"}}},
    {"TabsAndBlanksLineBetweenBlocksCrLf",
     "2 8\r\nAlpha     ACGT\r\nBeta      ACGT\r\n \t \r\nACGT\r\nTTTT\r\n",
     {{"Alpha", "ACGTACGT"}, {"Beta", "ACGTTTTT"}}},
    {"BlankLinesAroundSequentialData", "2 4\n   \nAlpha     ACGT\n\t\n\nBeta      ACGT\n  \n",
     alphaBeta4},
    {"BlankLineIsTheLineOfACompleteSequence", "2 4\nAlpha     AC\nBeta      ACGT\nGT\n   \n",
     alphaBeta4},
    {"BlankLineIsTheLineOfACompleteSequenceCrLf",
     "2 4\r\nAlpha     AC\r\nBeta      ACGT\r\nGT\r\n   \r\n", alphaBeta4},
    {"LongHeaderLineDataStartAfterItsEnd",
     "2 4 " + std::string(300, 'x') + "\nAlpha     ACGT\nBeta      ACGT\n", alphaBeta4},
    {"LongHeaderLineCrLf",
     "2 4 " + std::string(300, 'x') + "\r\nAlpha     ACGT\r\nBeta      ACGT\r\n", alphaBeta4},
    {"ShortNameLineGivesNoStaleResidues",
     "2 4\nAlpha     ACGT\nBeta\nBeta      TTTT\n",
     {{"Alpha", "ACGT"}, {"Beta", "TTTT"}}},
    {"ZeroByteEndsTheLineText", "1 4\nAlpha     ACGT\0XY!\n"s, {{"Alpha", "ACGT"}}},
    {"ZeroByteInAContinuationLine", "1 8\nAlpha     ACGT\nAC\0XY!\nGT\n"s, {{"Alpha", "ACGTACGT"}}},
    {"ZeroByteInTheLineAfterAContinuation",
     "2 8\nAlpha     ACGT\nACGT\nBeta      AC\0GT!\nACGTAC\n"s,
     {{"Alpha", "ACGTACGT"}, {"Beta", "ACACGTAC"}}},
    {"ZeroByteInALaterContinuationLine",
     "1 12\nAlpha     ACGT\nACGT\nAC\0X\nGT\n"s,
     {{"Alpha", "ACGTACGTACGT"}}},
    {"ContinuationLinesWithBlanksAndBlankLines",
     "2 12\nAlpha     AC\nGT\n\n  AC GT\n\t\nAC\nGT\nBeta      ACGTACGT-CGT\n", alphaBeta12},
    {"RowFilledBeforeTheBlanksEndingItsLine",
     "2 12\nAlpha     AC\nGTACGTACGT  \t \nBeta      ACGTACGT\n-CGT \n", alphaBeta12},
    {"ContinuationLinesCrOnly", "2 12\rAlpha     AC\rGTAC\rGTACGT\rBeta      AC\rGTACGT-CGT\r",
     alphaBeta12},
};

// ValuesIn copies the table, and the lambda makes each label part of a test name, so a single case
// can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Phylip, ReadsDocument, ::testing::ValuesIn(goodCases),
                         [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------------------------------
// Documents that fail, with the exact chain of messages before the URL message.

struct BadCase {
    const char* label;
    std::string document;
    // Holds the chain without its last message, which names the path and so is known only once the
    // document has been read.
    Messages messages;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.label;
}

class RefusesDocument : public ::testing::TestWithParam<BadCase> {};

TEST_P(RefusesDocument, ReportsTheChain) {
    // Kept in a variable because the expected chain needs the path from the same result.
    ReadResult result = readDocument(GetParam().document);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.messages, withUrl(GetParam().messages, result.path));
    // Each message, the one with the URL included, must come from one fail call. A call that left
    // no message behind would pass the comparison above and show up here.
    EXPECT_EQ(result.failCalls, static_cast<int>(result.messages.size()));
    EXPECT_FALSE(result.alignment);
}

const BadCase badCases[] = {
    {"EmptyFile", "", atLine(1, {unreadableHeader})},
    {"OneHeaderInteger", "2\nAlpha     ACGT\n", atLine(1, {unreadableHeader})},
    {"CommaBetweenHeaderIntegers", "2,12\nAlpha     ACGT\n", atLine(1, {unreadableHeader})},
    {"SignWithoutDigits", "2 -\n", atLine(1, {unreadableHeader})},
    {"EmptyFirstLine", "\n2 4\nAlpha     ACGT\nBeta      ACGT\n", atLine(1, {unreadableHeader})},
    {"ZeroSequences", "0 12\n", atLine(1, {badCount})},
    {"NegativeSequences", "-3 12\n", atLine(1, {badCount})},
    {"NegativeLength", "2 -5\n", atLine(1, {badLength})},
    {"ZeroLengthAndBadCountReportsCount", "0 0\n", atLine(1, {badCount})},
    {"CountBeyond32Bits", "4294967298 4\nAlpha     ACGT\nBeta      ACGT\n", atLine(1, {badCount})},
    {"HugeCount", "99999999999999999999999999 4\n", atLine(1, {badCount})},
    {"LengthBeyond32Bits", "2 4294967300\nAlpha     ACGT\nBeta      ACGT\n",
     atLine(1, {badLength})},
    {"HugeNegativeLength", "2 -99999999999999999999\n", atLine(1, {badLength})},
    {"TablesLargerThanTheFile", "2000000000 2000000000\n", atLine(1, unexpectedEOF)},
    {"ResiduesBeyondTheFileSize", "3 10\nAlpha     ACGTACGTAC\n", atLine(1, unexpectedEOF)},
    {"MoreSequencesThanTheFileHolds",
     "3 4\nAlpha     ACGT\nBeta      ACGT\n" + std::string(20, '\n'), atLine(23, unexpectedEOF)},
    {"DotAmongInterleavedResidues", "2 8\nAlpha     AC.T\nBeta      ACGT\nACGT\nACGT\n",
     atLine(2, unexpectedChar)},
    {"DigitFromALongName", "2 4\nSequence011ACG\nBeta      ACGT\n", atLine(2, unexpectedChar)},
    {"AsteriskAndTilde", "1 4\nAlpha     AC*T\n", atLine(2, unexpectedChar)},
    {"RepeatedNamesInLaterBlocks",
     "2 8\nAlpha     ACGT\nBeta      ACGT\n\nAlpha     ACGT\nBeta      ACGT\n", atLine(5, tooMany)},
    {"RepeatedNameWithDigit",
     "2 8\nAlpha     ACGT\nBeta      ACGT\n\nSeq1      ACGT\nSeq2      ACGT\n",
     atLine(5, unexpectedChar)},
    {"ResidueForACompleteSequence", "2 4\nAlpha     AC\nBeta      ACGT\nGT\nA\n",
     atLine(5, tooMany)},
    {"IllegalCharacterReportedEvenWhenFull", "2 4\nAlpha     AC\nBeta      ACGT\nGT\n.\n",
     atLine(5, unexpectedChar)},
    {"ShortSecondSequence", "2 8\nAlpha     ACGT\nBeta      ACG\nACGT\nACG\n", atLine(5, tooFew)},
    {"SecondSequenceNeverGetsALaterBlock",
     "2 8\nAlpha     ACGTACGT\nBeta      ACGT\n" + std::string(8, ' ') + "\n", atLine(3, tooFew)},
    {"ResidueBehindAFullRowOnItsLine", "2 4\nAlpha     AC\nGTA\nBeta      ACGT\n",
     atLine(4, tooMany)},
    {"ZeroByteStartsALine", "2 4\nAlpha     ACGT\n\0Beta      ACGT\n"s, atLine(3, unexpectedEOF)},
};

INSTANTIATE_TEST_SUITE_P(Phylip, RefusesDocument, ::testing::ValuesIn(badCases),
                         [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------------------------------

// A line is read in pieces of 255 bytes: a zero byte ends the text of its piece, the next
// piece of the line is read all the same, and a piece that begins with a zero byte ends the
// data. So it stays however far into a long line the zero byte stands.
TEST(PHYReader, ZeroByteInALongLineEndsItsPieceOnly) {
    const std::size_t piece = 255;
    // The offsets lie within pieces, some right beside a boundary: 254 and 256 around 255, 16574
    // and 16576 around 16575, which is 65 * 255. Offset 11 leaves one residue in the first piece.
    for (std::size_t zeroAt : {11u, 254u, 256u, 300u, 509u, 5000u, 16574u, 16576u, 40000u}) {
        std::string line = "Alpha     ";
        // The letter depends on its position in the line, so a piece that is lost, repeated or
        // shifted changes the row.
        for (std::size_t at = line.size(); at < 50000; ++at)
            line += "ACGT"[at % 4];
        line[zeroAt] = '\0';
        // Start of the piece after the one with the zero byte. For 300 it is (300 / 255 + 1) * 255
        // = 510, so the row keeps bytes 10 to 299 and goes on at 510; bytes 300 to 509 are
        // dropped.
        std::size_t end = (zeroAt / piece + 1) * piece;
        std::string residues = line.substr(10, zeroAt - 10) + line.substr(end);
        std::string document = "1 " + std::to_string(residues.size()) + "\n" + line + "\n";
        expectRows(readDocument(document), {{"Alpha", residues}});
    }
    // These are multiples of 255, so the zero byte is the first of its piece.
    for (std::size_t zeroAt : {255u, 510u, 16575u, 33150u}) {
        std::string line = "Alpha     " + std::string(50000, 'A');
        line[zeroAt] = '\0';
        // The declared length is exactly what stands before the zero byte, 245 residues for offset
        // 255. The row is thus full when the failure comes, and only the piece that begins with
        // zero can cause it.
        std::string document = "1 " + std::to_string(zeroAt - 10) + "\n" + line + "\n";
        ReadResult result = readDocument(document);
        EXPECT_EQ(result.messages, withUrl(atLine(2, unexpectedEOF), result.path)) << zeroAt;
    }
}

// Sequences of many short lines, longer than what the reader takes in at once, with a line of
// blanks and a blank line among them.
TEST(PHYReader, ManyContinuationLinesPerSequence) {
    std::vector<Row> rows;
    std::string document = "3 40000\n";
    for (const char* name : {"Alpha", "Beta", "Gamma"}) {
        std::string residues;
        // 7 and 5 have no common factor, so the index runs through all five characters. The row
        // number shifts the pattern and makes the three rows differ.
        for (std::size_t at = 0; at < 40000; ++at)
            residues += "ACGT-"[(at * 7 + rows.size()) % 5];
        // Pads the name to the ten-character field. A longer name would make the unsigned
        // subtraction wrap round.
        document += std::string(name) + std::string(10 - std::strlen(name), ' ');
        for (std::size_t at = 0; at < residues.size(); at += 50) {
            document += residues.substr(at, 25) + " " + residues.substr(at + 25, 25) + "\n";
            // 20000 is a multiple of 50, so the loop does reach it. The blank lines then stand
            // inside the sequence, after 20,050 of its residues, and must not end it.
            if (at == 20000)
                document += "   \n\n";
        }
        rows.push_back({name, residues});
    }
    expectRows(readDocument(document), rows);
}

TEST(PHYReader, SameAlignmentForLfCrLfAndCrLineEnds) {
    // Three blocks of ten residues make up the 30, with an empty line and a line of one blank
    // between them. Read as sequential, Alpha would collect 10 + 14 + 15 = 39 residues from the
    // first block, so the interleaved attempt has to follow for each kind of line end.
    const std::string lines[] = {
        "3 30", "Alpha     ACGTACGTAC", "Beta      ACGTACGTAC", "Gamma     ACGTACGTAC",
        "",     "ACGTACGTAC",           "ACGTACGTTT",           "ACGTACGTGG",
        " ",    "AAAAACCCCC",           "GGGGGTTTTT",           "-----NNNNN"};
    std::vector<std::vector<Row>> readings;
    for (const char* end : {"\n", "\r\n", "\r"}) {
        std::string document;
        for (const std::string& line : lines)
            document += line + end;
        ReadResult result = readDocument(document);
        ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.messages);
        readings.push_back(rowsOf(*result.alignment));
    }
    EXPECT_EQ(readings[0], readings[1]);
    EXPECT_EQ(readings[0], readings[2]);
    // The readings could agree and still be wrong, so one row is also compared with its text
    // written out.
    EXPECT_EQ(readings[0][2], (Row{"Gamma", "ACGTACGTACACGTACGTGG-----NNNNN"}));
}

// The line has 310 characters and is cut after 245 residues. A letter other than A stands at every
// seventh place, residue 245 among them, so the join between the pieces is visible in the
// comparison.
TEST(PHYReader, LinesLongerThanTheBufferAreReadInPieces) {
    std::string residues(300, 'A');
    for (std::size_t i = 0; i < residues.size(); i += 7)
        residues[i] = "CGT"[i % 3];
    ReadResult result = readDocument("1 300\nAlpha     " + residues + "\n");
    expectRows(result, {{"Alpha", residues}});
}

// Ten characters of name field and 245 residues fill the piece before the line end is seen. What
// is left of the line is only its end, which must close this line and not count as a line of its
// own.
TEST(PHYReader, LineOfExactly255CharactersIsFinishedByItsLineEnd) {
    for (const char* end : {"\n", "\r\n", "\r"}) {
        std::string first = "Alpha     " + std::string(245, 'C');
        ASSERT_EQ(first.size(), 255u);
        ReadResult result =
            readDocument("2 245\n" + first + end + "Beta      " + std::string(245, 'G') + end);
        expectRows(result, {{"Alpha", std::string(245, 'C')}, {"Beta", std::string(245, 'G')}});
    }
}

// Both pieces of a line have to go to the same row before the reader moves on to the next one. As
// sequential data, Alpha would get 400 residues and then "Beta" with 400 more, 804 for a length of
// 800, so the document is read as interleaved.
TEST(PHYReader, LongInterleavedLinesInPieces) {
    std::string a(400, 'A'), c(400, 'C');
    ReadResult result =
        readDocument("2 800\nAlpha     " + a + "\nBeta      " + c + "\n\n" + c + "\n" + a + "\n");
    expectRows(result, {{"Alpha", a + c}, {"Beta", c + a}});
}

// A name line whose name field and blanks fill a whole piece: the next piece of that line is
// residue text, never a second name.
TEST(PHYReader, NameOnlyAtTheStartOfALine) {
    // 5 letters and 250 blanks are exactly 255 bytes, so the residues begin a piece of their own.
    // Taken as a name, "ACGT" would be lost from the row.
    std::string alpha = "Alpha" + std::string(250, ' ') + "ACGT";
    expectRows(readDocument("2 8\n" + alpha + "\nBeta      ACGT\nACGT\nACGT\n"),
               {{"Alpha", "ACGTACGT"}, {"Beta", "ACGTACGT"}});
    expectRows(readDocument("1 4\n" + alpha + "\n"), {{"Alpha", "ACGT"}});
}

// Lines of blanks longer than a piece are blank lines too; a line that only begins with such
// blanks has a blank name field.
TEST(PHYReader, BlankLinesLongerThanAPiece) {
    // 600 blanks span three pieces of 255, 255 and 90 bytes. The reader cannot tell from the first
    // of them whether the line is blank or has residues further on.
    std::string blanks(600, ' ');
    expectRows(readDocument("2 8\nAlpha     ACGT\nBeta      ACGT\n" + blanks + "\nACGT\nTTTT\n"),
               {{"Alpha", "ACGTACGT"}, {"Beta", "ACGTTTTT"}});
    expectRows(readDocument("2 4\nAlpha     ACGT\n" + blanks + "\n" + blanks + "ACGT\n"),
               {{"Alpha", "ACGT"}, {"", "ACGT"}});
}

// The class follows from the letters of the whole alignment. U in place of T makes it RNA, the
// letters J and O still leave it nucleic, and an X or a Z makes it protein, in lower case too.
TEST(PHYReader, SequenceTypeFromTheLetters) {
    struct Case {
        const char* residues;
        Vorn::SequenceClass sequenceClass;
        // Counts only for the nucleic class; for protein both the RNA and the DNA flag are
        // expected to be false.
        bool rna;
    };
    const Case cases[] = {
        {"ACGTN-", Vorn::NucleicAcidClass, false},
        {"ACGUN-", Vorn::NucleicAcidClass, true},
        {"ACGTBDHKMRSVWYJO", Vorn::NucleicAcidClass, false},
        {"ACGUTE", Vorn::ProteinClass, false},
        {"acgtxa", Vorn::ProteinClass, false},
        {"ACGTZA", Vorn::ProteinClass, false},
    };
    for (const Case& c : cases) {
        std::string residues = c.residues;
        std::string length = std::to_string(residues.size());
        // The telling letter sits in the second sequence only.
        ReadResult result =
            readDocument("2 " + length + "\nFirst     " + std::string(residues.size(), 'A') +
                         "\nSecond    " + residues + "\n");
        ASSERT_TRUE(result.ok) << c.residues;
        EXPECT_EQ(result.alignment->getSequenceClass(), c.sequenceClass) << c.residues;
        // The first sequence holds nothing but A, yet it must have the same type as the second.
        for (unsigned i = 0; i < 2; ++i) {
            auto sequence = result.alignment->getSequence(i);
            bool protein = c.sequenceClass == Vorn::ProteinClass;
            EXPECT_EQ(sequence->isProtein(), protein) << c.residues;
            EXPECT_EQ(sequence->isRNA(), !protein && c.rna) << c.residues;
            EXPECT_EQ(sequence->isDNA(), !protein && !c.rna) << c.residues;
        }
    }
}

TEST(PHYReader, MissingFileGivesOnlyTheOpenMessage) {
    ZentTest::TempDir dir;
    ReadResult result = readPath(dir.file("absent.phy"));
    EXPECT_FALSE(result.ok);
    // No line number and no further URL message is expected here, as the reading never began.
    EXPECT_EQ(result.messages, Messages{"Failed to open URL: " + dir.file("absent.phy")});
}

TEST(PHYReader, FailedReadLeavesTheModelAsItWas) {
    ZentTest::TempDir dir;
    auto before = makeAlignment({{"Old", "AC"}});
    Vorn::AlignModel model;
    model.setAlignment(before);
    cmn::OpContext context;
    // The second row ends up with 6 of 8 residues, which shows only after all lines have been
    // read. By then a reader that filled the model as it went would have changed it.
    std::string path = dir.write("bad.phy", "2 8\nAlpha     ACGT\nBeta      ACG\nACGT\nACG\n");
    EXPECT_FALSE(Zent::PHYModelSource().retrieve(path.c_str(), model, &context, nullptr));
    // Compares the pointers, so the model must still hold the very same alignment, not an equal
    // one.
    EXPECT_EQ(model.getAlignment(), before);
}

// A null context only takes away the place for messages. Success and failure still have to come
// back through the return value.
TEST(PHYReader, WithoutContextStillReadsAndFails) {
    ZentTest::TempDir dir;
    Zent::PHYModelSource source;
    Vorn::AlignModel model;
    std::string good = dir.write("good.phy", "2 4\nAlpha     ACGT\nBeta      ACGT\n");
    EXPECT_TRUE(source.retrieve(good.c_str(), model, nullptr, nullptr));
    ASSERT_TRUE(model.getAlignment());
    EXPECT_EQ(rowsOf(*model.getAlignment()), alphaBeta4);
    std::string bad = dir.write("bad.phy", "2 4\n");
    EXPECT_FALSE(source.retrieve(bad.c_str(), model, nullptr, nullptr));
}

TEST(PHYReader, ReaderStartsUnfailedAndVisitResetsIt) {
    ZentTest::TempDir dir;
    std::string good = dir.write("good.phy", "1 4\nAlpha     ACGT\n");
    Zent::PHYReader reader(good.c_str(), nullptr);
    EXPECT_FALSE(reader.failed);
    // Set by hand to stand for an earlier failure. The visit must clear it, or a reader used twice
    // would report a good read as failed.
    reader.failed = true;
    Vorn::AlignModel model;
    model.accept(reader);
    EXPECT_FALSE(reader.failed);
}

TEST(PHYReader, SeqModelIsNotVisited) {
    ZentTest::TempDir dir;
    // An empty file fails when it is read as an alignment, so success without messages shows that
    // it was not read for this model.
    std::string path = dir.write("bad.phy", "");
    Vorn::SeqModel model;
    cmn::OpContext context;
    EXPECT_TRUE(Zent::PHYModelSource().retrieve(path.c_str(), model, &context, nullptr));
    EXPECT_TRUE(context.messages().empty());
}

// A pipe has no size to bound the tables by: they are held to a fixed limit instead. What is
// read again (the first line as the header, the data as interleaved) comes from the buffer
// however far the first reading went.
class PipeInput : public ::testing::Test {
protected:
    ReadResult readThroughPipe(const std::string& bytes) {
        // The counter gives each pipe its own path, since one test may open several in the same
        // directory.
        return ZentTest::readThroughFifo(dir.file("pipe" + std::to_string(++pipes) + ".phy"), bytes,
                                         [](const std::string& path) { return readPath(path); });
    }
    ZentTest::TempDir dir;
    int pipes = 0;
};

TEST_F(PipeInput, ReadsSequentialAndInterleavedData) {
    expectRows(readThroughPipe("2 4\nAlpha     ACGT\nBeta      ACGT\n"), alphaBeta4);
    expectRows(readThroughPipe("2 12\nAlpha     ACGTAC\nBeta      ACGTAC\n\nGTACGT\nGT-CGT\n"),
               alphaBeta12);
}

// Four sequences of 300,000 residues in blocks of 50,000: the sequential attempt takes the
// second line's name and residues for the first sequence and fails only in the second block,
// some 300 KB into the data of a file of 1.2 MB.
TEST_F(PipeInput, InterleavedRetryAfterAFailurePastTheFirstBlock) {
    // The sequential attempt gives Alpha 50,000 residues, then 50,004, 50,005 and 50,005 from the
    // other name lines, 200,014 in all. Two lines of the next block bring it to 300,014, which is
    // 14 too many.
    const std::size_t length = 300000, perLine = 50000;
    const std::vector<std::string> names = {"Alpha", "Beta", "Gamma", "Delta"};
    std::vector<Row> rows;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string residues(length, 'A');
        // The term i * 3 gives 0, 3, 2 and 1 modulo 4, so the four rows differ at every position
        // and a mix-up of rows cannot go unseen.
        for (std::size_t j = 0; j < length; ++j)
            residues[j] = "ACGT"[(j * 7 + i * 3 + j / 11) % 4];
        rows.push_back({names[i], residues});
    }
    std::string bytes = "4 " + std::to_string(length) + "\n";
    for (std::size_t start = 0; start < length; start += perLine)
        for (const Row& row : rows) {
            // Only the first block carries names; a name in a later block would be read as
            // residues.
            std::string field = start == 0 ? row.name + std::string(10 - row.name.size(), ' ') : "";
            bytes += field + row.residues.substr(start, perLine) + "\n";
        }
    ASSERT_GT(bytes.size(), std::size_t(1) << 20);

    ReadResult fromFile = readPath(dir.write("big.phy", bytes));
    ReadResult fromPipe = readThroughPipe(bytes);
    ASSERT_TRUE(fromFile.ok) << ::testing::PrintToString(fromFile.messages);
    ASSERT_TRUE(fromFile.alignment);
    // Compared inside EXPECT_TRUE so that a mismatch does not print rows of 300,000 letters.
    EXPECT_TRUE(rowsOf(*fromFile.alignment) == rows);
    EXPECT_TRUE(fromPipe.ok) << ::testing::PrintToString(fromPipe.messages);
    EXPECT_EQ(fromPipe.messages, fromFile.messages);
    ASSERT_TRUE(fromPipe.alignment);
    EXPECT_TRUE(rowsOf(*fromPipe.alignment) == rows);
}

// The first line is read whole to see whether it begins a tree, then again as the header.
TEST_F(PipeInput, FirstLineLongerThanABlockIsReadAgainAsTheHeader) {
    expectRows(
        readThroughPipe("2 4 " + std::string(90000, 'x') + "\nAlpha     ACGT\nBeta      ACGT\n"),
        alphaBeta4);
}

// Interleaved blocks over many reads, a '.' in the block that begins on line 3,003: the line
// the reader stopped at, counted as an editor counts lines however they end, from a file;
// from a pipe, which cannot be read again, by the data's own rule (each CR and LF ends one).
TEST_F(PipeInput, FailurePositionCountsTheLinesTheReaderPassed) {
    std::string document = "2 400000\n";
    for (int block = 0; block < 2000; ++block) {
        document += (block == 0 ? "Alpha     " : "") + std::string(200, 'A') + "\n";
        document += (block == 0 ? "Beta      " : "") + std::string(200, 'C') + "\n";
    }
    const std::size_t badLine = 3003;
    std::size_t at = 0;
    for (std::size_t line = 1; line < badLine; ++line)
        at = document.find('\n', at) + 1;
    document[at + 7] = '.';
    for (const char* end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(end)));
        std::string ended;
        for (char c : document)
            ended += c == '\n' ? std::string(end) : std::string(1, c);
        ReadResult fromFile = readDocument(ended);
        EXPECT_EQ(fromFile.messages, withUrl(atLine(badLine, unexpectedChar), fromFile.path));
        ReadResult fromPipe = readThroughPipe(ended);
        // With CR LF each of the 3002 earlier lines counts twice, which puts the bad line at 6004
        // + 1 = 6005.
        const std::size_t pipeLine = std::string(end) == "\r\n" ? 2 * badLine - 1 : badLine;
        EXPECT_EQ(fromPipe.messages, withUrl(atLine(pipeLine, unexpectedChar), fromPipe.path));
    }
}

TEST_F(PipeInput, HugeHeaderIsRefusedBeforeAllocating) {
    ReadResult result = readThroughPipe("100000 100000\nAlpha     ACGT\n");
    EXPECT_EQ(result.messages, withUrl(atLine(1, unexpectedEOF), result.path));
}

} // namespace
