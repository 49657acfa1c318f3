// The sequence-archive library's MSF reading: layouts of the tools of the field, check
// value and length verification, sequence kinds, and its errors.
#include "MsfTestSupport.h"

#include "ZentSal/SeqArchive.h"
#include "io/InputFile.h"
#include "io/LineReader.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using MsfTest::Kind;
using MsfTest::Seq;

// Goes through a real file, since the archive opens a path. The records are read out before dir
// goes out of scope.
std::vector<Seq> readText(const std::string& text) {
    ZentTest::TempDir dir;
    return MsfTest::readArchive(dir.write("in.msf", text));
}

struct LayoutCase {
    const char* what;
    std::string text;
    std::vector<Seq> expected;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.what;
}

class Layouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layouts, ReadAsTheToolsMeanThem) {
    EXPECT_EQ(readText(GetParam().text), GetParam().expected);
}

// A layout with a further word after each name and without position lines. The name ends at the
// first blank after it, so "p1 oo" is "p1". Both '.' and '~' are gaps. The total is (5621 + 5691)
// % 10000 = 1312.
const std::string gcgText = "PileUp\n"
                            "\n"
                            "   MSF:  12  Type: P    Check:  1312   .. \n"
                            "\n"
                            " Name: p1 oo  Len:  12  Check:  5621  Weight:  1.0\n"
                            " Name: p2 oo  Len:  12  Check:  5691  Weight:  1.0\n"
                            "\n"
                            "//\n"
                            "\n"
                            "\n"
                            "\n"
                            "p1      MKVL.AAWWE \n"
                            "p2      MKV~~AAWWE \n"
                            "\n"
                            "\n"
                            "p1      DF \n"
                            "p2      .. \n"
                            "\n";
const std::vector<Seq> gcgSeqs = {{"p1", "MKVL-AAWWEDF", Kind::Protein},
                                  {"p2", "MKV--AAWWE--", Kind::Protein}};

// Replaces each line feed by the given line end, so one text serves all three conventions and has
// to read the same in each.
std::string withLineEnds(std::string text, const std::string& end) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += end;
        else
            out += c;
    }
    return out;
}

