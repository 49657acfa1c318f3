// Round trips: seeded random alignments written by each writer and read back by the same
// format's reader. Residues and order come back as written; kinds and names come back as the
// format's rules below give them, each rule stated where its expectation is computed.
#include "RandomAlignment.h"

#include "stockholm/StockholmFormat.h"
#include "support/ReadContract.h"

#include "common/SourceBody.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <set>

namespace {

using ZentTest::AlignmentSpec;
using ZentTest::Kind;
using ZentTest::kindOf;

constexpr std::uint32_t casesPerFormat = 300;
constexpr int failuresShown = 5;

// What a format's reader is expected to give back for an alignment its writer wrote.
struct Expected {
    std::vector<std::string> names;
    std::vector<Kind> kinds;
    std::vector<std::string> hostNames; // in the written model after the save
};

struct Format {
    const char* extension;
    std::function<std::unique_ptr<Vorn::ModelSource>()> makeSource;
    std::function<Expected(const AlignmentSpec&)> expect;
};

void PrintTo(const Format& format, std::ostream* os) {
    *os << format.extension;
}

bool holdsAny(const std::string& text, const char* letters) {
    return text.find_first_of(letters) != std::string::npos;
}

std::vector<Kind> sameKind(const AlignmentSpec& spec, Kind kind) {
    return std::vector<Kind>(spec.rows.size(), kind);
}

// PHYLIP records no kind: the reader derives it from the letters of all sequences together,
// protein when any residue is one of E, F, I, L, P, Q, X, Z, else RNA when any is U, else DNA.
Kind phylipKind(const AlignmentSpec& spec) {
    bool uracil = false;
    for (const auto& row : spec.rows) {
        if (holdsAny(row, "EFILPQXZ"))
            return Kind::Protein;
        uracil = uracil || holdsAny(row, "U");
    }
    return uracil ? Kind::RNA : Kind::DNA;
}

// PHYLIP names live in a field of 10 characters: a longer name loses everything from its
// 11th character on, and the reader drops the blanks at the end of the field.
std::string phylipName(const std::string& name) {
    std::string field = name.substr(0, 10);
    field.erase(field.find_last_not_of(' ') + 1);
    return field;
}

// A field that repeats an earlier one gets ".1", ".2", ... in place of its last characters
// where the field has no room, skipping every field written for another sequence; a sequence
// so renamed carries its field in the host model too.
Expected expectPhylip(const AlignmentSpec& spec) {
    Expected expected{{}, sameKind(spec, phylipKind(spec)), spec.names};
    for (const auto& name : spec.names)
        expected.names.push_back(phylipName(name));
    std::set<std::string> taken(expected.names.begin(), expected.names.end()), given;
    for (std::size_t i = 0; i < expected.names.size(); ++i) {
        std::string& name = expected.names[i];
        const std::string base = name;
        for (int counter = 1; !given.insert(name).second; ++counter) {
            const std::string suffix = "." + std::to_string(counter);
            name = base.substr(0, 10 - suffix.size()) + suffix;
            if (taken.count(name))
                name = base;
        }
        if (name != base)
            expected.hostNames[i] = name;
    }
    return expected;
}

// NEXUS records the kind of the first sequence in DATATYPE, and all sequences come back of it.
// Names, as the writer writes them and the reader reads them:
// - apostrophes are dropped;
// - a name holding '_' or one of ( ) { } / \ , : = * " ` + - < > ~ is written quoted, and the
//   reader keeps a quoted name as it stands, blanks and underscores included;
// - any other name is written with its blanks as '_', which the reader turns back to blanks;
// - ';', '[' and ']' are written as '_': quoted they come back as '_', unquoted as blanks;
// - a name that is empty when written becomes "unnamed";
// - a written name that repeats an earlier written one gets ".1", ".2", ... (inside the
//   quotes of a quoted name), skipping every name written for another sequence, before it or
//   after it.
struct NexusName {
    std::string text; // as the reader gives it back
    bool quoted;
    std::string written() const {
        if (quoted)
            return "'" + text + "'";
        std::string word = text;
        for (char& c : word)
            c = c == ' ' ? '_' : c;
        return word;
    }
};

NexusName nexusName(const std::string& name) {
    const bool quoted = holdsAny(name, "_(){}/\\,:=*\"`+-<>~");
    std::string text;
    for (char c : name) {
        if (c == '\'')
            continue;
        const bool breaking = c == ';' || c == '[' || c == ']';
        text += breaking ? (quoted ? '_' : ' ') : c;
    }
    if (text.empty())
        return {"unnamed", false};
    return {text, quoted};
}

std::vector<std::string> nexusNames(const std::vector<std::string>& names) {
    std::set<std::string> taken, given;
    for (const auto& name : names)
        taken.insert(nexusName(name).written());
    std::vector<std::string> result;
    for (const auto& name : names) {
        const NexusName base = nexusName(name);
        NexusName read = base;
        for (int suffix = 1; !given.insert(read.written()).second; ++suffix) {
            read.text = base.text + "." + std::to_string(suffix);
            if (taken.count(read.written()))
                read = base;
        }
        result.push_back(read.text);
    }
    return result;
}

Expected expectNexus(const AlignmentSpec& spec) {
    return {nexusNames(spec.names), sameKind(spec, spec.kind), spec.names};
}

// MSF records the kind in its Type letter, taken from the first sequence: N for DNA or RNA,
// P otherwise. The reader gives amino acids for P; for N it gives each sequence RNA when its
// residues hold U and no T, else DNA.
std::vector<Kind> msfKinds(const AlignmentSpec& spec) {
    if (spec.kind == Kind::Protein)
        return sameKind(spec, Kind::Protein);
    std::vector<Kind> kinds;
    for (const auto& row : spec.rows)
        kinds.push_back(holdsAny(row, "U") && !holdsAny(row, "T") ? Kind::RNA : Kind::DNA);
    return kinds;
}

// MSF names, as the writer writes them and the reader reads them back unchanged:
// - white space becomes '_', and an empty name is written as "unnamed";
// - a written name that repeats an earlier one gets ".1", ".2", ..., skipping every name
//   written for another sequence of the alignment, before it or after it;
// - a sequence so renamed carries the suffix in the host model too, after its host name (or
//   after "unnamed" when that is empty); other host names stay as they were.
Expected expectMsf(const AlignmentSpec& spec) {
    Expected expected{{}, msfKinds(spec), spec.names};
    for (std::string name : spec.names) {
        for (char& c : name)
            c = c == ' ' ? '_' : c;
        expected.names.push_back(name.empty() ? "unnamed" : name);
    }
    std::set<std::string> taken(expected.names.begin(), expected.names.end()), given;
    for (std::size_t i = 0; i < expected.names.size(); ++i) {
        std::string& name = expected.names[i];
        if (given.insert(name).second)
            continue;
        const std::string base = name;
        std::string suffix;
        for (int counter = 1; taken.count(base + suffix); ++counter)
            suffix = "." + std::to_string(counter);
        name = base + suffix;
        taken.insert(name);
        given.insert(name);
        std::string& host = expected.hostNames[i];
        host = (host.empty() ? "unnamed" : host) + suffix;
    }
    return expected;
}

// Clustal and Stockholm record no kind: it follows from the letters of all sequences as
// PHYLIP's does, a protein letter or U of either case counting.
Kind blockKind(const AlignmentSpec& spec) {
    AlignmentSpec upper = spec;
    for (std::string& row : upper.rows)
        for (char& c : row)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return phylipKind(upper);
}

// Clustal names follow the MSF rules.
Expected expectClustal(const AlignmentSpec& spec) {
    Expected expected = expectMsf(spec);
    expected.kinds = sameKind(spec, blockKind(spec));
    return expected;
}

// Stockholm names too, but a name written with '#' or "//" first begins with '_' instead;
// the host keeps its own name, with the suffix the file shows.
Expected expectStockholm(const AlignmentSpec& spec) {
    AlignmentSpec renamed = spec;
    for (std::string& name : renamed.names)
        if (!name.empty() && (name[0] == '#' || name.compare(0, 2, "//") == 0))
            name[0] = '_';
    Expected expected = expectClustal(renamed);
    for (std::size_t i = 0; i < spec.names.size(); ++i) {
        std::string& host = expected.hostNames[i];
        if (host == renamed.names[i]) {
            host = spec.names[i];
            continue;
        }
        const std::size_t base = renamed.names[i].empty() ? 7 : renamed.names[i].size();
        host = (spec.names[i].empty() ? "unnamed" : spec.names[i]) + host.substr(base);
    }
    return expected;
}

Format roundTripOf(const char* name, std::function<Expected(const AlignmentSpec&)> expect) {
    return {name, ZentTest::formatNamed(name)->makeSource, std::move(expect)};
}

const Format phylip = roundTripOf("phy", expectPhylip);
const Format nexus = roundTripOf("nex", expectNexus);
const Format msf = roundTripOf("msf", expectMsf);
const Format clustal = roundTripOf("clustal", expectClustal);
const Format stockholm = roundTripOf("stockholm", expectStockholm);
// The converter's --stockholm-wrap layout, read by the same reader.
const Format wrappedStockholm{"stockholm_wrap",
                              Zent::newSource<Zent::FormatSource<Zent::Stockholm::WrappedFormat>>,
                              expectStockholm};

// A format that writes is round tripped here too, its expectation stated with the others.
TEST(RoundTrip, EveryWriterOfTheListIsRoundTripped) {
    std::set<std::string> writers;
    for (ZentTest::Format format : ZentTest::allFormats())
        if (format->writable)
            writers.insert(format->name);
    EXPECT_EQ(writers, (std::set<std::string>{phylip.extension, nexus.extension, msf.extension,
                                              clustal.extension, stockholm.extension}));
}

std::string joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const auto& text : texts)
        all += "[" + text + "]";
    return all;
}

