/*
 * Checks how the rows of a NEXUS matrix become named sequences, and which messages with which line
 * number come out when they cannot. The table cases each hold a title, a document, the sequences
 * expected and the messages expected; a case that should read leaves the messages empty, one that
 * should fail leaves the sequences empty, and both go through expectReadingOf. The line numbers
 * count from the top of the built document, so a line added to its frame shifts them. The plain
 * tests further down take single lines, the byte store of one sequence and files written by other
 * programs.
 */
#include "NexusTestSupport.h"

#include "nexus/Matrix.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using namespace NexusTest;

// NTAX is the number of names the matrix must give and NCHAR the residues each row must end up
// with, so a body used with these two headers needs two names and rows of four or eight residues
// once blanks and digits are gone.
const std::string dna4 = "DIMENSIONS NTAX=2 NCHAR=4;";
const std::string dna8 = "DIMENSIONS NTAX=2 NCHAR=8;";
// Without INTERLEAVE the matrix is sequential: a line that follows an unfinished row goes on with
// that row and needs no name.
const std::string dnaFormat = "FORMAT DATATYPE=DNA;";
// Here each line carries its own name, and pieces under the same name are joined in the order in
// which they appear.
const std::string interleavedDna = "FORMAT DATATYPE=DNA INTERLEAVE;";
// Ends after the colon and the blank: the expected message has no number behind it, so the
// trailing blank must stay.
const std::string countMessage = "Error in MATRIX data: incorrect number of sequences: ";

