/*
 * Checks the model sources a host uses to read and write alignments: which ids and paths they
 * answer to, when they look at a file's content, and how they report failure. One table holds a
 * row per source with its expected strings and a function that makes it, and the parameterized
 * tests run once for each row. The other tests compare that table with the list of format
 * descriptors, or cover what only some sources do, such as the native one refusing to save. The
 * tests that touch real files work in temporary directories.
 */
#include "frame/MMSAModelSource.h"
#include "frame/MSFModelSource.h"
#include "frame/NexusModelSource.h"
#include "frame/PHYModelSource.h"

#include "common/FormatDescriptor.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

struct SourceRow {
    const char* name;
    const char* formatId;
    const char* description;
    // A path the source must accept by its name alone; no such file is made.
    const char* handledPath;
    // True for the sources that also accept a file by its content when its extension is not
    // theirs.
    bool looksIntoFiles;
    std::function<std::unique_ptr<Vorn::ModelSource>()> make;
};

// GoogleTest calls this to show a row in its messages; without it the struct would be printed as
// raw bytes.
void PrintTo(const SourceRow& row, std::ostream* os) {
    *os << row.name;
}

// Gives every source type a maker of the same signature, so that one table can hold them all.
template <class T> std::unique_ptr<Vorn::ModelSource> make() {
    return std::make_unique<T>();
}

// The order counts: the ids are compared, in sequence, with those of the descriptor list's library
// formats. The paths vary on purpose: "a.MSA" and "a.Nex" need a match that ignores case, and
// "set.tar.phy" one that goes by the last extension.
const SourceRow rows[] = {
    {"MMSAModelSource", "MSA", "MSA Alignment File Format", "a.MSA", true,
     make<Zent::MMSAModelSource>},
    {"MSFModelSource", "MSF", "MSF Alignment File Format", "a.msf", false,
     make<Zent::MSFModelSource>},
    {"NexusModelSource", "NEX", "NEXUS Alignment File Format", "a.Nex", true,
     make<Zent::NexusModelSource>},
    {"PHYModelSource", "PHY", "PHYLIP Alignment File Format", "set.tar.phy", false,
     make<Zent::PHYModelSource>},
};

class SourceTable : public ::testing::TestWithParam<SourceRow> {};

// The host's sources are the list's library formats, one each, and do what the descriptor's
// own source does.
TEST(ModelSourceFrame, ExportedSourcesAreTheListsLibraryFormats) {
    std::vector<std::string> exported, library;
    for (const SourceRow& row : rows)
        exported.push_back(row.formatId);
    for (const Zent::FormatDescriptor* format : Zent::formatDescriptors()) {
        if (!format->library)
            continue;
        auto own = format->makeSource();
        library.push_back(own->getSupportedFormats()[0].first);
        for (const SourceRow& row : rows) {
            // Picks the table row with this format's id. A format without a row passes through
            // here unnoticed and is caught by the comparison of the two lists at the end.
            if (library.back() != row.formatId)
                continue;
            auto host = row.make();
            EXPECT_EQ(host->getSupportedFormats(), own->getSupportedFormats()) << row.name;
            // Built from the descriptor's first extension, so the host's source and the
            // descriptor's are also compared on a path the table does not spell out.
            const std::string path = std::string("a.") + format->extensions.front();
            EXPECT_TRUE(format->hasExtension(path.c_str())) << row.name;
            EXPECT_EQ(host->handles(path.c_str()), own->handles(path.c_str())) << row.name;
            EXPECT_EQ(host->handles(row.handledPath), own->handles(row.handledPath)) << row.name;
        }
    }
    // Equal only if both sides hold the same ids in the same order, so an entry missing from
    // either side, or repeated, fails here.
    EXPECT_EQ(exported, library);
}

TEST_P(SourceTable, NamesFormatsAndTypes) {
    const SourceRow& row = GetParam();
    auto source = row.make();
    EXPECT_STREQ(source->getName(), row.name);
    // The second round would find two entries if a source kept its list and added to it on every
    // call.
    for (int i = 0; i < 2; ++i) { // a new one-element list each time
        Vorn::FormatList formats = source->getSupportedFormats();
        ASSERT_EQ(formats.size(), 1u);
        EXPECT_EQ(formats[0].first, row.formatId);
        EXPECT_EQ(formats[0].second, row.description);
    }
    EXPECT_TRUE(source->supports(row.formatId));
    EXPECT_FALSE(source->supports("FASTA"));
    EXPECT_TRUE(source->handles(row.handledPath));
    EXPECT_STREQ(source->getType(row.handledPath), Vorn::AlignModel::className);
    // A path the source does not handle has the type "", not null, so a caller can read the result
    // as a C string without a check.
    const char* unhandled = source->getType("/nonexistent/align.txt");
    ASSERT_NE(unhandled, nullptr);
    EXPECT_STREQ(unhandled, "");
    EXPECT_FALSE(source->handles("/nonexistent/align"));
}

TEST_P(SourceTable, ContentTestOnlyForNativeAndNexus) {
    const SourceRow& row = GetParam();
    auto source = row.make();
    ZentTest::TempDir dir;
    // Neither .dat nor .txt belongs to a source in the table, so only content can decide. The four
    // bytes "MMSA" are enough for the native format, and "#nexus" is found in lower case and after
    // an empty line.
    std::string native = dir.write("align.dat", "MMSA");
    std::string nexus = dir.write("tree.txt", "\n#nexus\n");
    bool isNative = std::strcmp(row.formatId, "MSA") == 0;
    bool isNexus = std::strcmp(row.formatId, "NEX") == 0;
    EXPECT_EQ(source->handles(native.c_str()), isNative);
    EXPECT_EQ(source->handles(nexus.c_str()), isNexus);
    EXPECT_STREQ(source->getType(native.c_str()), isNative ? Vorn::AlignModel::className : "");
    // Ties the table's flag to what was just observed: it has to be true for the MSA and NEX rows
    // and false for the other two.
    EXPECT_EQ(row.looksIntoFiles, isNative || isNexus);
}