// Check values are worked over the text as written: "ACGT" is 65 + 2 * 67 + 3 * 71 + 4 * 84 = 748,
// "AC.T" with a dot worth 46 is 673, and the total is 1421. "MK-V-" states 485, the value of "MKV"
// alone, and is taken too. Where the type letter is missing or says only nucleic, the letters of
// each row decide, so "ACGTU" is DNA and "ACG.U" RNA in one file. Padding needs a row that fills
// the stated columns: "AC.T" becomes "AC-T--" beside "ACGTGG", but stays at four when no row
// reaches six.
INSTANTIATE_TEST_SUITE_P(
    Msf, Layouts,
    ::testing::Values(
        LayoutCase{"gcgWithoutPositionLines", gcgText, gcgSeqs},
        LayoutCase{"crLf", withLineEnds(gcgText, "\r\n"), gcgSeqs},
        LayoutCase{"oldMacCr", withLineEnds(gcgText, "\r"), gcgSeqs},
        LayoutCase{"lowerCaseUngroupedWithPositionLines",
                   "!!NA_MULTIPLE_ALIGNMENT 1.0\n\n"
                   "  x.msf MSF: 11 Type: N 05/03/24 CompCheck: 8426 ..\n\n"
                   "  Name: n1 Len: 11  Check: 4373 Weight: 1.00\n"
                   "  Name: n2 Len: 11  Check: 4053 Weight: 1.00\n\n//\n\n"
                   "           1      8\n"
                   "n1         acgtaacc\n"
                   "n2         acg.aac.\n\n"
                   "           9 11\n"
                   "n1         .gg\n"
                   "n2         .gg\n",
                   {{"n1", "acgtaacc-gg", Kind::DNA}, {"n2", "acg-aac--gg", Kind::DNA}}},
        LayoutCase{"blocksWithoutBlankLines",
                   "MSF: 6 Type: N Check: 2983 ..\n"
                   " Name: a Len: 6 Check: 1529\n Name: b Len: 6 Check: 1454\n//\n"
                   "a ACGT\nb AC.T\n 5 6\na GG\nb GG\n",
                   {{"a", "ACGTGG", Kind::DNA}, {"b", "AC-TGG", Kind::DNA}}},
        LayoutCase{"tabsAndGroupsAnywhere",
                   "MSF: 6 Type: N Check: 2983 ..\n"
                   " Name:\ta\tLen:\t6\tCheck:\t1529\n Name: b Len: 6 Check: 1454\n//\n"
                   "a\tA CG\tTG G\nb\tAC . TGG\n",
                   {{"a", "ACGTGG", Kind::DNA}, {"b", "AC-TGG", Kind::DNA}}},
        // BioPerl states check values over the residues without their gaps.
        LayoutCase{"checkValueWithoutGaps",
                   "MSF: 5 Type: P Check: 00 ..\n"
                   " Name: a/1-3 Len: 5 Check: 485 Weight: 1.00\n"
                   " Name: b/1-3 Len: 5 Check: 485 Weight: 1.00\n//\n\n"
                   "  1 5\na/1-3  MK-V-\nb/1-3  M--KV\n",
                   {{"a/1-3", "MK-V-", Kind::Protein}, {"b/1-3", "M--KV", Kind::Protein}}},
        LayoutCase{"noTypeLetterBasesMakeRna",
                   "MSF: 4 Check: 1462 ..\n Name: r1 Len: 4 Check: 752\n"
                   " Name: r2 Len: 4 Check: 710\n//\nr1 ACGU\nr2 A.GU\n",
                   {{"r1", "ACGU", Kind::RNA}, {"r2", "A-GU", Kind::RNA}}},
        LayoutCase{"noTypeLetterOtherLettersMakeProtein",
                   "MSF: 4 Check: 1458 ..\n Name: p1 Len: 4 Check: 789\n"
                   " Name: p2 Len: 4 Check: 669\n//\np1 MKVL\np2 MK.L\n",
                   {{"p1", "MKVL", Kind::Protein}, {"p2", "MK-L", Kind::Protein}}},
        // Some tools follow a right format line with a wrong letter: the residues decide.
        LayoutCase{"formatLineAndLetterDisagree",
                   "!!NA_MULTIPLE_ALIGNMENT 1.0\n MSF: 4  Type: P  Check: 1421 ..\n\n"
                   " Name: d1 Len: 4 Check: 748\n Name: d2 Len: 4 Check: 673\n//\n"
                   "d1 ACGT\nd2 AC.T\n",
                   {{"d1", "ACGT", Kind::DNA}, {"d2", "AC-T", Kind::DNA}}},
        LayoutCase{"typeLetterOverResidues",
                   "MSF: 4 Type: P Check: 1421 ..\n"
                   " Name: d1 Len: 4 Check: 748\n Name: d2 Len: 4 Check: 673\n//\n"
                   "d1 ACGT\nd2 AC.T\n",
                   {{"d1", "ACGT", Kind::Protein}, {"d2", "AC-T", Kind::Protein}}},
        LayoutCase{"tAndUMakeDna",
                   "MSF: 5 Type: N Check: 2194 ..\n"
                   " Name: m1 Len: 5 Check: 1173\n Name: m2 Len: 5 Check: 1021\n//\n"
                   "m1 ACGTU\nm2 ACG.U\n",
                   {{"m1", "ACGTU", Kind::DNA}, {"m2", "ACG-U", Kind::RNA}}},
        // A line of digits is a position line unless it is the expected name alone.
        LayoutCase{"namesOfDigits",
                   "MSF: 4 Type: N Check: 1421 ..\n"
                   " Name: 1 Len: 4 Check: 748\n Name: 22 Len: 4 Check: 673\n//\n\n"
                   "   1  4\n1  ACGT\n22 AC.T\n",
                   {{"1", "ACGT", Kind::DNA}, {"22", "AC-T", Kind::DNA}}},
        LayoutCase{"residueLinesInAnyOrder",
                   "MSF: 8 Type: N Check: 5113 ..\n"
                   " Name: a Len: 8 Check: 2644\n Name: b Len: 8 Check: 2469\n//\n"
                   "b ACGT\na ACGT\n\na ACGT\nb AC.T\n",
                   {{"a", "ACGTACGT", Kind::DNA}, {"b", "ACGTAC-T", Kind::DNA}}},
        LayoutCase{"sameNameTwiceTakenInOrder",
                   "MSF: 3 Type: P Check: 850 ..\n"
                   " Name: x Len: 3 Check: 485\n Name: x Len: 3 Check: 365\n//\n"
                   "x MKV\nx MK.\n",
                   {{"x", "MKV", Kind::Protein}, {"x", "MK-", Kind::Protein}}},
        LayoutCase{"negativeCheckValue",
                   "MSF: 2 Type: P Check: -69 ..\n Name: hi Len: 2 Check: -69\n//\n"
                   "hi \xE9\xE9\n",
                   {{"hi", "\xE9\xE9", Kind::Protein}}},
        LayoutCase{"otherLinesAmongTheNameLines",
                   "MSF: 3 Type: P Check: 485 ..\n a remark\n Name: x Len: 3 Check: 485\n"
                   "\n//\nx MKV\n",
                   {{"x", "MKV", Kind::Protein}}},
        // "Len: 4" under "MSF: 6": the row ends early and is the alignment's with gaps.
        LayoutCase{"rowShorterThanTheAlignmentByItsLen",
                   "MSF: 6 Type: N Check: 2202 ..\n"
                   " Name: a Len: 6 Check: 1529\n Name: b Len: 4 Check: 673\n//\n"
                   "a ACGTGG\nb AC.T\n",
                   {{"a", "ACGTGG", Kind::DNA}, {"b", "AC-T--", Kind::DNA}}},
        // Without a row that fills the stated columns nothing is padded.
        LayoutCase{"noRowFillsTheStatedColumns",
                   "MSF: 6 Type: N Check: 1421 ..\n"
                   " Name: d1 Len: 4 Check: 748\n Name: d2 Len: 4 Check: 673\n//\n"
                   "d1 ACGT\nd2 AC.T\n",
                   {{"d1", "ACGT", Kind::DNA}, {"d2", "AC-T", Kind::DNA}}},
        LayoutCase{"lastLineWithoutLineEnd",
                   "MSF: 3 Type: P Check: 485 ..\n Name: x Len: 3 Check: 485\n//\nx MKV",
                   {{"x", "MKV", Kind::Protein}}}),
    [](const auto& info) { return std::string(info.param.what); });