// Holds no state. It is there so that the suites below can share one test body while each brings
// its own table; the suite prefix and the case title together make up the test's name, so titles
// must differ within a table and be valid as parts of an identifier.
class MatrixTest : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(MatrixTest, ReadsTheSequencesOrGivesTheChain) {
    expectReadingOf(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, MatrixTest,
    ::testing::Values(
        DocumentCase{"SequentialOneLineEach",
                     dataDocument(dna8, dnaFormat, "a ACGTACGT\nb TTTTCCCC\n;\n"),
                     {{"a", "ACGTACGT"}, {"b", "TTTTCCCC"}},
                     {}},
        DocumentCase{"SequentialWrapped",
                     dataDocument(dna8, dnaFormat, "a ACGT\nACGT\nb TTTT\n  CC CC\n;\n"),
                     {{"a", "ACGTACGT"}, {"b", "TTTTCCCC"}},
                     {}},
        DocumentCase{"InterleavedStitchedByName",
                     dataDocument(dna8, interleavedDna, "a ACGT\nb TTTT\n\n\nb CCCC\na ACGT\n;\n"),
                     {{"a", "ACGTACGT"}, {"b", "TTTTCCCC"}},
                     {}},
        // A bare a_b names "a b", not the quoted 'a_b' listed before it.
        DocumentCase{"InterleavedPassesTellSpellingsOfNamesApart",
                     dataDocument("DIMENSIONS NTAX=2 NCHAR=4;", interleavedDna,
                                  "'a_b' AC\na_b GG\n\na_b TT\n'a_b' CC\n;\n"),
                     {{"a_b", "ACCC"}, {"a b", "GGTT"}},
                     {}},
        DocumentCase{"InterleaveNoReadsAWrappedSequentialMatrix",
                     dataDocument(dna8, "FORMAT DATATYPE=DNA INTERLEAVE=NO;",
                                  "a ACGT\nACGT\nb TTTT\nCCCC\n;\n"),
                     {{"a", "ACGTACGT"}, {"b", "TTTTCCCC"}},
                     {}},
        // As seaview -convert and seqret -osformat2 nexusnon write a sequential matrix.
        DocumentCase{"NamesAloneOnTheirLines",
                     dataDocument("DIMENSIONS NTAX=3 NCHAR=8;", dnaFormat,
                                  "a\nACGT\nACGT\nb_c\nTTTTCCCC\n[3] 'd-e'\nAAAAAAAA\n;\n"),
                     {{"a", "ACGTACGT"}, {"b c", "TTTTCCCC"}, {"d-e", "AAAAAAAA"}},
                     {}},
        // What a name alone could be but residues are, too, stays residues: letters alone
        // in protein data, the format's own symbols, and a word that is not the whole line.
        DocumentCase{
            "ProteinLettersAfterANameAloneAreResidues",
            dataDocument(dna4, "FORMAT DATATYPE=PROTEIN;", "alpha\nbeta\ngamma\nMKVL\n;\n"),
            {{"alpha", "BETA"}, {"gamma", "MKVL"}},
            {}},
        DocumentCase{"DeclaredSymbolsAfterANameAloneAreResidues",
                     dataDocument(dna8, "FORMAT DATATYPE=DNA MISSING=0 GAP=e;",
                                  "a\nAC0E\nACGT\nb\nACGTACGT\n;\n"),
                     {{"a", "ACN-ACGT"}, {"b", "ACGTACGT"}},
                     {}},
        DocumentCase{"ResiduesWithBlanksAfterANameAloneAreResidues",
                     dataDocument(dna8, dnaFormat, "a\nAC GT_1\nACGT\nb\nACGTACGT\n;\n"),
                     {{"a", "ACGTACGT"}, {"b", "ACGTACGT"}},
                     {}},
        DocumentCase{"SemicolonAtTheEndOfTheLastNameLine",
                     dataDocument(dna4, dnaFormat, "a ACGT\nb AC-T;\n"),
                     {{"a", "ACGT"}, {"b", "AC-T"}},
                     {}},
        DocumentCase{"LinesAfterTheSemicolonUpToEndAreIgnored",
                     dataDocument(dna4, dnaFormat, "a ACGT\nb ACGT\n;\nx y z\n"),
                     {{"a", "ACGT"}, {"b", "ACGT"}},
                     {}},
        DocumentCase{
            "CommentsInsideAndAcrossRows",
            dataDocument(dna8, dnaFormat, "a AC[one]GT ACGT [across\nlines] \nb TTTTCCCC [x]\n;\n"),
            {{"a", "ACGTACGT"}, {"b", "TTTTCCCC"}},
            {}},
        // Lines are read where they lie in the file unless they hold a '['; those are read
        // again with their comments taken out.
        DocumentCase{
            "CommentsInContinuationLines",
            dataDocument(dna8, dnaFormat, "a ACGT\nAC[x]GT\nb TTTT\nCC[across\nlines]CC\n;\n"),
            {{"a", "ACGTACGT"}, {"b", "TTTTCCCC"}},
            {}},
        DocumentCase{"BracketInAQuotedNameOpensNoComment",
                     dataDocument(dna8, dnaFormat, "'a[1]' ACGTACGT\nb TTTT\nCCCC\n;\n"),
                     {{"a[1]", "ACGTACGT"}, {"b", "TTTTCCCC"}},
                     {}},
        DocumentCase{"CommentAfterTheSemicolonAcrossLines",
                     dataDocument(dna4, dnaFormat, "a ACGT\nb AC-T; [\nDIMENSIONS NTAX=0;\n]\n"),
                     {{"a", "ACGT"}, {"b", "AC-T"}},
                     {}},
        DocumentCase{"SemicolonOfAContinuationLineIsNotSeen",
                     dataDocument(dna8, dnaFormat, "a ACGT\nACGT\nb ACGT\nACGT;\n"),
                     {},
                     atLine(10, matrixChain({"Invalid line in MATRIX data: END"}))},
        DocumentCase{"EndOfInputBeforeTheSemicolon",
                     "#NEXUS\nBEGIN DATA;\n" + dna4 + "\n" + dnaFormat + "\nMATRIX\na ACGT\n",
                     {},
                     atLine(6, matrixChain({"Unexpected EOF while reading MATRIX"}))},
        DocumentCase{"EndOfInputInsideASequentialSequence",
                     "#NEXUS\nBEGIN DATA;\n" + dna8 + "\n" + dnaFormat + "\nMATRIX\na ACGT\n",
                     {},
                     atLine(6, matrixChain({"Unexpected EOF while reading MATRIX"}))}),
    [](const auto& info) { return std::string(info.param.title); });

// Characters that stand for no residue drop out and do not count towards NCHAR: a1c2-3t gives
// AC-T. A declared MISSING replaces '?', so with MISSING=0 the row mk?l0 loses its '?' and gives
// MKLX, while a declared GAP only joins '-'. A match symbol takes the first row's residue at the
// place reached by the residues kept so far: with ':' declared, :.:G: against ACGT drops the '.'
// and gives A, C, G, T. The long rows must read as short ones do; 20 residues are one step of
// sixteen and a tail of four.
INSTANTIATE_TEST_SUITE_P(
    NamesAndResidues, MatrixTest,
    ::testing::Values(
        DocumentCase{"UnderscoresReadAsBlanks",
                     dataDocument(dna4, dnaFormat, "Homo_sapiens ACGT\nPan__x ACGT\n;\n"),
                     {{"Homo sapiens", "ACGT"}, {"Pan  x", "ACGT"}},
                     {}},
        DocumentCase{"QuotedNamesKeepUnderscoresAndBlanks",
                     dataDocument(dna4, dnaFormat, "'my_seq one' ACGT\n'b\tc'\tACGT\n;\n"),
                     {{"my_seq one", "ACGT"}, {"b\tc", "ACGT"}},
                     {}},
        DocumentCase{"DoubledQuoteGivesOneQuote",
                     dataDocument(dna4, dnaFormat, "'O''Neil' ACGT\nd''Arc ACGT\n;\n"),
                     {{"O'Neil", "ACGT"}, {"d'Arc", "ACGT"}},
                     {}},
        DocumentCase{"LowerCaseDigitsAndStars",
                     dataDocument(dna4, dnaFormat, "a acgt12*\nb a1c2-3t\n;\n"),
                     {{"a", "ACGT"}, {"b", "AC-T"}},
                     {}},
        DocumentCase{"MissingIsNForNucleicAcids",
                     dataDocument(dna4, dnaFormat, "a AC?T\nb ????\n;\n"),
                     {{"a", "ACNT"}, {"b", "NNNN"}},
                     {}},
        DocumentCase{"MissingIsXForProtein",
                     dataDocument(dna4, "FORMAT MISSING=0;", "a MK0L\nb mk?l0\n;\n"),
                     {{"a", "MKXL"}, {"b", "MKLX"}},
                     {}},
        DocumentCase{"DeclaredGapAndDashAreBothGaps",
                     dataDocument(dna4, "FORMAT DATATYPE=DNA GAP=~;", "a AC~T\nb A-~T\n;\n"),
                     {{"a", "AC-T"}, {"b", "A--T"}},
                     {}},
        DocumentCase{"MatchingSymbolTakesTheFirstSequencesResidue",
                     dataDocument(dna4, dnaFormat, "a ACGT\nb T..A\n;\n"),
                     {{"a", "ACGT"}, {"b", "TCGA"}},
                     {}},
        DocumentCase{"FirstMatrixLineResolvesMatchesNotTheFirstName",
                     dataDocument(dna4, dnaFormat, "z ACGT\na .GG.\n;\n"),
                     {{"z", "ACGT"}, {"a", "AGGT"}},
                     {}},
        DocumentCase{"DeclaredMatchingSymbol",
                     dataDocument(dna4, "FORMAT DATATYPE=DNA MATCHING=:;", "a ACGT\nb :.:G:\n;\n"),
                     {{"a", "ACGT"}, {"b", "ACGT"}},
                     {}},
        // Rows long enough to be converted 16 bytes at a time, with and without symbols that
        // are letters.
        DocumentCase{"LongRowsOfMixedCase",
                     dataDocument("DIMENSIONS NTAX=2 NCHAR=40;", dnaFormat,
                                  "a acgtACGTacgtACGT-cgtacgtacgtac?tACGTacgt\n"
                                  "b ACGTACGTACGTACGTACGTACGTACGT1ACGTACGTACGT\n;\n"),
                     {{"a", "ACGTACGTACGTACGT-CGTACGTACGTACNTACGTACGT"},
                      {"b", "ACGTACGTACGTACGTACGTACGTACGTACGTACGTACGT"}},
                     {}},
        // Row ends shorter than sixteen bytes, all letters or not.
        DocumentCase{"LongRowsWithShortTails",
                     dataDocument("DIMENSIONS NTAX=2 NCHAR=20;", dnaFormat,
                                  "a acgtACGTacgtACGTacgt\n"
                                  "b ACGTACGTACGTACGTAC\nG1T\n;\n"),
                     {{"a", "ACGTACGTACGTACGTACGT"}, {"b", "ACGTACGTACGTACGTACGT"}},
                     {}},
        // A letter as the matching symbol, met where rows are converted 16 bytes at a time.
        DocumentCase{"MatchingSymbolGivenAsALetterInLongRows",
                     dataDocument("DIMENSIONS NTAX=2 NCHAR=18;", "FORMAT DATATYPE=DNA MATCHING=A;",
                                  "x CCCCGGGGTTTTCCCCGG\ny aaaaCCCCGGGGTTTTCC\n;\n"),
                     {{"x", "CCCCGGGGTTTTCCCCGG"}, {"y", "CCCCCCCCGGGGTTTTCC"}},
                     {}},
        // Symbols given as letters are stored upper-cased: only the upper-case letter is one.
        DocumentCase{"LongRowsWithLetterSymbols",
                     dataDocument("DIMENSIONS NTAX=2 NCHAR=40;",
                                  "FORMAT DATATYPE=DNA MISSING=n GAP=g MATCHING=m;",
                                  "a ACTTACTTACTTACTTACTTACTTACTTACTTACTTACTN\n"
                                  "b ACGTACGTACGTACGTACGTACGTACGTACGTACGTacgt\n;\n"),
                     {{"a", "ACTTACTTACTTACTTACTTACTTACTTACTTACTTACTN"},
                      {"b", "AC-TAC-TAC-TAC-TAC-TAC-TAC-TAC-TAC-TACGT"}},
                     {}}),
    [](const auto& info) { return std::string(info.param.title); });

INSTANTIATE_TEST_SUITE_P(
    Failures, MatrixTest,
    ::testing::Values(
        DocumentCase{"QuoteInsideAnUnquotedName",
                     dataDocument(dna4, dnaFormat, "ab'c ACGT\n;\n"),
                     {},
                     atLine(6, matrixChain({"Invalid name in line: ab'c ACGT",
                                            "Invalid line in MATRIX data: ab'c ACGT"}))},
        DocumentCase{"QuotedNameEndingTheLineOfAnInterleavedMatrix",
                     dataDocument(dna4, interleavedDna, "  'abc'  \n;\n"),
                     {},
                     atLine(6, matrixChain({"Invalid line in MATRIX data: 'abc'"}))},
        DocumentCase{"QuotedNameWithoutClosingQuote",
                     dataDocument(dna4, dnaFormat, "'abc ACGT\n;\n"),
                     {},
                     atLine(6, matrixChain({"Invalid line in MATRIX data: 'abc ACGT"}))},
        DocumentCase{"NameAloneInAnInterleavedMatrix",
                     dataDocument(dna4, interleavedDna, "alpha\nACGT\n;\n"),
                     {},
                     atLine(6, matrixChain({"Invalid line in MATRIX data: alpha"}))},
        DocumentCase{"NameAloneAheadOfTheSemicolon",
                     dataDocument(dna4, dnaFormat, "a ACGT\nalpha;\n"),
                     {},
                     atLine(7, matrixChain({"Invalid line in MATRIX data: alpha"}))},
        DocumentCase{"QuoteInsideAnUnquotedNameAlone",
                     dataDocument(dna4, dnaFormat, "al'pha\nACGT\n;\n"),
                     {},
                     atLine(6, matrixChain({"Invalid name in line: al'pha",
                                            "Invalid line in MATRIX data: al'pha"}))},
        // A line that can only be a name, right after a name alone, starts the next sequence
        // before the first has its residues: by its '_', quote or digit, or in nucleotide
        // data by a letter that is no nucleotide code.
        DocumentCase{
            "NameAloneFollowedByAnotherName",
            dataDocument(dna4, dnaFormat, "alpha\nbeta\nACGT\nbeta\nACGT\n;\n"),
            {},
            atLine(7, matrixChain({"Error in MATRIX data: sequence 'alpha' has 0 of 4 bases "
                                   "when 'beta' starts"}))},
        DocumentCase{"NameAloneFollowedByANumberedName",
                     dataDocument("DIMENSIONS NTAX=2 NCHAR=12;", "FORMAT DATATYPE=PROTEIN;",
                                  "A\nB2\nMKVLAGEMKVLA\nMKVLAGEMKVLA\n;\n"),
                     {},
                     atLine(7, matrixChain({"Error in MATRIX data: sequence 'A' has 0 of 12 bases "
                                            "when 'B2' starts"}))},
        DocumentCase{"NameAloneFollowedByAQuotedName",
                     dataDocument(dna8, dnaFormat, "a\n  'b c'  \nACGTACGT\nACGTACGT\n;\n"),
                     {},
                     atLine(7, matrixChain({"Error in MATRIX data: sequence 'a' has 0 of 8 bases "
                                            "when 'b c' starts"}))},
        DocumentCase{"NameAloneFollowedByANameLine",
                     dataDocument(dna8, dnaFormat, "a\nb_c ACGTACGT\nACGTACGT\n;\n"),
                     {},
                     atLine(7, matrixChain({"Error in MATRIX data: sequence 'a' has 0 of 8 bases "
                                            "when 'b c' starts"}))},
        DocumentCase{"UnclosedQuoteWhereResiduesShouldGoOn",
                     dataDocument(dna8, dnaFormat, "a\n'b c\nACGTACGT\n;\n"),
                     {},
                     atLine(7, matrixChain({"Invalid line in MATRIX data: 'b c"}))},
        DocumentCase{"QuoteInsideAWordWhereResiduesShouldGoOn",
                     dataDocument(dna8, dnaFormat, "a\nb'c\nACGTACGT\n;\n"),
                     {},
                     atLine(7, matrixChain({"Invalid name in line: b'c",
                                            "Invalid line in MATRIX data: b'c"}))},
        DocumentCase{
            "MatchingSymbolInTheFirstSequence",
            dataDocument(dna4, dnaFormat, "b A.GT\na ACGT\n;\n"),
            {},
            atLine(8,
                   matrixChain({"Error in MATRIX data: first sequence contains match symbol: b"}))},
        DocumentCase{"ThirdNameInAnInterleavedMatrix",
                     dataDocument(dna4, interleavedDna, "a AC\nb AC\nc GT\na GT\nb GT\n;\n"),
                     {},
                     atLine(11, matrixChain({countMessage}))},
        DocumentCase{"FewerNamesThanNtax",
                     dataDocument("DIMENSIONS NTAX=3 NCHAR=4;", dnaFormat, "a ACGT\nb ACGT\n;\n"),
                     {},
                     atLine(8, matrixChain({countMessage}))},
        DocumentCase{
            "SequenceOneResidueShort",
            dataDocument(dna4, interleavedDna, "a ACGT\nb ACG\n;\n"),
            {},
            atLine(8, matrixChain({"Error in MATRIX data: incorrect number of bases for b"}))},
        DocumentCase{
            "FirstNameInOrderIsReportedOfSeveralWrongLengths",
            dataDocument("DIMENSIONS NTAX=3 NCHAR=4;", interleavedDna,
                         "z ACG\nm ACGTA\na ACGT\n;\n"),
            {},
            atLine(9, matrixChain({"Error in MATRIX data: incorrect number of bases for m"}))},
        DocumentCase{"RepeatedNameWhileIndicesAreHandedOut",
                     dataDocument(dna4, interleavedDna, "a AC\na GT\nb ACGT\n;\n"),
                     {},
                     atLine(7, matrixChain({"Error in MATRIX data: repeated sequence name: a"}))},
        DocumentCase{"RepeatedNameInASequentialMatrix",
                     dataDocument(dna4, dnaFormat, "'x y' ACGT\nx_y ACGT\n;\n"),
                     {},
                     atLine(7, matrixChain({"Error in MATRIX data: repeated sequence name: x y"}))},
        DocumentCase{"HugeNtaxInATinyFile",
                     dataDocument("DIMENSIONS NTAX=2000000000 NCHAR=4;", dnaFormat, "a ACGT\n;\n"),
                     {},
                     atLine(7, matrixChain({countMessage}))}),
    [](const auto& info) { return std::string(info.param.title); });

// Two DATA blocks in one document: the names of the first stay in the name index.
// A row of length residues written in lines of width bytes, the letters in lower case, so
// that the reader's conversion shows: the line ends of the matrix and the row as read.
std::string wrappedRow(std::size_t length, std::size_t width, std::string& read) {
    // Nine characters with one '-', so a line of 60 or 61 holds at least one character that is not
    // a letter. Neither width is a multiple of nine, so successive lines start at different places
    // of the pattern, and a lost, doubled or swapped line shows in the result.
    static const std::string pattern = "acgt-tgca";
    std::string lines;
    // The caller's string is replaced, not added to.
    read.clear();
    for (std::size_t i = 0; i < length; ++i) {
        const char c = pattern[i % pattern.size()];
        lines += c;
        // A '-' has no upper case and is kept as it is; the sum holds for the letters of the
        // pattern, which lie in one run in ASCII.
        read += c == '-' ? c : static_cast<char>(c - 'a' + 'A');
        // The second test closes a last line that is not full, and the '||' gives one line end
        // where both hold. With length 5 and width 2 the lines are ac, gt and '-', each with its
        // line end, and read is ACGT-. The width must not be zero, as it divides.
        if ((i + 1) % width == 0 || i + 1 == length)
            lines += '\n';
    }
    return lines;
}

// Two rows each larger than the input's window, so that lines cross from one window into the
// next.
DocumentCase rowsPastTheWindow() {
    // Must stay equal to the NCHAR written out in the header below, or the case would fail on the
    // number of bases.
    const std::size_t length = 700000;
    std::string first;
    std::string second;
    // The calls also fill first and second, which the expected sequences below are made from, so
    // this statement has to come before the return. The row of a starts on the line after its name
    // and the row of b on the same line, and the differing widths put their line ends at different
    // places.
    std::string body =
        "a\n" + wrappedRow(length, 60, first) + "b " + wrappedRow(length, 61, second) + ";\n";
    return DocumentCase{"RowsPastTheInputWindow",
                        dataDocument("DIMENSIONS NTAX=2 NCHAR=700000;", dnaFormat, body),
                        {{"a", first}, {"b", second}},
                        {}};
}

// The lines after a name line of a sequential matrix: those of letters alone are converted
// where they lie, the others as every line is, each line end counted alike.
INSTANTIATE_TEST_SUITE_P(
    ContinuationLines, MatrixTest,
    ::testing::Values(
        DocumentCase{"EveryLineEnd",
                     dataDocument(dna8, dnaFormat, "a ACGT\r\nacgt\r\nb TT\r\nTT\rCC\rCC\r\n;\r\n"),
                     {{"a", "ACGTACGT"}, {"b", "TTTTCCCC"}},
                     {}},
        DocumentCase{"LettersBesideLinesOfOtherKinds",
                     dataDocument("DIMENSIONS NTAX=2 NCHAR=24;", dnaFormat,
                                  "a ACGT\nACGT\nAC GT\nAC[x]GT\n\nacgt\nAC-T\n"
                                  "b ACGTACGTACGTACGT\nAC?T\nac-t\n;\n"),
                     {{"a", "ACGTACGTACGTACGTACGTAC-T"}, {"b", "ACGTACGTACGTACGTACNTAC-T"}},
                     {}},
        DocumentCase{
            "LineLongerThanTheRowWants",
            dataDocument(dna8, dnaFormat, "a ACGT\nACGTA\nb ACGT\nACGT\n;\n"),
            {},
            atLine(10, matrixChain({"Error in MATRIX data: incorrect number of bases for a"}))},
        DocumentCase{"FailureCountsTheLinesBeforeIt",
                     dataDocument(dna8, dnaFormat, "a\rACGT\rAC\r\nGT\rb_c\r\nd_e\rACGTACGT\r;\r"),
                     {},
                     atLine(11, matrixChain({"Error in MATRIX data: sequence 'b c' has 0 of 8 "
                                             "bases when 'd e' starts"}))},
        rowsPastTheWindow()),
    [](const auto& info) { return std::string(info.param.title); });

std::string twoBlocks(const std::string& first, const std::string& second) {
    return "#NEXUS\nBEGIN DATA;\n" + first + "END;\nBEGIN DATA;\n" + second + "END;\n";
}

INSTANTIATE_TEST_SUITE_P(
    SeveralMatrices, MatrixTest,
    ::testing::Values(
        DocumentCase{"SameNamesReplaceTheResidues",
                     twoBlocks(dna4 + "\n" + dnaFormat + "\nMATRIX\na ACGT\nb ACGT\n;\n",
                               dna4 + "\n" + dnaFormat + "\nMATRIX\nb TTTT\na GGGG\n;\n"),
                     {{"b", "TTTT"}, {"a", "GGGG"}},
                     {}},
        DocumentCase{"OtherNamesFailTheCount",
                     twoBlocks(dna4 + "\n" + dnaFormat + "\nMATRIX\na ACGT\nb ACGT\n;\n",
                               dna4 + "\n" + dnaFormat + "\nMATRIX\nc TTTT\nd GGGG\n;\n"),
                     {},
                     atLine(16, matrixChain({countMessage}))},
        // The index of c from the first matrix lies past the one record of the second.
        DocumentCase{"NameFromAnEarlierMatrixFailsAtOnce",
                     twoBlocks("DIMENSIONS NTAX=3 NCHAR=4;\n" + interleavedDna +
                                   "\nMATRIX\na ACGT\nb ACGT\nc ACGT\n;\n",
                               "DIMENSIONS NTAX=1 NCHAR=4;\nMATRIX\nx AC\nc GT\nmore\n"),
                     {},
                     atLine(15, matrixChain({countMessage}))},
        DocumentCase{
            "ShortLaterMatrixKeepsEveryRecordInBounds",
            twoBlocks(dna4 + "\n" + dnaFormat + "\nMATRIX\na ACGT\nb ACGT\n;\n",
                      dna4 + "\n" + dnaFormat + "\nMATRIX\na TTTT\n;\n"),
            {},
            atLine(15, matrixChain({"Error in MATRIX data: incorrect number of bases for b"}))}),
    [](const auto& info) { return std::string(info.param.title); });

// The sequences of a FASTA file of one line each, with each '_' of a name as a blank.
Seqs fastaSequences(const std::string& text) {
    Seqs seqs;
    // getline takes away the '\n' and nothing else, so the file must have plain line feeds: a '\r'
    // would stay in the names and residues and make the comparison fail.
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Searching backwards from position 0 can match only at the start of the line, so a '>'
        // further on does not begin a record.
        if (line.rfind(">", 0) == 0) {
            std::string name = line.substr(1);
            std::replace(name.begin(), name.end(), '_', ' ');
            // The record starts without residues; the lines up to the next '>' are added to it.
            seqs.push_back({name, ""});
        } else if (!seqs.empty()) {
            // Lines ahead of the first '>' have no record to go to and are passed over; back() on
            // an empty list would be undefined.
            seqs.back().residues += line;
        }
    }
    return seqs;
}

