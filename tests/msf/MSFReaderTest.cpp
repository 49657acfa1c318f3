// Reading MSF files into host models through the real archive library: selection, the
// calls on the model, round trips through the writer, and the files of other projects.
#include "MsfTestSupport.h"
#include "RecordingModel.h"

#include "frame/MSFModelSource.h"
#include "support/PeerFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using MsfTest::Kind;
using MsfTest::Seq;

// A row's Check is the sum of character code times column, modulo 10000. MKV gives 77 + 2 * 75 + 3
// * 86 = 485, and MK. gives 365 because the dot counts with its code 46. The header's 1335 is the
// sum of the three. Changing a residue here means recomputing both values, or the archive refuses
// the file.
const std::string threeSequences = "!!AA_MULTIPLE_ALIGNMENT 1.0\n"
                                   " MSF: 3  Type: P  Check: 1335 .. \n\n"
                                   " Name: alpha  Len: 3  Check: 485  Weight: 1.0\n"
                                   " Name: beta  Len: 3  Check: 365  Weight: 1.0\n"
                                   " Name: avis  Len: 3  Check: 485  Weight: 1.0\n\n//\n\n"
                                   "      1 3\n"
                                   "alpha MKV\nbeta  MK.\navis  MKV\n\n";

TEST(MSFReader, NullPatternReadsEverySequenceInFileOrder) {
    ZentTest::TempDir dir;
    std::string path = dir.write("three.msf", threeSequences);
    MsfTest::AlignRecorder model;
    cmn::OpContext context;
    Zent::MSFModelSource source;
    EXPECT_TRUE(source.retrieve(path.c_str(), model, &context, nullptr));
    EXPECT_EQ(model.calls, MsfTest::keptCalls({"alpha", "beta", "avis"}, "three.msf"));
    // The dot that marks a gap in the file reaches the model as a dash.
    EXPECT_EQ(MsfTest::sequencesOf(model),
              (std::vector<Seq>{{"alpha", "MKV"}, {"beta", "MK-"}, {"avis", "MKV"}}));
    EXPECT_EQ(model.getSourceFormat(), "SAL");
    // The model gets the file name without its directory, although retrieve was given the full
    // path.
    EXPECT_EQ(model.getSourceName(), "three.msf");
    EXPECT_TRUE(context.messages().empty());
}

TEST(MSFReader, PatternSelectsSequencesByName) {
    ZentTest::TempDir dir;
    std::string path = dir.write("three.msf", threeSequences);
    Zent::MSFModelSource source;
    MsfTest::AlignRecorder model;
    EXPECT_TRUE(source.retrieve(path.c_str(), model, nullptr, "a*"));
    EXPECT_EQ(model.calls, MsfTest::keptCalls({"alpha", "avis"}, "three.msf"));
    // A pattern without a match is still a successful read. A fresh model is needed to show that
    // no call was made and no alignment was created.
    MsfTest::AlignRecorder none;
    EXPECT_TRUE(source.retrieve(path.c_str(), none, nullptr, "z*"));
    EXPECT_TRUE(none.calls.empty());
    EXPECT_FALSE(none.getAlignment());
}

TEST(MSFReader, FillsASequenceModel) {
    ZentTest::TempDir dir;
    std::string path = dir.write("three.msf", threeSequences);
    Zent::MSFModelSource source;
    MsfTest::SeqRecorder model;
    EXPECT_TRUE(source.retrieve(path.c_str(), model, nullptr, "b*"));
    EXPECT_EQ(model.calls, MsfTest::keptCalls({"beta"}, "three.msf"));
    ASSERT_EQ(model.getSequences().size(), 1u);
    // A plain sequence model gets the row with its gap kept, not the bare residues.
    EXPECT_EQ(model.getSequences()[0]->getData(), "MK-");
    EXPECT_TRUE(model.getSequences()[0]->isProtein());
}