struct ErrorCase {
    const char* what;
    std::string text;
    // Follows the path and ": ".
    std::string message;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.what;
}

class Errors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(Errors, ThrowWithAMessageNamingTheFile) {
    ZentTest::TempDir dir;
    std::string path = dir.write("bad.msf", GetParam().text);
    try {
        // The constructor already reads and verifies the rows, so a bad file fails here and not at
        // the first record taken. FAIL returns from the test when nothing is thrown.
        Sal::ISeqArchive archive(path, Sal::SALSource::QUERY, "");
        FAIL() << "opened";
    } catch (const Sal::ArchiveError& error) {
        EXPECT_EQ(error.what(), path + ": " + GetParam().message);
    }
}

const std::string header = "MSF: 4 Type: N Check: 1421 ..\n";

// The archive is the host's and keeps a line reader of its own; it ends lines as the
// plug-in's readers do (CR LF, a lone CR or a lone LF: one line end each), so the line a
// failure names is the line the plug-in's line reader counts, whatever mix of line ends.
TEST(SeqArchiveLineEnds, FailureLinesCountAsTheLineReaderCounts) {
    // The last two are not line ends of one piece: "\n\r" and "\r\r\n" each end two lines, so they
    // add empty lines to the text.
    const char* const ends[] = {"\r\n", "\r", "\n", "\n\r", "\r\r\n"};
    for (std::size_t first = 0; first < std::size(ends); ++first) {
        std::string text;
        const char* lines[] = {"text ahead",
                               "",
                               "MSF: 4 Type: N Check: 748 ..",
                               "",
                               " Name: a Len: 4 Check: 748",
                               "//",
                               "",
                               "a ACGT",
                               "zz ACGT"};
        for (std::size_t i = 0; i < std::size(lines); ++i)
            text += std::string(lines[i]) + ends[(first + i) % std::size(ends)];
        Zent::InputFile in;
        in.openBytes(text);
        Zent::LineReader reader(in, Zent::LineEnds::pairOrSingle);
        std::string_view line;
        // Stops with the "zz" line as the last one read, so lineNumber then gives the number the
        // archive has to name.
        while (reader.next(line) && line.substr(0, 2) != "zz") {
        }
        ZentTest::TempDir dir;
        const std::string path = dir.write("ends.msf", text);
        try {
            Sal::ISeqArchive archive(path, Sal::SALSource::QUERY, "");
            FAIL() << "opened";
        } catch (const Sal::ArchiveError& error) {
            EXPECT_EQ(error.what(), path + ": line " + std::to_string(reader.lineNumber()) +
                                        ": sequence \"zz\" is not named in the header")
                << first;
        }
    }
}

