/*
 * Checks the MSF text a model is turned into, and what the writing does to the model itself. Many
 * tests build a model from names, residues and kinds, let it accept a writer on a path in a
 * temporary directory, and read the file back; others go through the model source's save, which
 * adds a success result and messages in the context. The summary line carries the current minute,
 * so whole files can be compared only while a FixedClock is alive. Expected check values are
 * worked by hand or come from sequenceChecksum, which is itself tested against a plain loop over
 * the characters.
 */
#include "MsfTestSupport.h"

#include "common/SourceBody.h"
#include "frame/MSFModelSource.h"
#include "msf/MSFWriter.h"
#include "support/TempDir.h"
#include "support/ThreadCount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <sstream>
#include <thread>

namespace {

using MsfTest::Kind;
using MsfTest::Seq;

// Splits at '\n' and drops it. A final line end adds no empty entry, while an empty line stays as
// "": "a\n\n" gives {"a", ""}. Tests that index into the result count on this.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The file written for the model, with the clock fixed, by a writer allowed threads.
std::string written(Vorn::AlignModel& model, unsigned threads = 1) {
    MsfTest::FixedClock clock;
    ZentTest::TempDir dir;
    std::string path = dir.file("out.msf");
    cmn::OpContext context;
    Zent::Msf::MSFWriter writer(path.c_str(), &context);
    writer.threadsAllowed = threads;
    model.accept(writer);
    EXPECT_FALSE(writer.failed);
    EXPECT_TRUE(context.messages().empty());
    // The writer still exists at this point, so the file has to be complete when accept returns
    // and not only once the writer is destroyed.
    return ZentTest::readFile(path);
}

// Builds the model here and drops it again, so names changed by the writing are lost to the
// caller. A test that looks at the host names afterwards needs the overload that takes the model.
std::string written(const std::vector<Seq>& seqs, unsigned threads = 1) {
    Vorn::AlignModel model = MsfTest::makeModel(seqs);
    return written(model, threads);
}

// The names of the "Name:" lines, in order.
std::vector<std::string> nameLineNames(const std::string& file) {
    std::vector<std::string> names;
    for (const std::string& line : linesOf(file)) {
        // The name stands between the seven characters of " Name: " and the first "  Len: ". In "
        // Name: x.1  Len: 3" the latter is found at 10, and substr(7, 3) gives "x.1".
        std::size_t len = line.find("  Len: ");
        if (line.compare(0, 7, " Name: ") == 0 && len != std::string::npos)
            names.push_back(line.substr(7, len - 7));
    }
    return names;
}

// The summary line of a one-row protein file of three columns written at that moment.
std::string summaryAt(std::time_t moment, int check) {
    std::tm local{};
    localtime_r(&moment, &local);
    char stamp[64];
    std::strftime(stamp, sizeof stamp, "%B %d, %Y %H:%M", &local);
    return std::string(" MSF: 3  Type: P  ") + stamp + "  Check: " + std::to_string(check) + " .. ";
}

TEST(MSFWriter, WritesTheWorkedExampleByteForByte) {
    Vorn::AlignModel model = MsfTest::makeModel(
        {{"alpha", "ACGT-ACGTTAGC", Kind::DNA}, {"beta one", "ACGTTACG--AGC", Kind::DNA}});
    // The total is the sum of the row checks modulo 10000: 6439 + 5907 = 12346, written as 2346.
    // Names are padded to the eight characters of "beta_one" plus one blank. The 13 columns take
    // 14 characters with the blank between groups, so the position line puts 1 and 13 at the two
    // ends of those 14.
    EXPECT_EQ(written(model), "!!NA_MULTIPLE_ALIGNMENT 1.0\n"
                              " MSF: 13  Type: N  March 05, 2024 14:07  Check: 2346 .. \n"
                              "\n"
                              " Name: alpha  Len: 13  Check: 6439  Weight: 1.0\n"
                              " Name: beta_one  Len: 13  Check: 5907  Weight: 1.0\n"
                              "\n"
                              "//\n"
                              "\n"
                              "         1           13\n"
                              "alpha    ACGT.ACGTT AGC\n"
                              "beta_one ACGTTACG.. AGC\n"
                              "\n");
    // Only duplicates are renamed in the host; blanks are replaced in the file alone.
    EXPECT_EQ(MsfTest::hostNames(model), (std::vector<std::string>{"alpha", "beta one"}));
}

TEST(MSFWriter, SaveThroughTheSourceWritesTheSameFile) {
    // One clock covers both saves, so that the two files can be equal to the last byte.
    MsfTest::FixedClock clock;
    ZentTest::TempDir dir;
    Vorn::AlignModel model = MsfTest::makeModel(
        {{"alpha", "ACGT-ACGTTAGC", Kind::DNA}, {"b", "ACGTTACG--AGC", Kind::DNA}});
    model.location = dir.file("stored.msf");
    Zent::MSFModelSource source;
    cmn::OpContext context;
    EXPECT_TRUE(source.save(dir.file("given.msf").c_str(), model, &context));
    EXPECT_TRUE(source.save(model, &context));
    EXPECT_TRUE(context.messages().empty());
    std::string given = ZentTest::readFile(dir.file("given.msf"));
    // The check 5907 is that of "beta one" in the worked example: the residues are the same and
    // the name has no part in it.
    EXPECT_NE(given.find(" Name: b  Len: 13  Check: 5907  Weight: 1.0\n"), std::string::npos);
    EXPECT_EQ(ZentTest::readFile(dir.file("stored.msf")), given);
}

// positionLines holds the expected lines of the last blocks only: 1002 columns make 21 blocks, of
// which the case names two.
struct PositionCase {
    const char* what;
    std::size_t length;
    std::vector<std::string> positionLines;
};

void PrintTo(const PositionCase& c, std::ostream* os) {
    *os << c.what;
}

class PositionLines : public ::testing::TestWithParam<PositionCase> {};

// With the name "s" every position line starts with two blanks (name width plus one).
TEST_P(PositionLines, NumberFirstAndLastColumnOfEachBlock) {
    const PositionCase& c = GetParam();
    std::string file = written({{"s", std::string(c.length, 'A'), Kind::Protein}});
    std::vector<std::string> found;
    for (const std::string& line : linesOf(file)) {
        // Under a one-letter name only position lines begin with two blanks: the " MSF:" and "
        // Name:" lines have one, and residue lines begin with the name.
        if (line.compare(0, 2, "  ") == 0)
            found.push_back(line);
    }
    // One position line per block; the case names those of the last blocks.
    ASSERT_EQ(found.size(), (c.length + 49) / 50);
    // Guards the iterator arithmetic below: with fewer lines than expected, end() minus the size
    // would point before begin().
    ASSERT_GE(found.size(), c.positionLines.size());
    EXPECT_EQ(std::vector<std::string>(found.end() - c.positionLines.size(), found.end()),
              c.positionLines);
}

// Between the two numbers stand as many blanks as bring the last digit over the last column, but
// at least one. A full block is 54 characters wide, 50 columns and 4 group blanks: 1 + 51 + 2 for
// "1" and "50", 3 + 47 + 4 for "951" and "1000". Seven columns give "51", three blanks and "57".
// One column leaves no room for a second number, so "1 1" and "51 51" run past the residues.
INSTANTIATE_TEST_SUITE_P(
    Blocks, PositionLines,
    ::testing::Values(
        PositionCase{
            "full", 50, {"  1" + std::string(25, ' ') + " " + std::string(25, ' ') + "50"}},
        PositionCase{
            "fullThenShort",
            57,
            {"  1" + std::string(25, ' ') + " " + std::string(25, ' ') + "50", "  51   57"}},
        PositionCase{"oneColumn", 1, {"  1 1"}},
        PositionCase{"fullThenOneColumn",
                     51,
                     {"  1" + std::string(25, ' ') + " " + std::string(25, ' ') + "50", "  51 51"}},
        PositionCase{"twoColumns", 2, {"  1 2"}},
        PositionCase{"elevenColumns", 11, {"  1         11"}},
        // Numbers wider than their fields are written whole.
        PositionCase{
            "wideNumbers",
            1002,
            {"  951" + std::string(23, ' ') + " " + std::string(23, ' ') + "1000", "  1001 1002"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(MSFWriter, ResidueLinesGroupTenColumnsAndShowGapsAsDots) {
    std::string row = std::string(9, 'C') + "-" + std::string(40, 'G') + "ac-t";
    std::vector<std::string> lines = linesOf(written({{"n", row, Kind::DNA}}));
    // Format line, summary, blank, name, blank, "//" and blank make seven lines; each of the two
    // blocks adds a position line, one residue line and a blank, which gives 7 + 2 * 3 = 13. Index
    // 8 is therefore the first residue line.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[8], "n CCCCCCCCC. GGGGGGGGGG GGGGGGGGGG GGGGGGGGGG GGGGGGGGGG");
    EXPECT_EQ(lines[9], "");
    EXPECT_EQ(lines[10], "  51 54");
    EXPECT_EQ(lines[11], "n ac.t");
    EXPECT_EQ(lines[12], "");
}

// The names before, as the file shows them, and in the host afterwards. The last two differ where
// a name was altered for the file only: for its blanks, its length or because it is empty.
struct NamesCase {
    const char* what;
    std::vector<std::string> hostNamesBefore;
    std::vector<std::string> writtenNames;
    std::vector<std::string> hostNamesAfter;
};

void PrintTo(const NamesCase& c, std::ostream* os) {
    *os << c.what;
}

class DuplicateNames : public ::testing::TestWithParam<NamesCase> {};

TEST_P(DuplicateNames, AreMadeUniqueInTheFileAndTheHost) {
    const NamesCase& c = GetParam();
    std::vector<Seq> seqs;
    for (const std::string& name : c.hostNamesBefore)
        seqs.push_back({name, "MKV", Kind::Protein});
    Vorn::AlignModel model = MsfTest::makeModel(seqs);
    std::string file = written(model);
    EXPECT_EQ(nameLineNames(file), c.writtenNames);
    EXPECT_EQ(MsfTest::hostNames(model), c.hostNamesAfter);
    // The residue lines carry the same names, padded to the longest.
    std::size_t width = 0;
    for (const std::string& name : c.writtenNames)
        width = std::max(width, name.size());
    for (const std::string& name : c.writtenNames) {
        // The "\n" put in front for the search ties the name to the start of a line; otherwise "x
        // MKV" would also be found at the end of a longer name's line.
        std::string line = name + std::string(width - name.size(), ' ') + " MKV\n";
        EXPECT_NE(file.find("\n" + line), std::string::npos) << line;
    }
}

// The first holder of a written name keeps it and later ones get ".1", ".2" and so on, passing
// over names held by another row, even a later one: {"a", "a", "a.1"} gives "a.2" to the second
// row. Uniqueness is judged on the written form, yet the suffix goes to the host's own spelling:
// "a b" after "a_b" becomes "a b.1" in the host and "a_b.1" in the file. For a name over the limit
// the file gives up two characters to fit the suffix, 126 + 2 = 128, while the host name just
// grows.
INSTANTIATE_TEST_SUITE_P(
    Names, DuplicateNames,
    ::testing::Values(
        NamesCase{"twoAlike", {"x", "x", "y"}, {"x", "x.1", "y"}, {"x", "x.1", "y"}},
        NamesCase{"threeAlike", {"x", "x", "x"}, {"x", "x.1", "x.2"}, {"x", "x.1", "x.2"}},
        NamesCase{
            "counterSkipsTakenName", {"a.1", "a", "a"}, {"a.1", "a", "a.2"}, {"a.1", "a", "a.2"}},
        NamesCase{
            "laterHolderKeepsItsName", {"a", "a", "a.1"}, {"a", "a.2", "a.1"}, {"a", "a.2", "a.1"}},
        NamesCase{"alikeOnlyAsWritten", {"a b", "a_b"}, {"a_b", "a_b.1"}, {"a b", "a_b.1"}},
        NamesCase{
            "alikeOnlyAsWrittenOtherOrder", {"a_b", "a b"}, {"a_b", "a_b.1"}, {"a_b", "a b.1"}},
        NamesCase{
            "everyWhiteSpace", {"t\tab", "v\vf\fr\r"}, {"t_ab", "v_f_r_"}, {"t\tab", "v\vf\fr\r"}},
        NamesCase{"emptyNames",
                  {"", "", "unnamed.1"},
                  {"unnamed", "unnamed.2", "unnamed.1"},
                  {"", "unnamed.2", "unnamed.1"}},
        NamesCase{"caseMatters", {"X", "x"}, {"X", "x"}, {"X", "x"}},
        // Names are shown with at most 128 characters, the host keeps the whole name.
        NamesCase{"longNameCut",
                  {std::string(129, 'n'), "y"},
                  {std::string(128, 'n'), "y"},
                  {std::string(129, 'n'), "y"}},
        NamesCase{"nameOfTheWidthKept",
                  {std::string(128, 'n'), "y"},
                  {std::string(128, 'n'), "y"},
                  {std::string(128, 'n'), "y"}},
        // The suffix stays within the width.
        NamesCase{"namesAlikeOnceCut",
                  {std::string(130, 'n') + "1", std::string(130, 'n') + "2"},
                  {std::string(128, 'n'), std::string(126, 'n') + ".1"},
                  {std::string(130, 'n') + "1", std::string(130, 'n') + "2.1"}},
        NamesCase{"nulAsUnderscore",
                  {std::string("a\0b", 3), "a_b"},
                  {"a_b", "a_b.1"},
                  {std::string("a\0b", 3), "a_b.1"}}),
    [](const auto& info) { return std::string(info.param.what); });

// Every residue line is padded to the longest written name: with names uncut, one long
// name would make the file grow with name length times rows times blocks.
TEST(MSFWriter, OutputGrowsWithTheInputNotWithTheLongestName) {
    // Builds one row with a long name and 99 rows with short ones, and returns the input size
    // together with the size of the written file. Name length and column count both grow with
    // scale. The 3 stands for '>' and two line ends per record.
    auto sizes = [](std::size_t scale) {
        std::vector<Seq> seqs = {{std::string(2000 * scale, 'n'), std::string(100 * scale, 'A')}};
        for (int i = 1; i < 100; ++i)
            seqs.push_back({"s" + std::to_string(i), std::string(100 * scale, 'C')});
        std::size_t input = 0;
        for (const Seq& seq : seqs)
            input += seq.name.size() + seq.residues.size() + 3; // as FASTA
        return std::make_pair(input, written(seqs).size());
    };
    auto [smallInput, smallOutput] = sizes(1);
    auto [largeInput, largeOutput] = sizes(10);
    // The inputs are 12588 and 120588 bytes. Uncut, the 20000-character name would pad 100 rows in
    // each of 20 blocks, about 40 million bytes and far over both limits below; cut to 128
    // characters, the padding stays near 256000.
    ASSERT_LE(largeInput, 10 * smallInput);
    EXPECT_LE(largeOutput, 12 * smallOutput);
    EXPECT_LE(largeOutput, 4 * largeInput);
}

TEST(MSFWriter, BytesAbove127CountNegatively) {
    // "\xE9" counts as -23, the value of the byte as a signed char: 1 * -23 + 2 * -23 = -69. The
    // total over a single row is the same number, sign included.
    std::string file = written({{"hi", "\xE9\xE9", Kind::Protein}});
    EXPECT_NE(file.find(" Name: hi  Len: 2  Check: -69  Weight: 1.0\n"), std::string::npos);
    EXPECT_NE(file.find("  Check: -69 .. \n"), std::string::npos);
}

TEST(MSFWriter, TotalCheckAddsRowsOfEitherSign) {
    // -69 for the first row plus 65 + 2 * 65 = 195 for the second gives 126.
    std::string file = written({{"a", "\xE9\xE9", Kind::Protein}, {"b", "AA", Kind::Protein}});
    EXPECT_NE(file.find(" Name: b  Len: 2  Check: 195  Weight: 1.0\n"), std::string::npos);
    EXPECT_NE(file.find("  Check: 126 .. \n"), std::string::npos) << file;
}

// The check on a "Name:" line is taken over the row as the file shows it, gaps as dots, for a
// byte above 127 early, late or nowhere in rows on both sides of the vector width.
TEST(MSFWriter, NameLineChecksAreTakenOverTheDottedRow) {
    using Zent::Msf::MSFWriter;
    for (std::size_t length : {15u, 16u, 17u, 33u, 1000u}) {
        for (std::size_t high : {std::size_t(0), length - 1, length}) {
            std::string row(length, 'A');
            // Touches columns 1, 4, 7 and so on, with a gap on odd ones and a lower case 'c' on
            // even ones. The high byte is set after it, since at length 17 the pattern also
            // reaches the last column.
            for (std::size_t i = 1; i < length; i += 3)
                row[i] = i % 2 ? '-' : 'c';
            if (high < length)
                row[high] = '\xE9';
            std::string shown = row;
            std::replace(shown.begin(), shown.end(), '-', '.');
            std::string file = written({{"r", row, Kind::Protein}});
            std::string expected = " Name: r  Len: " + std::to_string(length) + "  Check: " +
                                   std::to_string(MSFWriter::sequenceChecksum(shown)) +
                                   "  Weight: 1.0\n";
            EXPECT_NE(file.find(expected), std::string::npos) << length << " " << high;
        }
    }
}

// Seven rows of 4 Mi columns: enough to be summed in shares, on more than one thread.
std::vector<Seq> largeRows() {
    const std::size_t length = std::size_t(4) << 20;
    std::vector<Seq> seqs;
    for (char first : {'A', 'C', 'G', 'T', 'a', 'c', 'g'}) {
        std::string row(length, first);
        // Starts at the row's own index, so gaps stand in other columns from row to row. Rows that
        // differ only in case, such as 'A' and 'a', count letter for letter the same, and without
        // the shift mixing them up would go unnoticed.
        for (std::size_t i = seqs.size(); i < length; i += 7)
            row[i] = '-';
        seqs.push_back({std::string("row") + first, row, Kind::DNA});
    }
    return seqs;
}

// Each row's check is its own, however the rows are shared out among the threads.
TEST(MSFWriter, LargeAlignmentsCheckEveryRowAsItsOwn) {
    using Zent::Msf::MSFWriter;
    const std::vector<Seq> seqs = largeRows();
    const std::size_t length = seqs.front().residues.size();
    const std::string file = written(seqs, Zent::converterThreads);
    // The one-thread file is the reference for the shared-out one. That alone would miss an error
    // made in both, so each row is also held against sequenceChecksum below.
    EXPECT_EQ(file, written(seqs));
    for (const Seq& seq : seqs) {
        std::string shown = seq.residues;
        std::replace(shown.begin(), shown.end(), '-', '.');
        const std::string expected =
            " Name: " + seq.name + "  Len: " + std::to_string(length) +
            "  Check: " + std::to_string(MSFWriter::sequenceChecksum(shown)) + "  Weight: 1.0\n";
        EXPECT_NE(file.find(expected), std::string::npos) << seq.name;
    }
}

// The check values are shared out only among the threads the writer is allowed: the
// library's own saves allow none beside the caller's. (Rows given beside the model, so that
// no host copy, which may run on threads of the host's, is made.)
TEST(MSFWriter, SumsOnTheThreadsItIsAllowedOnly) {
    const std::vector<Seq> seqs = largeRows();
    Vorn::AlignModel model = MsfTest::makeModel(seqs);
    Zent::Rows rows;
    for (const Seq& seq : seqs)
        rows.emplace_back(seq.residues.begin(), seq.residues.end());
    // The writer is handed the address of this object, so it has to outlive each writer made
    // below.
    const Zent::AlignedRows given(rows);
    ZentTest::TempDir dir;
    const std::string path = dir.file("out.msf");
    auto writingOn = [&](unsigned threads) {
        // threads is captured by value because the parameter is gone once writingOn has returned;
        // the rest lives in the test body and is captured by reference.
        return [&, threads] {
            Zent::Msf::MSFWriter writer(path.c_str(), nullptr);
            writer.writeRowsOf(&given);
            writer.threadsAllowed = threads;
            model.accept(writer);
            EXPECT_FALSE(writer.failed);
        };
    };
    EXPECT_FALSE(ZentTest::startsThreads(writingOn(1)));
    // hardware_concurrency gives 0 where the count is unknown, so that case leaves here too: extra
    // threads are expected only where more than one can run at a time.
    if (std::thread::hardware_concurrency() < 2)
        return;
    EXPECT_TRUE(ZentTest::startsThreads(writingOn(Zent::converterThreads), 10));
}

// The definition, one character at a time, against texts of every printable byte in both
// cases across vector widths, weight cycles and long rows.
TEST(MSFWriter, SequenceChecksumOfLongTextsFollowsTheDefinition) {
    // The plain reference: weight times upper-cased byte, reduced at each step, with weights
    // running from 1 to 57 and over again.
    auto definition = [](const std::string& text) {
        long sum = 0;
        int weight = 1;
        for (char c : text) {
            sum = (sum + weight * std::toupper(static_cast<unsigned char>(c))) % 10000;
            weight = weight == 57 ? 1 : weight + 1;
        }
        return static_cast<int>(sum);
    };
    for (std::size_t length : {15u, 16u, 17u, 57u, 58u, 113u, 1023u, 1025u, 20000u, 100003u}) {
        std::string text(length, ' ');
        for (std::size_t i = 0; i < length; ++i)
            text[i] = static_cast<char>(' ' + (i * 7 + i / 13) % 95);
        EXPECT_EQ(Zent::Msf::MSFWriter::sequenceChecksum(text), definition(text)) << length;
    }
}

TEST(MSFWriter, SequenceChecksum) {
    using Zent::Msf::MSFWriter;
    EXPECT_EQ(MSFWriter::sequenceChecksum(""), 0);
    EXPECT_EQ(MSFWriter::sequenceChecksum("a"), 65);
    EXPECT_EQ(MSFWriter::sequenceChecksum("A"), 65);
    EXPECT_EQ(MSFWriter::sequenceChecksum("AB"), 65 + 2 * 66);
    // Weights run 1..57 and start over: 58 'A's weigh 1653 + 1.
    EXPECT_EQ(MSFWriter::sequenceChecksum(std::string(58, 'A')), 65 * 1654 % 10000);
    // The first row of the worked example, its gap already a dot. A dot is 46 and a hyphen 45, so
    // the character used for gaps shows in the check.
    EXPECT_EQ(MSFWriter::sequenceChecksum("ACGT.ACGTTAGC"), 6439);
    EXPECT_NE(MSFWriter::sequenceChecksum("."), MSFWriter::sequenceChecksum("-"));
    // The remainder follows every character: -23 then +2 * 126 stays 229, not a wrapped sum.
    EXPECT_EQ(MSFWriter::sequenceChecksum("\xE9~"), -23 + 2 * 126);
    // 200 bytes of value -1: three full cycles of weights and 1..29.
    EXPECT_EQ(MSFWriter::sequenceChecksum(std::string(200, '\xFF')), -(3 * 1653 + 29 * 30 / 2));
}

// A host sequence that answers false to every kind query.
class UnknownSequence : public Vorn::Sequence {
public:
    bool isProtein() const override { return false; }
    bool isDNA() const override { return false; }
    bool isRNA() const override { return false; }
};

// firstKind counts only while unknownFirst is false; otherwise the first row is an
// UnknownSequence.
struct TypeCase {
    const char* what;
    Kind firstKind;
    bool unknownFirst;
    const char* formatLine;
    const char* typeLetter;
};

void PrintTo(const TypeCase& c, std::ostream* os) {
    *os << c.what;
}

class TypeLetters : public ::testing::TestWithParam<TypeCase> {};

TEST_P(TypeLetters, ComeFromTheFirstSequence) {
    const TypeCase& c = GetParam();
    Vorn::AlignModel model;
    if (c.unknownFirst) {
        auto unknown = boost::shared_ptr<Vorn::Sequence>(new UnknownSequence);
        unknown->setName("u");
        unknown->appendData("ACGU", 4);
        model.setAlignment(Vorn::Alignment::create(Vorn::NucleicAcidClass, 0));
        model.getAlignment()->appendSequence(unknown, true);
    } else {
        model.addSequence(MsfTest::makeSequence({"first", "ACGU", c.firstKind}));
    }
    // The second sequence never decides.
    model.addSequence(MsfTest::makeSequence({"second", "ACGT", Kind::DNA}));
    std::vector<std::string> lines = linesOf(written(model));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], c.formatLine);
    EXPECT_EQ(lines[1].substr(0, 17), std::string(" MSF: 4  Type: ") + c.typeLetter + " ");
}

// Both nucleic kinds share one format line and "N". A first row of no known kind is written as
// protein even though a DNA row follows it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TypeLetters,
    ::testing::Values(TypeCase{"dna", Kind::DNA, false, "!!NA_MULTIPLE_ALIGNMENT 1.0", "N"},
                      TypeCase{"rnaIsNucleic", Kind::RNA, false, "!!NA_MULTIPLE_ALIGNMENT 1.0",
                               "N"},
                      TypeCase{"protein", Kind::Protein, false, "!!AA_MULTIPLE_ALIGNMENT 1.0", "P"},
                      TypeCase{"unknownKind", Kind::DNA, true, "!!AA_MULTIPLE_ALIGNMENT 1.0", "P"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(MSFWriter, StampsTheLocalDateAndTimeWithoutTheSeam) {
    ZentTest::TempDir dir;
    std::string path = dir.file("now.msf");
    Vorn::AlignModel model = MsfTest::makeModel({{"s", "MKV", Kind::Protein}});
    Zent::Msf::MSFWriter writer(path.c_str(), nullptr);
    // The real clock is used here. The two readings enclose the visit, so if the minute turns in
    // between, the stamp may match either one.
    std::time_t before = std::time(nullptr);
    model.accept(writer);
    std::time_t after = std::time(nullptr);
    std::vector<std::string> lines = linesOf(ZentTest::readFile(path));
    ASSERT_GE(lines.size(), 2u);
    int check = Zent::Msf::MSFWriter::sequenceChecksum("MKV");
    EXPECT_TRUE(lines[1] == summaryAt(before, check) || lines[1] == summaryAt(after, check))
        << lines[1];
}

// A model that is not written: no file, no message, and the save still succeeds.
struct EmptyCase {
    const char* what;
    std::vector<Seq> seqs;
    // Counts only with empty seqs: true leaves the model as it was made, false gives it an
    // alignment without rows.
    bool withoutAlignment;
};

void PrintTo(const EmptyCase& c, std::ostream* os) {
    *os << c.what;
}

class NothingToWrite : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(NothingToWrite, CreatesNoFileAndSucceeds) {
    const EmptyCase& c = GetParam();
    ZentTest::TempDir dir;
    Vorn::AlignModel model = MsfTest::makeModel(c.seqs);
    if (!c.withoutAlignment && c.seqs.empty())
        model.setAlignment(Vorn::Alignment::create(Vorn::ProteinClass, 0));
    cmn::OpContext context;
    Zent::MSFModelSource source;
    EXPECT_TRUE(source.save(dir.file("empty.msf").c_str(), model, &context));
    EXPECT_FALSE(ZentTest::fileExists(dir.file("empty.msf")));
    EXPECT_TRUE(context.messages().empty());
    EXPECT_EQ(context.failCalls(), 0);
}

INSTANTIATE_TEST_SUITE_P(Empty, NothingToWrite,
                         ::testing::Values(EmptyCase{"noAlignment", {}, true},
                                           EmptyCase{"noSequences", {}, false},
                                           EmptyCase{"emptyFirstRow",
                                                     {{"a", "", Kind::DNA}, {"b", "", Kind::DNA}},
                                                     false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(MSFWriter, AlignmentDataThatCannotBeHadFailsWithoutTouchingTheFile) {
    ZentTest::TempDir dir;
    // The file exists beforehand so that opening it too early would show: opening for writing
    // would empty it before the failure is noticed.
    std::string path = dir.write("old.msf", "old contents");
    Vorn::AlignModel model = MsfTest::makeModel({{"s", "MKV", Kind::Protein}});
    model.getAlignment()->setAlignFails(true);
    cmn::OpContext context;
    Zent::MSFModelSource source;
    EXPECT_FALSE(source.save(path.c_str(), model, &context));
    EXPECT_EQ(context.messages(), (std::vector<std::string>{"Failed to get alignment data"}));
    EXPECT_EQ(context.failCalls(), 1);
    EXPECT_EQ(ZentTest::readFile(path), "old contents");
}

TEST(MSFWriter, FileThatCannotBeOpenedFailsAndLeavesTheHostNames) {
    ZentTest::TempDir dir;
    // The directory "missing" is not created, so opening fails. A successful save would turn the
    // second "x" into "x.1"; that both names stay shows that the host is renamed only after the
    // file has been opened.
    std::string path = dir.file("missing/out.msf");
    Vorn::AlignModel model =
        MsfTest::makeModel({{"x", "MKV", Kind::Protein}, {"x", "MKV", Kind::Protein}});
    cmn::OpContext context;
    Zent::MSFModelSource source;
    EXPECT_FALSE(source.save(path.c_str(), model, &context));
    EXPECT_EQ(context.messages(), (std::vector<std::string>{"Failed to open URL: " + path}));
    EXPECT_EQ(context.failCalls(), 1);
    EXPECT_EQ(MsfTest::hostNames(model), (std::vector<std::string>{"x", "x"}));
    EXPECT_FALSE(source.save(path.c_str(), model, nullptr));
}

TEST(MSFWriter, FailedWriteIsReported) {
    // On Linux /dev/full opens normally and refuses writes as if the disk were full, so the
    // failure comes after the opening and has a message of its own.
    if (!ZentTest::fileExists("/dev/full"))
        GTEST_SKIP() << "no /dev/full on this system";
    Vorn::AlignModel model = MsfTest::makeModel({{"s", std::string(100000, 'A'), Kind::Protein}});
    cmn::OpContext context;
    Zent::MSFModelSource source;
    EXPECT_FALSE(source.save("/dev/full", model, &context));
    EXPECT_EQ(context.messages(), (std::vector<std::string>{"Failed to write URL: /dev/full"}));
    EXPECT_EQ(context.failCalls(), 1);
}

TEST(MSFWriter, EachVisitStartsAfresh) {
    MsfTest::FixedClock clock;
    ZentTest::TempDir dir;
    std::string path = dir.file("twice.msf");
    Vorn::AlignModel model = MsfTest::makeModel({{"s", "MKV", Kind::Protein}});
    Zent::Msf::MSFWriter writer(path.c_str(), nullptr);
    // A visit that fails leaves failed set; the next visit with the same writer has to clear it.
    // The third visit then has to replace the text and not add to it.
    model.getAlignment()->setAlignFails(true);
    model.accept(writer);
    EXPECT_TRUE(writer.failed);
    model.getAlignment()->setAlignFails(false);
    model.accept(writer);
    EXPECT_FALSE(writer.failed);
    std::string first = ZentTest::readFile(path);
    model.accept(writer);
    EXPECT_EQ(ZentTest::readFile(path), first);
}

} // namespace