// A null path is no path: not handled, and read or written as the empty path, which fails
// to open.
TEST_P(SourceTable, NullPathFailsToOpen) {
    auto source = GetParam().make();
    EXPECT_FALSE(source->handles(nullptr));
    EXPECT_STREQ(source->getType(nullptr), "");
    Vorn::AlignModel model;
    cmn::OpContext context;
    // The native source is left out of the save because it refuses without a message. Its message
    // comes from retrieve, the MSF source's from save, and the other two run both, so the last
    // message checked below is the one from save.
    bool writable = std::strcmp(GetParam().formatId, "MSA") != 0;
    bool isMsf = std::strcmp(GetParam().formatId, "MSF") == 0;
    if (!isMsf) { // the archive reports a file it cannot open by throwing
        EXPECT_FALSE(source->retrieve(nullptr, model, &context, nullptr));
    }
    if (writable) {
        // The model needs an alignment with residues: without that data the save could fail for a
        // different reason than the path.
        auto alignment = Vorn::Alignment::create(Vorn::ProteinClass, 0);
        auto sequence = Vorn::AASequence::create();
        sequence->appendData("ACDE", 4);
        alignment->appendSequence(sequence, true);
        model.setAlignment(alignment);
        EXPECT_FALSE(source->save(nullptr, model, &context));
    }
    ASSERT_FALSE(context.messages().empty());
    EXPECT_EQ(context.messages().back(), "Failed to open URL: ");
}

// The row's name becomes part of the test's name, so it has to be unique and made of characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(FourSources, SourceTable, ::testing::ValuesIn(rows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ModelSourceFrame, EmptyOrMissingNativeFileIsNotHandled) {
    ZentTest::TempDir dir;
    Zent::MMSAModelSource source;
    std::string empty = dir.write("align.dat", "");
    EXPECT_FALSE(source.handles(empty.c_str()));
    EXPECT_STREQ(source.getType(empty.c_str()), "");
    EXPECT_FALSE(source.handles(dir.file("missing.dat").c_str()));
}

TEST(ModelSourceFrame, StaticFormatConstants) {
    EXPECT_STREQ(Zent::MMSAModelSource::MSA_ALN_Format, "MSA");
    EXPECT_STREQ(Zent::MSFModelSource::MSF_ALN_Format, "MSF");
    EXPECT_STREQ(Zent::NexusModelSource::NEX_ALN_Format, "NEX");
    EXPECT_STREQ(Zent::PHYModelSource::PHY_ALN_Format, "PHY");
}

TEST(ModelSourceFrame, NativeSourceNeverSaves) {
    ZentTest::TempDir dir;
    Zent::MMSAModelSource source;
    Vorn::AlignModel model(dir.file("out.msa"));
    cmn::OpContext context;
    EXPECT_FALSE(source.save(dir.file("out.msa").c_str(), model, &context));
    EXPECT_FALSE(source.save(model, &context));
    EXPECT_FALSE(ZentTest::fileExists(dir.file("out.msa")));
    // The refusal is silent: save returns false, but nothing is reported to the context and no
    // file appears.
    EXPECT_TRUE(context.messages().empty());
    EXPECT_EQ(context.failCalls(), 0);
}

// A model whose accept() calls back nothing: the visitor cannot fail, so the call succeeds.
class SilentModel : public Vorn::Model {
public:
    // Counts the call and leaves the visitor untouched, so no file is opened on its behalf.
    void accept(Common::VisitorBase&) override { ++accepted; }
    void clear() override {}
    void addSequence(boost::shared_ptr<Vorn::Sequence>) override {}
    int accepted = 0;
};

TEST(ModelSourceFrame, ResultIsTheNegationOfTheVisitorsFailedFlag) {
    Zent::MMSAModelSource native;
    Zent::PHYModelSource phylip;
    SilentModel silent;
    // The path does not exist, yet the call succeeds: the file would be opened by the visitor, and
    // this model never calls it.
    EXPECT_TRUE(native.retrieve("/nonexistent/a.msa", silent, nullptr, nullptr));
    EXPECT_TRUE(phylip.save("/nonexistent/a.phy", silent, nullptr));
    // One accept from retrieve and one from save: each call hands its visitor to the model exactly
    // once.
    EXPECT_EQ(silent.accepted, 2);

    Vorn::AlignModel model;
    cmn::OpContext context;
    // A real model does call the visitor back, so the same missing path now fails. It fails alike
    // with a null context, where there is nowhere to report to, and the model is left without an
    // alignment.
    EXPECT_FALSE(native.retrieve("/nonexistent/a.msa", model, &context, nullptr));
    EXPECT_FALSE(native.retrieve("/nonexistent/a.msa", model, nullptr, nullptr));
    EXPECT_FALSE(model.getAlignment());
}

TEST(ModelSourceFrame, SourcesAreCopyableAndStateless) {
    Zent::NexusModelSource a;
    Zent::NexusModelSource b(a);
    b = a;
    EXPECT_STREQ(b.getName(), "NexusModelSource");
}

} // namespace