// 656 lines of text ahead of the header, CR LF line ends, the CR of the last one the final
// byte of the first 64 KiB: the pair still ends one line, so "//" is line 658.
std::string crLfAcrossTheFirstBlock() {
    std::string text;
    for (int i = 0; i < 655; ++i)
        text += std::string(98, 'x') + "\r\n";
    text += std::string(35, 'y') + "\r\n";
    return text + "MSF: 4 Type: N Check: 1421 ..\r\n//\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    Msf, Errors,
    ::testing::Values(
        // A failure at the end of the file names its last line.
        ErrorCase{"emptyFile", "",
                  "line 1: not an MSF file (no header line holding \"MSF:\" and \"..\")"},
        ErrorCase{"fasta", ">a\nACGT\n",
                  "line 2: not an MSF file (no header line holding \"MSF:\" and \"..\")"},
        ErrorCase{"msfWithoutDots", "MSF: 4 Type: N Check: 1421\n Name: a Len: 4 Check: 748\n",
                  "line 2: not an MSF file (no header line holding \"MSF:\" and \"..\")"},
        ErrorCase{"noSeparator", header + " Name: a Len: 4 Check: 748\n",
                  "line 2: no \"//\" line after the header"},
        ErrorCase{"noNameLines", header + "\n//\na ACGT\n",
                  "line 3: no \"Name:\" line before \"//\""},
        ErrorCase{"crLfAcrossABlockEnd", crLfAcrossTheFirstBlock(),
                  "line 658: no \"Name:\" line before \"//\""},
        ErrorCase{"nameLineWithoutName", header + " Name:  Len: 4 Check: 748\n//\n",
                  "line 2: \"Name:\" line without a name"},
        ErrorCase{"noLen", header + " Name: a Check: 748\n//\n",
                  "line 2: no Len: for sequence \"a\""},
        ErrorCase{"noNumberAfterLen", header + " Name: a Len: x Check: 748\n//\n",
                  "line 2: no number after Len: for sequence \"a\""},
        ErrorCase{"noCheck", header + " Name: a Len: 4\n//\n",
                  "line 2: no Check: for sequence \"a\""},
        ErrorCase{"unknownName", header + " Name: a Len: 4 Check: 748\n//\na ACGT\nb ACGT\n",
                  "line 5: sequence \"b\" is not named in the header"},
        ErrorCase{"tooFewResidues", header + " Name: a Len: 5 Check: 748\n//\na ACGT\n",
                  "sequence \"a\" (line 2): Len: 5 in the header, 4 residues in the blocks"},
        ErrorCase{"tooManyResidues", header + " Name: a Len: 4 Check: 748\n//\na ACGT\n\na A\n",
                  "sequence \"a\" (line 2): Len: 4 in the header, 5 residues in the blocks"},
        ErrorCase{"noResidues",
                  header + " Name: a Len: 4 Check: 748\n Name: b Len: 4 Check: 748\n//\na ACGT\n",
                  "sequence \"b\" (line 3): Len: 4 in the header, 0 residues in the blocks"},
        ErrorCase{"wrongCheck", header + " Name: a Len: 4 Check: 749\n//\na ACGT\n",
                  "sequence \"a\" (line 2): Check: 749 in the header, the residues give 748"},
        // A short row still has to hold what its own Len: states.
        ErrorCase{"shortRowContradictingItsLen",
                  "MSF: 6 Type: N Check: 2202 ..\n"
                  " Name: a Len: 6 Check: 1529\n Name: b Len: 3 Check: 673\n//\n"
                  "a ACGTGG\nb AC.T\n",
                  "sequence \"b\" (line 3): Len: 3 in the header, 4 residues in the blocks"},
        ErrorCase{"shortRowLongerThanTheAlignment",
                  "MSF: 4 Type: N Check: 2201 ..\n"
                  " Name: a Len: 4 Check: 748\n Name: b Len: 6 Check: 1529\n//\n"
                  "a ACGT\nb ACGTGG\n",
                  "sequence \"b\" (line 3): 6 residues, the first sequence 4"},
        ErrorCase{"binaryAheadOfTheHeader", std::string("MSF\0: 4 ..\n", 12),
                  "line 1: a NUL byte ahead of the header line"},
        ErrorCase{"binaryAmongTheNameLines",
                  header + " Name: a Len: 4 Check: 748\n" + std::string("\0\n", 2) + "//\n",
                  "line 3: a NUL byte among the \"Name:\" lines"},
        // '.' and '~' count as themselves: a tool that changes one into the other must
        // change the check value too.
        ErrorCase{"gapCharacterCounts", header + " Name: a Len: 4 Check: 673\n//\na AC~T\n",
                  "sequence \"a\" (line 2): Check: 673 in the header, the residues give 913"}),
    [](const auto& info) { return std::string(info.param.what); });