// Writes and reads one alignment; every difference from the expectation is a test failure.
void roundTrip(const Format& format, const AlignmentSpec& spec, const std::string& path) {
    auto source = format.makeSource();
    Vorn::AlignModel written;
    written.setAlignment(ZentTest::buildAlignment(spec));
    cmn::OpContext writeContext;
    ASSERT_TRUE(source->save(path.c_str(), written, &writeContext))
        << joined(writeContext.messages());
    ASSERT_TRUE(writeContext.messages().empty()) << joined(writeContext.messages());

    Vorn::AlignModel read;
    cmn::OpContext readContext;
    bool result = false;
    try {
        result = source->retrieve(path.c_str(), read, &readContext, nullptr);
    } catch (const std::exception& error) {
        FAIL() << "the reader threw: " << error.what() << "\n" << ZentTest::readFile(path);
    }
    ASSERT_TRUE(result) << joined(readContext.messages()) << "\n" << ZentTest::readFile(path);
    ASSERT_TRUE(readContext.messages().empty()) << joined(readContext.messages());
    auto alignment = read.getAlignment();
    ASSERT_TRUE(alignment);
    ASSERT_EQ(alignment->getDimension(), spec.rows.size());

    const Expected expected = format.expect(spec);
    std::vector<std::string> hostNames;
    for (unsigned i = 0; i < written.getAlignment()->getDimension(); ++i)
        hostNames.push_back(written.getAlignment()->getSequence(i)->getName());
    EXPECT_EQ(hostNames, expected.hostNames);

    std::vector<std::string> names, rows;
    std::vector<Kind> kinds;
    for (unsigned i = 0; i < alignment->getDimension(); ++i) {
        auto sequence = alignment->getSequence(i);
        names.push_back(sequence->getName());
        rows.push_back(sequence->getData());
        kinds.push_back(kindOf(*sequence));
    }
    EXPECT_EQ(rows, spec.rows);
    EXPECT_EQ(names, expected.names);
    EXPECT_EQ(kinds, expected.kinds);
}