// Wrapped rows, comments in and across them and a failure's line number under every line end.
TEST(MatrixLineEnds, WrappedRowsAndCommentsReadTheSameUnderEveryLineEnd) {
    const std::string body = "a ACGT\nAC[x]GT\nb TTTT\nCC[across\nlines]CC\n;\n";
    const std::string cut =
        "#NEXUS\nBEGIN DATA;\n" + dna8 + "\n" + dnaFormat + "\nMATRIX\na ACGT\nAC[x]GT\nb TT\nTT\n";
    for (const std::string lineEnd : {"\n", "\r\n", "\r"}) {
        // Printed in escaped form, since a bare line end would not show in the trace of a failure.
        SCOPED_TRACE(::testing::PrintToString(lineEnd));
        expectReadingOf(DocumentCase{"wrapped",
                                     withLineEnds(dataDocument(dna8, dnaFormat, body), lineEnd),
                                     {{"a", "ACGTACGT"}, {"b", "TTTTCCCC"}},
                                     {}});
        expectReadingOf(
            DocumentCase{"cut",
                         withLineEnds(cut, lineEnd),
                         {},
                         atLine(9, matrixChain({"Unexpected EOF while reading MATRIX"}))});
    }
}

TEST(MatrixLine, SplitsNameAndTheRestOfTheLine) {
    // Without a context there is nowhere for messages to go, but failed() still tells whether a
    // failure was recorded. It is declared ahead of the reader that is given it, so it is
    // destroyed after it.
    Zent::Nexus::Failures failures(nullptr);
    Zent::Nexus::MatrixReader matrix(failures);
    std::string name;
    std::string_view rest;
    // The name ends at the first white space and its '_' becomes a blank. The rest comes back
    // unconverted, with its inner blank and tab, as dropping them is left to the reading of
    // residues.
    EXPECT_TRUE(matrix.parseMatrixLine("a_b AC GT\tN", name, rest));
    EXPECT_EQ(name, "a b");
    EXPECT_EQ(rest, "AC GT\tN");
    // Inside quotes a doubled quote stands for one, while blanks and underscores belong to the
    // name. Both blanks after the closing quote are skipped.
    EXPECT_TRUE(matrix.parseMatrixLine("'it''s a_b'  x y", name, rest));
    EXPECT_EQ(name, "it's a_b");
    EXPECT_EQ(rest, "x y");
    // The name is set although the result is false, which is what lets a sequential matrix accept
    // a name alone on its line.
    EXPECT_FALSE(matrix.parseMatrixLine("onlyname", name, rest));
    EXPECT_EQ(name, "onlyname");
    // Tab, vertical tab and form feed are white space like the blank, so nothing is left after the
    // name here.
    EXPECT_FALSE(matrix.parseMatrixLine("name \t\v\f", name, rest));
    // A false result is no failure in itself: whether a name alone is an error depends on the
    // layout of the matrix, which this call does not judge.
    EXPECT_FALSE(failures.failed());
}