// Every printable byte in both cases (and a few above 127), in groups of any width between blanks
// and tabs, on lines of any length: read residues and check values against the definition.
TEST(SeqArchive, LongRowsInGroupsOfAnyWidth) {
    auto definition = [](const std::string& text) {
        long sum = 0;
        int weight = 1;
        for (char c : text) {
            // A byte above 127 counts as its negative signed value. The others go through unsigned
            // char, since toupper takes no negative values but EOF.
            int value = c < 0 ? c : std::toupper(static_cast<unsigned char>(c));
            sum = (sum + weight * value) % 10000;
            weight = weight == 57 ? 1 : weight + 1;
        }
        return sum;
    };
    // A fixed start value gives the same text on each run, so a failure can be repeated. The low
    // bits of such a generator repeat after few steps, so the lowest eight are dropped; the result
    // lies in 0 to below - 1.
    std::uint32_t state = 7;
    auto next = [&state](std::uint32_t below) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % below;
    };
    const std::size_t columns = 20011;
    std::vector<std::string> rows(3);
    // '!' plus 0 to 93 gives '!' to '~': no blank, which would read as a separator, but gap
    // characters, digits and punctuation among the letters.
    for (std::string& row : rows)
        for (std::size_t i = 0; i < columns; ++i)
            row += static_cast<char>('!' + next(94));
    // Bytes above 127 count negatively, and the remainder then follows every character.
    for (std::size_t i = 0; i < columns; i += 997)
        rows[2][i] = '\xE9';
    // The total is written as 0 without being worked out from the rows; the read has to succeed
    // all the same.
    std::string text = "MSF: " + std::to_string(columns) + " Type: P Check: 0 ..\n";
    for (std::size_t r = 0; r < rows.size(); ++r)
        text += " Name: r" + std::to_string(r) + " Len: " + std::to_string(columns) +
                " Check: " + std::to_string(definition(rows[r])) + "\n";
    text += "//\n";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Writes one row out completely before the next begins, in lines of 40 to 129 columns, the
        // last one maybe shorter, and groups of 1 to 23. at moves only in the inner loop and a
        // group never passes end, so each line stops exactly at end and the last one at the final
        // column.
        for (std::size_t at = 0; at < columns;) {
            text += "r" + std::to_string(r);
            for (std::size_t end = std::min(columns, at + 40 + next(90)); at < end;) {
                std::size_t group = std::min<std::size_t>(end - at, 1 + next(23));
                // About a quarter of the separators are tabs, a quarter two blanks and the rest
                // one blank. The first on a line also parts the name from the residues.
                text += next(4) == 0 ? "\t" : next(3) == 0 ? "  " : " ";
                text += rows[r].substr(at, group);
                at += group;
            }
            text += "\n";
        }
    }
    std::vector<Seq> expected;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Gaps are the only change the reader may make: '.' and '~' become '-', while case and
        // other characters stay.
        std::string residues = rows[r];
        std::replace_if(
            residues.begin(), residues.end(), [](char c) { return c == '.' || c == '~'; }, '-');
        expected.push_back({"r" + std::to_string(r), residues, Kind::Protein});
    }
    EXPECT_EQ(readText(text), expected);
}