// The archive checks the whole file when it is opened: a file it rejects fails the read with
// the archive's message, naming the file, under the read's own; nothing reaches the model.
// rows-longer-than-msf.msf has the shape of Biopython's DOA_prot.msf: the rows and their Len:
// run past the header's MSF:, and one sequence's Len: states the header's length.
TEST(MSFReader, RejectedFilesFailWithTheArchivesMessage) {
    ZentTest::TempDir dir;
    // The search text with two blanks and MKV occurs just in the row, not in the Name: line, so
    // the stated Check stays 485 while MKL gives 77 + 150 + 228 = 455.
    const std::string bad = dir.write(
        "bad.msf",
        std::string(threeSequences).replace(threeSequences.find("avis  MKV"), 9, "avis  MKL"));
    const std::string notMsf = dir.write("plain.msf", ">alpha\nMKV\n");
    // Nothing is written under this path, so the open itself fails.
    const std::string missing = dir.file("missing.msf");
    const std::string longRows = MsfTest::dataFile("rows-longer-than-msf.msf");
    const std::pair<std::string, std::string> cases[] = {
        {bad,
         bad + ": sequence \"avis\" (line 6): Check: 485 in the header, the residues give 455"},
        {notMsf, notMsf + ": line 2: not an MSF file (no header line holding \"MSF:\" and \"..\")"},
        {missing, "Cannot open the sequence archive " + missing},
        {longRows, longRows + ": sequence \"gamma\" (line 7): 4 residues, the first sequence 10"},
    };
    Zent::MSFModelSource source;
    for (const auto& [path, archiveMessage] : cases) {
        SCOPED_TRACE(path);
        // Model and context are new for each case, since messages and calls left from the case
        // before would spoil the comparison. The source is shared, which also shows that a failed
        // read does not hinder the next.
        MsfTest::AlignRecorder model;
        cmn::OpContext context;
        EXPECT_FALSE(source.retrieve(path.c_str(), model, &context, nullptr));
        EXPECT_TRUE(model.calls.empty());
        EXPECT_EQ(context.messages(), (std::vector<std::string>{
                                          archiveMessage, "Failed to read data for URL: " + path}));
        // One call for the archive's message and one for the read's own, in that order.
        EXPECT_EQ(context.failCalls(), 2);
    }
}

TEST(MSFReader, ReadsTheBundledExample) {
    // examples/zent_plants.msf was written by MSFModelSource::save from MAFFT's alignment of
    // our invented tests/msf/data/zent_prot.fa.
    Vorn::AlignModel model;
    Zent::MSFModelSource source;
    std::string path = ZentTest::sourceDir() + "/examples/zent_plants.msf";
    ASSERT_TRUE(source.retrieve(path.c_str(), model, nullptr, nullptr));
    // The expected rows come from the aligned FASTA file, so this also checks that the bundled
    // example still agrees with the data it was made from.
    EXPECT_EQ(MsfTest::sequencesOf(model), MsfTest::readFasta(MsfTest::dataFile("mafft_prot.fa")));
}

// Writes the model with our writer and reads the file back into a new model.
std::vector<Seq> roundTrip(const std::vector<Seq>& seqs, std::string* file = nullptr) {
    MsfTest::FixedClock clock;
    ZentTest::TempDir dir;
    std::string path = dir.file("round.msf");
    Vorn::AlignModel written = MsfTest::makeModel(seqs);
    Zent::MSFModelSource source;
    cmn::OpContext context;
    // EXPECT is used because ASSERT returns without a value and does not compile in a function
    // that returns a vector. After a failure the function goes on, and the caller's comparison
    // fails as well.
    EXPECT_TRUE(source.save(path.c_str(), written, &context));
    EXPECT_TRUE(context.messages().empty());
    if (file)
        *file = ZentTest::readFile(path);
    // Reading into a second model makes sure the result comes from the file and not from what was
    // written.
    Vorn::AlignModel read;
    EXPECT_TRUE(source.retrieve(path.c_str(), read, &context, nullptr));
    return MsfTest::sequencesOf(read);
}