class RoundTripTest : public ::testing::TestWithParam<Format> {};

TEST_P(RoundTripTest, RandomAlignmentsComeBackAsTheFormatRulesSay) {
    const Kind kinds[] = {Kind::DNA, Kind::RNA, Kind::Protein};
    ZentTest::TempDir dir;
    const std::string path = dir.file(std::string("round-trip.") + GetParam().extension);
    const ::testing::TestResult& result =
        *::testing::UnitTest::GetInstance()->current_test_info()->result();
    int failedSeeds = 0;
    for (std::uint32_t seed = 1; seed <= casesPerFormat && failedSeeds < failuresShown; ++seed) {
        const AlignmentSpec spec = ZentTest::randomAlignment(seed, kinds[seed % 3]);
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + ZentTest::describe(spec));
        const int partsBefore = result.total_part_count();
        roundTrip(GetParam(), spec, path);
        failedSeeds += result.total_part_count() > partsBefore ? 1 : 0;
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, RoundTripTest,
                         ::testing::Values(phylip, nexus, msf, clustal, stockholm,
                                           wrappedStockholm),
                         [](const auto& info) { return std::string(info.param.extension); });

// Names that are words of the formats themselves come back like any other name (MSF once
// took a sequence called "Len:" for a name line without a name).
TEST(RoundTripNames, KeywordsComeBackAsNames) {
    const AlignmentSpec spec{Kind::DNA,
                             {"Len:", "Len:", "Name:", "Check:", "//", "MSF:..", "END;", "MATRIX"},
                             std::vector<std::string>(8, "ACGT-")};
    ZentTest::TempDir dir;
    for (const Format* format : {&phylip, &nexus, &msf}) {
        SCOPED_TRACE(format->extension);
        roundTrip(*format, spec, dir.file(std::string("keywords.") + format->extension));
    }
}