// A row of "Len: 0" beside one of 2000 columns takes 2000 gaps for a line of some 40 bytes:
// where the gaps would outnumber the file's bytes, the file is refused before they are made.
// A name may hold a NUL byte, which the "Name:" line and the residue lines carry alike.
TEST(SeqArchive, NameWithANulByte) {
    // The length is given because the literal alone would end at the NUL. Within a name the byte
    // is part of the text, unlike the line holding nothing but a NUL in "binaryAmongTheNameLines",
    // which is refused.
    const std::string name("a\0b", 3);
    EXPECT_EQ(readText("MSF: 4 Type: N Check: 748 ..\n Name: " + name + " Len: 4 Check: 748\n//\n" +
                       name + " ACGT\n"),
              (std::vector<Seq>{{name, "ACGT", Kind::DNA}}));
}

// Three rows without residues beside one of 2000 columns would need 3 * 2000 = 6000 gaps, against
// a file of 2148 bytes. The limit keeps the memory for padding in proportion to the input, however
// many "Len: 0" lines a file holds.
TEST(SeqArchive, PaddingBeyondTheFileSizeIsRefused) {
    std::string text = "MSF: 2000 Type: P Check: 0 ..\n Name: long Len: 2000 Check: 0\n";
    for (int i = 0; i < 3; ++i)
        text += " Name: e" + std::to_string(i) + " Len: 0 Check: 0\n";
    text += "//\nlong " + std::string(2000, '\xE0') + "\n";
    ZentTest::TempDir dir;
    std::string path = dir.write("pads.msf", text);
    try {
        Sal::ISeqArchive archive(path, Sal::SALSource::QUERY, "");
        FAIL() << "opened";
    } catch (const Sal::ArchiveError& error) {
        EXPECT_EQ(error.what(), path + ": 6000 gaps would fill the sequences shorter than MSF: " +
                                    "2000, more than the file's " + std::to_string(text.size()) +
                                    " bytes");
    }
}

// The shape of the IMGT/HLA alignments (data/make_imgt_short_rows.py), read as Biopython
// reads it: the short rows padded with gaps to the alignment's length.
TEST(SeqArchive, ImgtShortRowsArePaddedWithGaps) {
    // Each row comes out 60 columns long; the second ends in 5 gaps and the third in 8.
    std::vector<Seq> expected = {
        {"zA*01:01", "ACGTTGCAATGGCCTAGGATCCATGAAC-GTTAGCATGCAATCGGATCCAGTACGTTAGC", Kind::DNA},
        {"zA*01:02", "ACGTTGCAATGGCCTAGGATCCATGAACTGTTAGCAT--AATCGGATCCAGTACG-----", Kind::DNA},
        {"zA*02:01", "ACGATGCAATGGC-TAGGATCCATGAACTGTTAGCATGCAATCGGATCCAGT--------", Kind::DNA}};
    EXPECT_EQ(MsfTest::readArchive(MsfTest::dataFile("imgt_short_rows.msf")), expected);
}

// Gives the message of a failed opening, or "opened", which matches no expected message, so a test
// fails by its comparison and needs no try block of its own. The text is returned as a string of
// its own because the exception ends with its handler.
std::string openingFailure(const std::string& path) {
    try {
        Sal::ISeqArchive archive(path, Sal::SALSource::QUERY, "");
    } catch (const Sal::ArchiveError& error) {
        return error.what();
    }
    return "opened";
}

// A device states no size: its line grows to the cap and no further.
TEST(SeqArchive, EndlessLineOfADeviceEndsAtTheCap) {
    // 268435456 is 2^28, or 256 MiB. The device gives nothing but NUL bytes, yet the message is
    // about the length, as no line end ever comes to complete a line.
    EXPECT_EQ(openingFailure("/dev/zero"),
              "/dev/zero: line 1: longer than 268435456 bytes without a line end");
}

// Writes count bytes of the pattern to a FIFO while the archive reads it; the archive may
// stop reading first.
class FifoFeed {
public:
    // The FIFO is made in the constructor, so it exists before the test opens it, and is filled on
    // a thread of its own, as writer and reader wait for each other.
    FifoFeed(const std::string& path, std::function<void(char*, std::size_t)> source,
             std::size_t count)
        : path(path) {
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
        // [=] copies the constructor's parameters, which hide the member of the same name, so the
        // thread does not use the object itself.
        writer = std::thread([=] {
            // Blocks until the archive opens the other end. On the constructor's own thread it
            // would never return.
            int fd = ::open(path.c_str(), O_WRONLY);
            std::vector<char> chunk(1 << 16);
            for (std::size_t sent = 0; fd >= 0 && sent < count; sent += chunk.size()) {
                source(chunk.data(), chunk.size());
                // Once the reader has closed its end, write gives -1 and the loop ends. This needs
                // SIGPIPE to be ignored, which the tests see to beforehand; by default the signal
                // would end the whole process.
                if (::write(fd, chunk.data(), chunk.size()) < 0)
                    break;
            }
            if (fd >= 0)
                ::close(fd);
        });
    }
    // Waits for the thread, so the object may be destroyed only after the FIFO has been opened for
    // reading and closed again; if nobody opened it, the join would hang. The tests declare feed
    // after dir, so the thread is done before the directory object goes out of scope.
    ~FifoFeed() { writer.join(); }

private:
    std::string path;
    std::thread writer;
};

