// The interleaved data read at once on threads against the same data read line after line:
// whatever the reading at once takes, it must store exactly as the line reading does, from
// bytes in memory and from a file alike; what it does not take is left to the line reading.
#include "phylip/InterleavedAtOnce.h"

#include "common/SourceBody.h"
#include "frame/PHYModelSource.h"
#include "phylip/DataPieces.h"
#include "phylip/DataReadings.h"
#include "phylip/PhylipFormat.h"

#include "PhylipFixture.h"
#include "support/TempDir.h"
#include "support/ThreadCount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace Zent;
using namespace Zent::Phylip;

namespace {

struct Layout {
    const char* name;
    std::int32_t count;
    std::int32_t length;
    std::string data;
    bool taken;
};

std::ostream& operator<<(std::ostream& out, const Layout& layout) {
    return out << layout.name;
}

std::vector<std::string> rowsOf(const SequenceTable& table) {
    std::vector<std::string> rows;
    for (std::int32_t i = 0; i < table.count(); ++i)
        rows.push_back(table.name(i) + "|" +
                       std::string(table.residues(i), static_cast<std::size_t>(table.length())));
    return rows;
}

SequenceType typeOf(const SequenceTable& table) {
    SequenceType type;
    for (std::int32_t i = 0; i < table.count(); ++i)
        type.add(table.residues(i), static_cast<std::size_t>(table.length()));
    return type;
}

// What the type makes of the alignment: a protein's 'U' says nothing.
std::string kindOf(const SequenceType& type) {
    return type.aminoAcid ? "protein" : type.uracil ? "RNA" : "DNA";
}

// Reads data at once from in, and when that takes them, line after line again from the same
// start, whose rows must be the same. Gives whether the reading at once took the data.
bool takenAlike(InputFile& in, std::int32_t count, std::int32_t length) {
    SequenceTable atOnce(count, length, SequenceTable::Holds::all);
    const std::int64_t start = in.tell();
    SequenceType type;
    if (!readInterleavedAtOnce(in, start, atOnce, type, Zent::converterThreads))
        return false;
    EXPECT_EQ(in.tell(), start);
    SequenceTable lineByLine(count, length, SequenceTable::Holds::all);
    DataPieces pieces(in);
    EXPECT_EQ(readInterleaved(pieces, lineByLine), DataStatus::ok);
    EXPECT_EQ(rowsOf(atOnce), rowsOf(lineByLine));
    EXPECT_EQ(kindOf(type), kindOf(typeOf(lineByLine)));
    return true;
}

bool takenFromMemory(const std::string& data, std::int32_t count, std::int32_t length) {
    InputFile in;
    in.openBytes(data);
    return takenAlike(in, count, length);
}

bool takenFromFile(const std::string& data, std::int32_t count, std::int32_t length) {
    ZentTest::TempDir dir;
    InputFile in;
    EXPECT_TRUE(in.open(dir.write("data.phy", data).c_str()));
    return takenAlike(in, count, length);
}

class ReadAtOnce : public ::testing::TestWithParam<Layout> {};

TEST_P(ReadAtOnce, TakesTheCommonLayoutAsTheLineReadingDoes) {
    const Layout& layout = GetParam();
    EXPECT_EQ(takenFromMemory(layout.data, layout.count, layout.length), layout.taken);
    EXPECT_EQ(takenFromFile(layout.data, layout.count, layout.length), layout.taken);
}

const std::string longBlanks(300, ' ');

const Layout layouts[] = {
    // Taken: blocks whose lines are alike, however they are laid out.
    {"Plain", 2, 12, "Alpha     ACGTAC\nBeta      ACGTAC\nGTACGT\nGT-CGT\n", true},
    {"BlankLinesBetweenBlocks", 2, 12,
     "Alpha     ACGTAC\nBeta      ACGTAC\n\n \t \n\nGTACGT\nGT-CGT\n", true},
    {"BlankLinesBeforeTheFirstBlock", 2, 4, "\n  \n\t\nAlpha     ACGT\nBeta      ACGT\n", true},
    {"CrLf", 2, 12, "Alpha     ACGTAC\r\nBeta      ACGTAC\r\n\r\nGTACGT\r\nGT-CGT\r\n", true},
    {"CrAlone", 2, 12, "Alpha     ACGTAC\rBeta      ACGTAC\r\rGTACGT\rGT-CGT\r", true},
    {"LfCrBetweenBlocks", 2, 8, "Alpha     ACGT\nBeta      ACGT\n\rACGT\nTTTT\n", true},
    {"TabsAndBlanksAmongResidues", 2, 10,
     "Alpha     AC\tGT A\nBeta      ACG T\tA\nGT ACG\nTTT\tTT\n", true},
    {"VerticalTabAndFormFeedAmongResidues", 2, 8,
     "Alpha     AC\vGT\nBeta      AC\fGT\nACGT\nACGT\n", true},
    {"NamesWithBlanks", 2, 4, "  my seq  ACGT\nan other  ACGT\n", true},
    {"TenCharacterNames", 2, 4, "Sequence01ACGT\nSequence02ACGT\n", true},
    {"BlankNameFields", 2, 4, "          ACGT\n          ACGT\n", true},
    {"LowerCaseQuestionMarksGaps", 2, 8, "Alpha     ac?-\nBeta      Gt-?\nacgu\n?-?-\n", true},
    {"ProteinLetters", 2, 8, "Alpha     EFIL\nBeta      PQXZ\nacgt\nACGT\n", true},
    {"TrailingTextAfterTheLastBlockIsNotRead", 2, 8,
     "Alpha     ACGT\nBeta      ACGT\nACGT\nACGT\n$$ not read .\n", true},
    {"ShortLastBlock", 2, 10, "Alpha     ACGT\nBeta      ACGT\nACGT\nACGT\nAC\nGT\n", true},
    {"WidthsChangeBetweenBlocks", 2, 14,
     "Alpha     AC\nBeta      AC\nACGTACGT\nACGTACGT\nACGT\nTTTT\n", true},
    {"LeadingBlanksInLaterBlocks", 2, 8, "Alpha     ACGT\nBeta      ACGT\n   ACGT\n   TTTT\n",
     true},
    {"OneSequence", 1, 8, "Alpha     ACGT\nACGT\n", true},
    {"OneBlock", 3, 4, "Alpha     ACGT\nBeta      ACGT\nGamma     ACGT\n", true},
    {"LastLineWithoutLineEnd", 2, 8, "Alpha     ACGT\nBeta      ACGT\n\nACGT\nACGT", true},
    {"LastLineEndsInCrOfCrLf", 2, 8, "Alpha     ACGT\r\nBeta      ACGT\r\nACGT\r\nACGT\r", true},
    {"LongLines", 2, 1200,
     "Alpha     " + std::string(600, 'A') + "\nBeta      " + std::string(600, 'C') + "\n" +
         std::string(600, 'G') + "\n" + std::string(600, 'T') + "\n",
     true},
    {"LastLineOfABlockEndsInCrLf", 2, 8, "Alpha     ACGT\nBeta      ACGT\r\nACGT\nACGT\n", true},
    {"LongBlankLineBetweenBlocks", 2, 8,
     "Alpha     ACGT\nBeta      ACGT\n" + longBlanks + "\nACGT\nTTTT\n", true},

    // Left to the line reading: anything else.
    {"LinesOfABlockDifferInBytes", 2, 8, "Alpha     ACGT\nBeta      ACGT\nACGT\nACGTA\n", false},
    {"LinesOfABlockDifferInResidues", 2, 8, "Alpha     ACGT\nBeta      ACGT\nAC GT\nACGTA\n",
     false},
    {"LineBrokenInsideABlock", 2, 12, "Alpha     ACGTAC\nBeta      ACGTAC\nGTACGT\nGT\nCGT\n",
     false},
    {"BlankLineInsideABlock", 2, 8, "Alpha     ACGT\n\nBeta      ACGT\nACGT\nACGT\n", false},
    {"LineEndsDifferInsideABlock", 3, 4, "Alpha     ACGT\r\nBeta      ACGT\nGamma     ACGT\r\n",
     false},
    {"DotAmongResidues", 2, 8, "Alpha     AC.T\nBeta      ACGT\nACGT\nACGT\n", false},
    {"DigitInALaterBlock", 2, 8, "Alpha     ACGT\nBeta      ACGT\nACGT\nACG1\n", false},
    {"TooManyResiduesInTheLastBlock", 2, 6, "Alpha     ACGT\nBeta      ACGT\nACGT\nACGT\n", false},
    {"TooFewResidues", 2, 12, "Alpha     ACGT\nBeta      ACGT\nACGT\nACGT\n", false},
    {"EndsInsideTheLastBlock", 2, 8, "Alpha     ACGT\nBeta      ACGT\nACGT\n", false},
    {"NameLineWithoutResidues", 2, 8, "Alpha\nBeta      ACGT\nACGT\nACGT\n", false},
    {"NameFieldWithoutResidues", 2, 4, "Sequence01\nSequence02\n", false},
    {"ZeroByteInAName", 2, 4, std::string("Al\0ha     ACGT\nBeta      ACGT\n", 30), false},
    {"ZeroByteAmongResidues", 2, 4, std::string("Alpha     AC\0T\nBeta      ACGT\n", 30), false},
    {"FirstLineBeginsWithAPieceOfBlanks", 1, 4, longBlanks + "ACGT\n", false},
    {"OnlyBlankLines", 2, 4, "\n \n\t\n", false},
    {"Empty", 2, 4, "", false},
};

INSTANTIATE_TEST_SUITE_P(Layouts, ReadAtOnce, ::testing::ValuesIn(layouts),
                         [](const auto& info) { return std::string(info.param.name); });

// Blocks of random residues, blanks and line ends, large enough for several threads.
std::string randomBlocks(std::int32_t count, std::int32_t length, std::int32_t width,
                         const char* lineEnd, std::mt19937& random) {
    const char residues[] = "ACGTacgt-?N";
    std::string data;
    for (std::int32_t column = 0; column < length; column += width) {
        for (std::int32_t i = 0; i < count; ++i) {
            if (column == 0) {
                std::string name = "seq" + std::to_string(i);
                data += name + std::string(10 - name.size(), ' ');
            }
            const std::int32_t end = std::min(length, column + width);
            for (std::int32_t c = column; c < end; ++c) {
                data += residues[random() % (sizeof residues - 1)];
                if ((c - column) % 10 == 9 && c + 1 < end)
                    data += ' ';
            }
            data += lineEnd;
        }
        data += lineEnd;
    }
    return data;
}

TEST(ReadAtOnce, LargeBlocksOnSeveralThreads) {
    std::mt19937 random(20270102);
    for (const char* lineEnd : {"\n", "\r\n"}) {
        const std::string data = randomBlocks(200, 150000, 60, lineEnd, random);
        EXPECT_TRUE(takenFromFile(data, 200, 150000)) << lineEnd;
    }
}

// The letter that makes the alignment RNA or protein, in the last block only: the type comes
// from the thread that read it.
TEST(ReadAtOnce, TypeFromTheLastShare) {
    std::mt19937 random(20270104);
    const std::string data = randomBlocks(200, 150000, 60, "\n", random);
    for (char letter : {'U', 'E'}) {
        std::string typed = data;
        typed[typed.rfind('A')] = letter;
        EXPECT_TRUE(takenFromFile(typed, 200, 150000)) << letter;
    }
}

// One wrong byte anywhere in a large file, the last block too, leaves the data to the line
// reading.
TEST(ReadAtOnce, OneWrongByteAnywhereIsLeftToTheLineReading) {
    std::mt19937 random(20270103);
    const std::string data = randomBlocks(200, 150000, 60, "\n", random);
    for (std::size_t at : {data.size() / 7, data.size() / 2, data.size() - 30}) {
        std::string wrong = data;
        wrong[at] = wrong[at] == '\n' ? 'A' : '.';
        EXPECT_FALSE(takenFromFile(wrong, 200, 150000)) << at;
    }
}

// Through the whole reader, the converter's source and the exported one: a file large enough
// for several threads gives the rows and the kind the line reading gives; the same data in a
// smaller file, read line by line as every small file is, agree with it.
TEST(ReadAtOnce, TheReaderGivesTheRowsAndKindOfTheLineReading) {
    std::mt19937 random(20270105);
    Zent::FormatSource<Zent::Phylip::Format> converterSource;
    Zent::PHYModelSource exportedSource;
    for (std::int32_t length : {30000, 600}) {
        std::string data = randomBlocks(200, length, 60, "\n", random);
        data[data.rfind('A')] = 'U';
        SequenceTable lineByLine(200, length, SequenceTable::Holds::all);
        InputFile in;
        in.openBytes(data);
        DataPieces pieces(in);
        ASSERT_EQ(readInterleaved(pieces, lineByLine), DataStatus::ok);
        std::vector<PhylipTest::Row> expected;
        for (std::int32_t i = 0; i < 200; ++i)
            expected.push_back({lineByLine.name(i), std::string(lineByLine.residues(i),
                                                                static_cast<std::size_t>(length))});
        ZentTest::TempDir dir;
        const std::string path =
            dir.write("input.phy", "200 " + std::to_string(length) + "\n" + data);
        for (Vorn::ModelSource* source :
             std::initializer_list<Vorn::ModelSource*>{&converterSource, &exportedSource}) {
            PhylipTest::ReadResult result = PhylipTest::readPath(path, *source);
            ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.messages);
            EXPECT_EQ(PhylipTest::rowsOf(*result.alignment), expected) << length;
            EXPECT_EQ(result.alignment->getSequenceClass(), Vorn::NucleicAcidClass);
            EXPECT_TRUE(result.alignment->getSequence(0)->isRNA());
        }
    }
}

// The library runs each of a host's calls on the host's thread alone, however large the file;
// the converter's source shares the same read among threads of its own.
TEST(ReadAtOnce, TheExportedSourceReadsOnTheCallersThreadAlone) {
    std::mt19937 random(20270106);
    ZentTest::TempDir dir;
    const std::string path =
        dir.write("large.phy", "200 150000\n" + randomBlocks(200, 150000, 60, "\n", random));
    auto readingWith = [&path](Vorn::ModelSource& source) {
        return [&path, &source] { EXPECT_TRUE(PhylipTest::readPath(path, source).ok); };
    };
    Zent::PHYModelSource exportedSource;
    EXPECT_FALSE(ZentTest::startsThreads(readingWith(exportedSource)));
    if (std::thread::hardware_concurrency() < 2)
        return;
    Zent::FormatSource<Zent::Phylip::Format> converterSource;
    EXPECT_TRUE(ZentTest::startsThreads(readingWith(converterSource), 10));
}

} // namespace