// Empty alignments: no sequences, or sequences without columns. MSF, NEXUS, Clustal and
// Stockholm write no file (nor truncate one that is there) and call it success; PHYLIP writes
// the header with the zero in it, and its reader refuses that header.
struct EmptyCase {
    const char* name;
    unsigned sequences;
};

void PrintTo(const EmptyCase& c, std::ostream* os) {
    *os << c.name;
}

const EmptyCase emptyCases[] = {{"NoSequences", 0}, {"NoColumns", 2}};

boost::shared_ptr<Vorn::Alignment> emptyAlignment(unsigned sequences) {
    AlignmentSpec spec;
    for (unsigned i = 0; i < sequences; ++i) {
        spec.names.push_back("seq" + std::to_string(i));
        spec.rows.push_back("");
    }
    return ZentTest::buildAlignment(spec);
}

class EmptyAlignmentTest : public ::testing::TestWithParam<EmptyCase> {
protected:
    ZentTest::TempDir dir;
    cmn::OpContext context;

    bool save(Vorn::ModelSource& source, const std::string& path) {
        Vorn::AlignModel model;
        model.setAlignment(emptyAlignment(GetParam().sequences));
        return source.save(path.c_str(), model, &context);
    }
};

TEST_P(EmptyAlignmentTest, AllButPhylipWriteNoFile) {
    for (const Format* format : {&nexus, &msf, &clustal, &stockholm}) {
        const char* extension = format->extension;
        SCOPED_TRACE(extension);
        auto source = format->makeSource();
        const std::string absent = dir.file(std::string("absent.") + extension);
        EXPECT_TRUE(save(*source, absent));
        EXPECT_FALSE(ZentTest::fileExists(absent));
        const std::string present = dir.write(std::string("present.") + extension, "kept\n");
        EXPECT_TRUE(save(*source, present));
        EXPECT_EQ(ZentTest::readFile(present), "kept\n");
        EXPECT_TRUE(context.messages().empty());
    }
}

TEST_P(EmptyAlignmentTest, PhylipWritesAHeaderItsReaderRefuses) {
    auto phylipSource = phylip.makeSource();
    Vorn::ModelSource& source = *phylipSource;
    const std::string path = dir.file("empty.phy");
    ASSERT_TRUE(save(source, path));
    const unsigned count = GetParam().sequences;
    std::string expectedFile = std::to_string(count) + " 0\n";
    for (unsigned i = 0; i < count; ++i)
        expectedFile += "seq" + std::to_string(i) + "       \n";
    EXPECT_EQ(ZentTest::readFile(path), expectedFile);

    Vorn::AlignModel model;
    cmn::OpContext readContext;
    EXPECT_FALSE(source.retrieve(path.c_str(), model, &readContext, nullptr));
    const std::vector<std::string> messages{"Line 1",
                                            count == 0
                                                ? "Couldn't parse number of sequences from header"
                                                : "Couldn't parse sequence length from header",
                                            "Failed to read PHYLIP data for URL: " + path};
    EXPECT_EQ(readContext.messages(), messages);
    EXPECT_FALSE(model.getAlignment());
}

INSTANTIATE_TEST_SUITE_P(Shapes, EmptyAlignmentTest, ::testing::ValuesIn(emptyCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
