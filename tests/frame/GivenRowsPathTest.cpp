#include "frame/GivenRowsPath.h"

#include "common/FormatDescriptor.h"
#include "msf/MSFClock.h"
#include "support/Alignments.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Messages = std::vector<std::string>;

struct Saved {
    bool ok;
    std::string text;
    Messages messages;
};

// Blanks and repeated names, more than one block of sixty columns, both residue kinds.
const ZentTest::Seqs seqs = {{"alpha", std::string(50, 'A') + "CCCCCGGGGG" + "ACGT-ACGTT"},
                             {"beta one", std::string(70, '-')},
                             {"alpha", "aCGTTTTTTT" + std::string(60, 'a')}};

Zent::Rows rowsOf(const ZentTest::Seqs& held) {
    Zent::Rows rows;
    for (const ZentTest::Seq& seq : held)
        rows.emplace_back(seq.residues.begin(), seq.residues.end());
    return rows;
}

// MSF files stamp the minute they are written in: both saves of a pair stamp this one.
class FixedMsfClock {
public:
    FixedMsfClock() {
        Zent::Msf::msfLocalTime = [] { return std::tm{}; };
    }
    ~FixedMsfClock() { Zent::Msf::msfLocalTime = Zent::Msf::currentLocalTime; }
    FixedMsfClock(const FixedMsfClock&) = delete;
    FixedMsfClock& operator=(const FixedMsfClock&) = delete;
};

// Saved from the host's rows, or from the given ones beside sequences of names alone.
Saved savedBy(Vorn::ModelSource& source, const std::string& path, ZentTest::Kind kind,
              const Zent::Rows* given) {
    ZentTest::Seqs names = seqs;
    for (ZentTest::Seq& seq : names)
        seq.residues = given ? "" : seq.residues;
    Vorn::AlignModel model = ZentTest::modelOf(names, kind);
    cmn::OpContext context;
    bool ok = false;
    if (given) {
        const Zent::AlignedRows rows(*given);
        ok = Zent::saveWithRows(source, path.c_str(), model, &context, rows, nullptr);
    } else {
        ok = source.save(path.c_str(), model, &context);
    }
    return {ok, ZentTest::readFile(path), context.messages()};
}

// Every writer that takes rows beside the model writes from them the file the host's own rows
// give, with the same messages; rows that do not match the sequences write nothing and fail.
TEST(GivenRowsPath, WritesWhatTheHostsRowsWrite) {
    const FixedMsfClock clock;
    std::set<std::string> tried;
    for (const Zent::FormatDescriptor* format : Zent::formatDescriptors()) {
        for (bool wrapped : {false, true}) {
            auto source = format->makeSource();
            if (!Zent::writesGivenRows(*source) || (wrapped && !format->takeOptions))
                continue;
            if (format->takeOptions) {
                Zent::FormatOptions options;
                options.wrapStockholm = wrapped;
                format->takeOptions(*source, options);
            }
            const std::string label = format->name + std::string(wrapped ? " wrapped" : "");
            tried.insert(format->name);
            for (ZentTest::Kind kind : {ZentTest::Kind::DNA, ZentTest::Kind::Protein}) {
                ZentTest::TempDir dir;
                const Saved host = savedBy(*source, dir.file("host"), kind, nullptr);
                ASSERT_TRUE(host.ok) << label;
                const Zent::Rows all = rowsOf(seqs);
                const Saved given = savedBy(*source, dir.write("given", "old"), kind, &all);
                EXPECT_TRUE(given.ok) << label;
                EXPECT_EQ(given.text, host.text) << label;
                EXPECT_EQ(given.messages, host.messages) << label;
                const Zent::Rows missing(all.begin(), all.end() - 1);
                const Saved unmatched = savedBy(*source, dir.write("short", "old"), kind, &missing);
                EXPECT_FALSE(unmatched.ok) << label;
                EXPECT_EQ(unmatched.text, "old") << label;
                EXPECT_EQ(unmatched.messages, Messages{"Failed to get alignment data"}) << label;
            }
        }
    }
    EXPECT_EQ(tried, (std::set<std::string>{"clustal", "msf", "nex", "phy", "stockholm"}));
}

} // namespace