// Repeats unit and cuts the text to length: 50 columns of ACGT take 13 units, 52 characters, and
// lose the last two. unit must not be empty unless length is 0, or the loop never ends.
std::string pattern(std::size_t length, const std::string& unit) {
    std::string text;
    while (text.size() < length)
        text += unit;
    return text.substr(0, length);
}

struct RoundTripCase {
    // Also used as the test's name, so it must be unique and hold just letters, digits and
    // underscores.
    const char* what;
    std::vector<Seq> seqs;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of RoundTripCase.
// Failures then show the case's name and not its raw bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.what;
}

class RoundTrips : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrips, ReadBackWhatWasWritten) {
    EXPECT_EQ(roundTrip(GetParam().seqs), GetParam().seqs);
}

// Rows are written in blocks of 50 columns: 1234 columns make 24 full blocks and one of 34, while
// 50 columns fill one block with nothing left over. Bytes from 0x80 up are negative where char is
// signed, which can pull a check sum below zero. In the last case the names 51 and 57 equal the
// first and last column of the second block, so its rows start like a position line.
INSTANTIATE_TEST_SUITE_P(
    WriterToReader, RoundTrips,
    ::testing::Values(
        RoundTripCase{
            "workedExample",
            {{"alpha", "ACGT-ACGTTAGC", Kind::DNA}, {"beta_one", "ACGTTACG--AGC", Kind::DNA}}},
        RoundTripCase{"rna",
                      {{"r1", "ACGU-ACGUUAGC", Kind::RNA}, {"r2", "acguuacg--agc", Kind::RNA}}},
        RoundTripCase{"proteinOverManyBlocks",
                      {{"p1", pattern(1234, "MKVL-AAWWEDFGHIKLMNPQRSTVWY*"), Kind::Protein},
                       {"p2", pattern(1234, "--mkvlaawwedfghiklmnpqrstvwy"), Kind::Protein}}},
        RoundTripCase{
            "fiftyColumnsExactly",
            {{"x", pattern(50, "ACGT"), Kind::DNA}, {"y", pattern(50, "-ACG"), Kind::DNA}}},
        RoundTripCase{"oneColumn", {{"x", "M", Kind::Protein}}},
        RoundTripCase{
            "negativeCheckValues",
            {{"hi", "\xE9\xE9\xFF-A", Kind::Protein}, {"lo", pattern(5, "\x80"), Kind::Protein}}},
        RoundTripCase{
            "namesOfDigits",
            {{"1", pattern(60, "ACGT"), Kind::DNA}, {"22", pattern(60, "AC-T"), Kind::DNA}}},
        RoundTripCase{
            "namesLikePositionLines",
            {{"51", pattern(57, "ACGT"), Kind::DNA}, {"57", pattern(57, "TGCA"), Kind::DNA}}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(MSFReader, RoundTripReadsTheWrittenNames) {
    // A name in the file ends at a blank and cannot be empty, so the writer has to change some.
    // The first comer keeps a name: "a b" becomes a_b, and the sequence really called a_b has to
    // move to a_b.1. The residues differ from row to row, so swapped names would be noticed.
    std::vector<Seq> read = roundTrip({{"a b", "MKV", Kind::Protein},
                                       {"a_b", "MKL", Kind::Protein},
                                       {"", "MKI", Kind::Protein},
                                       {"x", "MKM", Kind::Protein},
                                       {"x", "MKF", Kind::Protein}});
    EXPECT_EQ(read, (std::vector<Seq>{{"a_b", "MKV", Kind::Protein},
                                      {"a_b.1", "MKL", Kind::Protein},
                                      {"unnamed", "MKI", Kind::Protein},
                                      {"x", "MKM", Kind::Protein},
                                      {"x.1", "MKF", Kind::Protein}}));
}

TEST(MSFReader, RoundTripOfTheToolFixtures) {
    for (const char* name : {"mafft_prot.fa", "mafft_dna.fa", "mafft_rna.fa"}) {
        std::vector<Seq> seqs = MsfTest::readFasta(MsfTest::dataFile(name));
        // The prefix mafft_ is six characters long, so index 6 is the first letter after it: p, d
        // or r. FASTA does not state the kind, and the writer needs it, so it is taken from the
        // file name.
        Kind kind = name[6] == 'p' ? Kind::Protein : name[6] == 'd' ? Kind::DNA : Kind::RNA;
        for (Seq& seq : seqs)
            seq.kind = kind;
        EXPECT_EQ(roundTrip(seqs), seqs) << name;
    }
}

// The MSF files of other projects' test suites, against what an independent reader made
// of them.
std::vector<Seq> expectedReading(const std::string& dir, const std::string& name) {
    std::vector<Seq> seqs;
    // Copies names and residues and leaves the kind at its default. The qualifier picks the loader
    // from the support code over this function of the same name.
    for (const ZentTest::PeerSequence& seq : ZentTest::expectedReading(dir, "msf", name).sequences)
        seqs.push_back({seq.name, seq.residues});
    return seqs;
}

class PeerFiles : public ::testing::TestWithParam<const char*> {};

TEST_P(PeerFiles, ReadAsTheIndependentReaderDid) {
    // The peer files are optional. The skip leaves the test body at once, so it must come before
    // anything that reads from the directory.
    std::string dir = ZentTest::peerFilesDir();
    if (dir.empty())
        GTEST_SKIP() << ZentTest::peerFilesMissing;
    std::string name = GetParam();
    std::vector<Seq> expected = expectedReading(dir, name);
    // Without this, an expectation that came back empty could match a model that got no sequences,
    // and the test would pass without comparing anything.
    ASSERT_FALSE(expected.empty());
    Vorn::AlignModel model;
    Zent::MSFModelSource source;
    ASSERT_TRUE(source.retrieve((dir + "/files/msf/" + name).c_str(), model, nullptr, nullptr));
    EXPECT_EQ(MsfTest::sequencesOf(model), expected);
}

INSTANTIATE_TEST_SUITE_P(BioPerl, PeerFiles,
                         ::testing::Values("bioperl_cysprot.msf", "bioperl_cysprot1a.msf",
                                           "bioperl_cysprot1b.msf"),
                         [](const auto& info) {
                             std::string name = info.param;
                             // Drops the eight characters of bioperl_ and the extension, as a test
                             // name may not contain a dot. In bioperl_cysprot1a.msf the dot is at
                             // 17, so 17 - 8 = 9 characters are kept: cysprot1a.
                             return name.substr(8, name.find('.') - 8);
                         });

// Check values are verified: one sequence of this file was changed after its "Name:" line
// was written (neither the value over the residues with gaps, 4656, nor without, 3374,
// is the stated 8793), so the archive refuses the file where the other reader took it.
TEST(MSFReader, PeerFileWithAStaleCheckValueIsRefused) {
    std::string dir = ZentTest::peerFilesDir();
    if (dir.empty())
        GTEST_SKIP() << ZentTest::peerFilesMissing;
    std::string path = dir + "/files/msf/bioperl_testaln.msf";
    Vorn::AlignModel model;
    Zent::MSFModelSource source;
    cmn::OpContext context;
    EXPECT_FALSE(source.retrieve(path.c_str(), model, &context, nullptr));
    // The reported 4656 is the sum over the residues with gaps, so the message also pins down
    // which of the two sums the archive compares.
    EXPECT_EQ(context.messages(),
              (std::vector<std::string>{path + ": sequence \"1433_XENLA/1-227\" (line 16): Check: "
                                               "8793 in the header, the residues give 4656",
                                        "Failed to read data for URL: " + path}));
    // This model does not record calls, so the missing alignment is the sign that the refusal came
    // before any sequence was handed over.
    EXPECT_FALSE(model.getAlignment());
}

} // namespace