// Residues held in the object move with it; grown past its room or its reservation, a text
// keeps what it held.
TEST(MatrixRecords, ResidueTextsKeepTheirBytesThroughGrowthAndMoves) {
    std::vector<Zent::Nexus::ResidueText> texts;
    std::vector<std::string> expected;
    // Runs from an empty text over short ones and the neighbours 16 and 17 to one far larger, so
    // that a boundary between small and large storage is met from both sides.
    for (std::size_t size : {0, 3, 16, 17, 40, 1000}) {
        Zent::Nexus::ResidueText text;
        // Half of what will be written, so the texts outgrow their reservation on the way: the one
        // of 40 asks for 20 and then grows past it.
        text.reserve(size / 2);
        std::string bytes;
        for (std::size_t i = 0; i < size; ++i) {
            // The letters run from A to Z and begin again, so a byte that is lost or misplaced
            // during growth does not match. The pointer from extend is written through at once and
            // not kept over the next call.
            bytes += static_cast<char>('A' + i % 26);
            *text.extend(1) = bytes.back();
        }
        // As the vector grows, the texts already in it have to change place as well, so a text can
        // be moved more than once.
        texts.push_back(std::move(text));
        expected.push_back(bytes);
    }
    // Taking out the first element shifts the others down by assignment, so each text lands on one
    // that held another size. The same is done to expected to keep the indices in step.
    texts.erase(texts.begin());
    expected.erase(expected.begin());
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i].view(), expected[i]) << i;
    // The first text left is the one of three bytes, ABC, of which one byte stays.
    texts[0].truncate(1);
    EXPECT_EQ(texts[0].view(), "A");
    texts[1].release();
    EXPECT_EQ(texts[1].size(), 0u);
}