TEST(SeqArchive, EndlessLineOfAPipeEndsAtTheCap) {
    std::signal(SIGPIPE, SIG_IGN);
    ZentTest::TempDir dir;
    std::string path = dir.file("pipe.msf");
    // Offers 1 GiB, four times the cap, so the reader has to give up long before the data ends.
    FifoFeed feed(
        path, [](char* to, std::size_t count) { std::memset(to, 'A', count); },
        std::size_t(1) << 30);
    EXPECT_EQ(openingFailure(path),
              path + ": line 1: longer than 268435456 bytes without a line end");
}

// Random bytes hold a NUL within a few lines: refused there, not searched to their end.
TEST(SeqArchive, RandomBytesThroughAPipeAreRefusedAtOnce) {
    std::signal(SIGPIPE, SIG_IGN);
    ZentTest::TempDir dir;
    std::string path = dir.file("pipe.msf");
    // The fixed seed gives the same bytes on each run. The generator is captured by reference and
    // used on the feed's thread only; it is declared ahead of feed and so outlives that thread.
    std::mt19937 random(13);
    FifoFeed feed(
        path,
        [&random](char* to, std::size_t count) {
            for (std::size_t i = 0; i < count; ++i)
                to[i] = static_cast<char>(random());
        },
        std::size_t(1) << 30);
    // The line number is left open: about one byte in 256 is NUL, and how many line ends come
    // before the first one depends on the bytes drawn.
    EXPECT_THAT(
        openingFailure(path),
        ::testing::MatchesRegex(path + ": line [0-9]+: a NUL byte ahead of the header line"));
}

// This message has no "path: " in front and no line number, as nothing has been read yet.
TEST(SeqArchive, FileThatCannotBeOpened) {
    ZentTest::TempDir dir;
    std::string path = dir.file("missing.msf");
    try {
        Sal::ISeqArchive archive(path, Sal::SALSource::QUERY, "");
        FAIL() << "opened";
    } catch (const Sal::ArchiveError& error) {
        EXPECT_EQ(error.what(), "Cannot open the sequence archive " + path);
    }
}

// On Linux a directory can be opened for reading and fails only at the first read, so opening
// alone does not tell it from a file. The message has to be the same as for a missing file.
TEST(SeqArchive, DirectoryCannotBeOpened) {
    ZentTest::TempDir dir;
    try {
        Sal::ISeqArchive archive(dir.path(), Sal::SALSource::QUERY, "");
        FAIL() << "opened";
    } catch (const Sal::ArchiveError& error) {
        EXPECT_EQ(error.what(), "Cannot open the sequence archive " + dir.path());
    }
}

// createSequence takes the next record, and atEnd turns true as soon as the last one is handed
// out, not at a failed further try. That further try throws and leaves the archive at its end.
TEST(SeqArchive, HandsOutRecordsUntilItsEndThenThrows) {
    ZentTest::TempDir dir;
    std::string path = dir.write("two.msf", gcgText);
    Sal::ISeqArchive archive(path, Sal::SALSource::QUERY, "");
    EXPECT_EQ(archive.archiveName(), "two.msf");
    EXPECT_FALSE(archive.atEnd());
    EXPECT_EQ(Sal::createSequence(archive)->getName(), "p1");
    EXPECT_FALSE(archive.atEnd());
    EXPECT_EQ(Sal::createSequence(archive)->getName(), "p2");
    EXPECT_TRUE(archive.atEnd());
    try {
        Sal::createSequence(archive);
        FAIL() << "no exception past the end";
    } catch (const Sal::ArchiveError& error) {
        EXPECT_EQ(error.what(), path + ": no sequence left in the archive");
    }
    EXPECT_TRUE(archive.atEnd());
}

