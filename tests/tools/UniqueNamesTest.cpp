// Every writer of the library and the converter write the same names for the same host
// names, and the converter warns about exactly the names that came out changed.

#include "RunAlnconv.h"

#include "frame/MSFModelSource.h"
#include "frame/NexusModelSource.h"
#include "frame/PHYModelSource.h"
#include "support/Alignments.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

using Names = std::vector<std::string>;

// names and readBack are matched by position, so both need the same length.
struct NamesCase {
    const char* title;
    const char* format;    // alnconv's --to
    const char* extension; // the library's writer for it; null when the converter alone has one
    Names names;
    Names readBack; // the names the written file gives back
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NamesCase. Failures then show the title rather than the raw bytes of the struct.
void PrintTo(const NamesCase& c, std::ostream* out) {
    *out << c.title;
}

// Any extension other than "msf" and "nex" ends up with the PHYLIP source, so a case for a further
// format needs a branch here.
std::unique_ptr<Vorn::ModelSource> librarySource(const std::string& extension) {
    if (extension == "msf")
        return std::make_unique<Zent::MSFModelSource>();
    if (extension == "nex")
        return std::make_unique<Zent::NexusModelSource>();
    return std::make_unique<Zent::PHYModelSource>();
}

// The residues are the same for all, so only names can differ. Joining std::string values keeps a
// NUL inside a name, as the NUL cases need.
std::string fastaOf(const Names& names) {
    std::string text;
    for (const std::string& name : names)
        text += ">" + name + "\nACGT\n";
    return text;
}

// Takes everything after '>' as the name, blanks included.
Names fastaNames(const std::string& fasta) {
    Names names;
    std::istringstream in(fasta);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '>')
            names.push_back(line.substr(1));
    return names;
}

// As the converter's messages show a name.
std::string visible(const std::string& name) {
    std::string shown;
    for (char c : name)
        shown += c == '\0' ? std::string("\\x00") : std::string(1, c);
    return shown;
}

// Every line counts, so an unrelated message on standard error also upsets the count in the test.
Names warningLines(const std::string& err) {
    Names lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Each case gets its own directory from AlnconvTest and its data from the parameter interface.
class UniqueNames : public ZentTest::AlnconvTest, public ::testing::WithParamInterface<NamesCase> {
protected:
    // The names the library's writer gives the file, as its reader reads them back.
    Names librarySaved(const NamesCase& c) const {
        ZentTest::Seqs seqs;
        for (const std::string& name : c.names)
            seqs.push_back({name, "ACGT"});
        Vorn::AlignModel model = ZentTest::modelOf(seqs);
        // c.extension must not be null here; the test checks it before calling.
        const std::string path = dir.file(std::string("library.") + c.extension);
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(librarySource(c.extension)->save(path.c_str(), model, nullptr));
        Vorn::AlignModel read;
        EXPECT_TRUE(librarySource(c.extension)->retrieve(path.c_str(), read, nullptr, nullptr));
        Names names;
        for (const ZentTest::Seq& seq : ZentTest::contentOf(read))
            names.push_back(seq.name);
        return names;
    }
};

TEST_P(UniqueNames, LibraryAndConverterWriteAndWarnAlike) {
    const NamesCase& c = GetParam();
    write("in.fa", fastaOf(c.names));
    // --exact: the library's own layout, which the converter's default differs from.
    ZentTest::Result converted = run({"--exact", "in.fa", "--to", c.format, "out.txt"});
    ASSERT_EQ(converted.status, 0) << converted.err;
    // Without --fasta-whole-header a name with a blank would be written as one word, and "a b" of
    // the NEXUS NUL case could not be compared.
    ZentTest::Result back = run({"--fasta-whole-header", "--from", c.format, "out.txt", "-"});
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(fastaNames(back.out), c.readBack);
    if (c.extension) {
        EXPECT_EQ(librarySaved(c), c.readBack);
    }
    // One warning for each name that changed, naming what it became, in order.
    Names warnings = warningLines(converted.err);
    std::size_t line = 0;
    // line advances only for changed names. With x, x, x.1 read back as x, x.2, x.1, only the
    // second differs, so exactly one warning is due.
    for (std::size_t i = 0; i < c.names.size(); ++i) {
        if (c.names[i] == c.readBack[i])
            continue;
        // ASSERT, since the next check indexes warnings[line].
        ASSERT_LT(line, warnings.size()) << "no warning for '" << c.names[i] << "'";
        EXPECT_NE(warnings[line].find("'" + visible(c.names[i]) + "'"), std::string::npos)
            << warnings[line];
        ++line;
    }
    // Warnings left over would concern names that did not change.
    EXPECT_EQ(line, warnings.size()) << converted.err;
}

// With a letter added the names have 131 characters and differ only in the last, so cutting to 128
// makes them equal. The second then gives up two more characters for ".1": 126 + 2 = 128.
const std::string long130(130, 'n');
// The explicit length is needed, as construction from the bare literal would stop at the NUL and
// give "a".
const std::string nul("a\0b", 3);

// In the LaterNameKept cases the second x cannot become x.1, because the third sequence already
// has that name, so it takes x.2. PHYLIP cuts to ten characters, where both long names read
// abcdefghij, and the second becomes abcdefgh.1, again ten. The titles become part of the test
// names, so they must be unique and hold no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Formats, UniqueNames,
    ::testing::Values(
        NamesCase{"MsfLaterNameKept", "msf", "msf", {"x", "x", "x.1"}, {"x", "x.2", "x.1"}},
        NamesCase{"MsfLongNamesCut",
                  "msf",
                  "msf",
                  {long130 + "a", long130 + "b", "y"},
                  {std::string(128, 'n'), std::string(126, 'n') + ".1", "y"}},
        NamesCase{"MsfNul", "msf", "msf", {nul, "c"}, {"a_b", "c"}},
        NamesCase{"NexusLaterNameKept", "nex", "nex", {"x", "x", "x.1"}, {"x", "x.2", "x.1"}},
        NamesCase{"NexusQuotedTwice", "nex", "nex", {"a_b", "a_b"}, {"a_b", "a_b.1"}},
        NamesCase{"NexusNul", "nex", "nex", {nul, "c"}, {"a b", "c"}},
        NamesCase{"PhylipLaterNameKept", "phy", "phy", {"x", "x", "x.1"}, {"x", "x.2", "x.1"}},
        NamesCase{"PhylipAlikeInTheField",
                  "phy",
                  "phy",
                  {"abcdefghijK", "abcdefghijL"},
                  {"abcdefghij", "abcdefgh.1"}},
        NamesCase{"PhylipNul", "phy", "phy", {nul, "c"}, {"a_b", "c"}},
        NamesCase{"RelaxedPhylipLaterNameKept",
                  "phylip-relaxed",
                  nullptr,
                  {"x", "x", "x.1"},
                  {"x", "x.2", "x.1"}},
        NamesCase{"FastaLaterNameKept", "fasta", nullptr, {"x", "x", "x.1"}, {"x", "x.2", "x.1"}}),
    [](const auto& info) { return std::string(info.param.title); });

} // namespace