TEST(MatrixRecords, NcharChangedAfterTheMatrixDoesNotChangeTheSequences) {
    // The later TAXA block sets NCHAR to 100000 after rows of four residues were stored. The
    // sequences must go by the length of what was stored, not by the setting as it stands at the
    // end.
    Reading reading = readText(dataDocument(dna4, dnaFormat, "a ACGT\nb AC-T\n;\n") +
                               "BEGIN TAXA;\nDIMENSIONS NTAX=2 NCHAR=100000;\nEND;\n");
    EXPECT_TRUE(reading.ok);
    EXPECT_EQ(reading.sequences(), (Seqs{{"a", "ACGT"}, {"b", "AC-T"}}));
}

TEST(MatrixRecords, NameIsTakenUpToItsFirstNulByte) {
    // The length is passed because a string made from the literal alone would stop at the NUL byte
    // and lose the rows behind it.
    Reading reading =
        readText(dataDocument(dna4, dnaFormat, std::string("ab\0cd ACGT\nb AC-T\n;\n", 21)));
    EXPECT_TRUE(reading.ok);
    // The word ab, NUL, cd still counts as one word when the line is split: cd is missing from the
    // name but does not turn up among the residues.
    EXPECT_EQ(reading.sequences(), (Seqs{{"ab", "ACGT"}, {"b", "AC-T"}}));
}

// seaview and seqret's nexusnon write each name alone on its line in a sequential matrix
// (tests/nexus/data/README.md): the names and residues of the sequences they were written
// from, each '_' of a name read as a blank.
TEST(MatrixPeers, NamesAloneOnTheirLinesReadAsThePeersWroteThem) {
    const std::string data = ZentTest::sourceDir() + "/tests/nexus/data/";
    const Seqs expected = fastaSequences(ZentTest::readFile(data + "zent_lone_names.fa"));
    // Without this check an empty or wrongly split FASTA file would give a list that proves
    // nothing about the readings below.
    ASSERT_EQ(expected.size(), 3u);
    for (const char* file : {"seaview.nex", "seqret_nexusnon.nex"}) {
        Reading reading = readPath(data + file);
        // Stops the test here, so that the sequences of a failed reading are not asked for.
        ASSERT_TRUE(reading.ok) << file;
        EXPECT_EQ(reading.sequences(), expected) << file;
    }
}

} // namespace