TEST(SeqArchive, NameIsTheFileNameWithoutDirectories) {
    ZentTest::TempDir dir;
    std::string path = dir.write("set.MSF", gcgText);
    Sal::ISeqArchive archive(path, Sal::SALSource::QUERY, "msf");
    EXPECT_EQ(archive.archiveName(), "set.MSF");
}

// The format may be empty or "MSF", in lower case too as the test above shows. Another source or
// format is refused with the given value quoted in the message, though the file itself can be
// read.
TEST(SeqArchive, RefusesOtherSourcesAndFormats) {
    ZentTest::TempDir dir;
    std::string path = dir.write("a.msf", gcgText);
    EXPECT_NO_THROW(Sal::ISeqArchive(path, Sal::SALSource::QUERY, "MSF"));
    try {
        Sal::ISeqArchive archive(path, "database", "");
        FAIL() << "opened";
    } catch (const Sal::ArchiveError& error) {
        EXPECT_EQ(error.what(), "Unknown archive source \"database\" for " + path);
    }
    try {
        Sal::ISeqArchive archive(path, Sal::SALSource::QUERY, "FASTA");
        FAIL() << "opened";
    } catch (const Sal::ArchiveError& error) {
        EXPECT_EQ(error.what(), "Unsupported archive format \"FASTA\" for " + path);
    }
}

// Files written by the peers' tools from our own sequences (see data/make_fixtures.sh),
// compared with the alignment the same tool, or the aligner that fed it, wrote as FASTA.
struct ToolCase {
    // Both names are files of the data directory. Several cases share one FASTA file, since the
    // same alignment was handed to more than one tool.
    const char* file;
    const char* alignedFasta;
    Kind kind;
    bool upperCased;    // the tool writes residues in upper case
    bool rangesInNames; // the tool appends "/start-end" to each name
};

void PrintTo(const ToolCase& c, std::ostream* os) {
    *os << c.file;
}

class ToolFiles : public ::testing::TestWithParam<ToolCase> {};

std::string upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

TEST_P(ToolFiles, ReadTheAlignmentTheToolWrote) {
    const ToolCase& c = GetParam();
    std::vector<Seq> got = MsfTest::readArchive(MsfTest::dataFile(c.file));
    std::vector<Seq> expected = MsfTest::readFasta(MsfTest::dataFile(c.alignedFasta));
    // Ends the test on a wrong count, since the loop uses the positions of got to index expected.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        // The FASTA reader leaves the kind as Protein and knows nothing of the tool's habits, so
        // the expected record is changed here into what the tool would have written.
        Seq& want = expected[i];
        want.kind = c.kind;
        if (c.upperCased)
            want.residues = upper(want.residues);
        if (c.rangesInNames) {
            // The range counts residues without gaps: a row "MK-V-" gets "/1-3".
            std::size_t residues =
                want.residues.size() - std::count(want.residues.begin(), want.residues.end(), '-');
            want.name += "/1-" + std::to_string(residues);
        }
        EXPECT_EQ(got[i], want);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Peers, ToolFiles,
    ::testing::Values(ToolCase{"clustalo_prot.msf", "clustalo_prot.fa", Kind::Protein, false,
                               false},
                      // Clustal Omega states "Type: P" for nucleic acids.
                      ToolCase{"clustalo_dna.msf", "clustalo_dna.fa", Kind::DNA, false, false},
                      ToolCase{"clustalo_rna.msf", "clustalo_rna.fa", Kind::RNA, false, false},
                      ToolCase{"emboss_prot.msf", "mafft_prot.fa", Kind::Protein, false, false},
                      ToolCase{"emboss_dna.msf", "mafft_dna.fa", Kind::DNA, false, false},
                      ToolCase{"tcoffee_prot.msf", "mafft_prot.fa", Kind::Protein, true, false},
                      ToolCase{"tcoffee_dna.msf", "mafft_dna.fa", Kind::DNA, true, false},
                      ToolCase{"bioperl_prot.msf", "mafft_prot.fa", Kind::Protein, false, true},
                      ToolCase{"bioperl_rna.msf", "mafft_rna.fa", Kind::RNA, false, true}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so the extension
        // is cut off: "clustalo_dna.msf" becomes "clustalo_dna".
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

} // namespace
