#include "frame/NexusModelSource.h"
#include "frame/PHYModelSource.h"

#include "support/TempDir.h"

#include "VornCommon/OpContext.h"
#include "VornModel/Model.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int sequenceCount = 20;
constexpr int columns = 400000;

std::string residues(int row) {
    std::string bytes(columns, 'A');
    for (int i = 0; i < columns; ++i)
        bytes[i] = "ACGT"[(i * 7 + row) % 4];
    return bytes;
}

std::string phylipText() {
    std::string text = std::to_string(sequenceCount) + " " + std::to_string(columns) + "\n";
    for (int row = 0; row < sequenceCount; ++row)
        text += "seq" + std::to_string(row + 10) + "     " + residues(row) + "\n";
    return text;
}

std::string nexusText() {
    std::string text = "#NEXUS\nbegin data;\ndimensions ntax=" + std::to_string(sequenceCount) +
                       " nchar=" + std::to_string(columns) +
                       ";\nformat datatype=dna missing=? gap=-;\nmatrix\n";
    for (int row = 0; row < sequenceCount; ++row)
        text += "seq" + std::to_string(row) + " " + residues(row) + "\n";
    return text + ";\nend;\n";
}

// Cuts the file short as soon as it is next opened, from a thread of its own, while the
// reader that opened it goes on reading.
class CutOnOpen {
public:
    CutOnOpen(const std::string& path, off_t size) : watch(inotify_init1(IN_CLOEXEC)) {
        inotify_add_watch(watch, path.c_str(), IN_OPEN);
        cutter = std::thread([this, path, size] {
            pollfd opened = {watch, POLLIN, 0};
            if (poll(&opened, 1, 10000) == 1)
                cut = truncate(path.c_str(), size) == 0;
        });
    }
    ~CutOnOpen() {
        if (cutter.joinable())
            cutter.join();
        close(watch);
    }
    // Waits for the cut; true when it was made.
    bool made() {
        cutter.join();
        return cut;
    }

private:
    int watch;
    bool cut = false;
    std::thread cutter;
};

struct CutCase {
    const char* name;
    const char* extension;
    std::function<std::string()> text;
    std::function<std::unique_ptr<Vorn::ModelSource>()> source;
};

void PrintTo(const CutCase& row, std::ostream* os) {
    *os << row.name;
}

// A failure's messages after the position it opens with, which each reader sends.
std::vector<std::string> afterPosition(const std::vector<std::string>& messages) {
    EXPECT_FALSE(messages.empty());
    if (messages.empty())
        return messages;
    const std::string& first = messages.front();
    EXPECT_TRUE(first.rfind("Line ", 0) == 0 || first.rfind("At byte ", 0) == 0) << first;
    return std::vector<std::string>(messages.begin() + 1, messages.end());
}

class CutShortRead : public ::testing::TestWithParam<CutCase> {};

// A file cut short by another program while a reader reads it fails as the same file cut
// short before the read does, with the same messages, and leaves the model as it was; the
// process takes no signal. A read that finished before the cut came is read whole, and is
// tried again.
TEST_P(CutShortRead, FailsAsTheFileCutBefore) {
    const CutCase& row = GetParam();
    ZentTest::TempDir dir;
    const std::string text = row.text();
    const std::string path = dir.file(std::string("cut.") + row.extension);
    const off_t cut = static_cast<off_t>(text.size() / 4);
    auto source = row.source();

    dir.write(path.substr(dir.path().size() + 1), text);
    ASSERT_EQ(truncate(path.c_str(), cut), 0);
    cmn::OpContext cutBefore;
    Vorn::AlignModel model;
    ASSERT_FALSE(source->retrieve(path.c_str(), model, &cutBefore, nullptr));
    ASSERT_FALSE(cutBefore.messages().empty());

    // The cut races the read: on a busy machine the reader may finish first many times over.
    bool cutWhileRead = false;
    for (int attempt = 0; attempt < 100 && !cutWhileRead; ++attempt) {
        dir.write(path.substr(dir.path().size() + 1), text);
        CutOnOpen cutter(path, cut);
        cmn::OpContext context;
        Vorn::AlignModel read;
        const bool whole = source->retrieve(path.c_str(), read, &context, nullptr);
        ASSERT_TRUE(cutter.made());
        cutWhileRead = !whole;
        if (whole) {
            ASSERT_TRUE(read.getAlignment());
            EXPECT_EQ(read.getAlignment()->getDimension(), unsigned(sequenceCount));
            EXPECT_EQ(read.getAlignment()->getLength(), unsigned(columns));
            continue;
        }
        // Where the reader stopped may differ: a reader that checks the file's size before
        // the data (PHYLIP) takes the size at the open, before the cut, and stops at the cut
        // end of the data instead.
        EXPECT_EQ(afterPosition(context.messages()), afterPosition(cutBefore.messages()));
        EXPECT_FALSE(read.getAlignment());
    }
    EXPECT_TRUE(cutWhileRead);
}

template <class T> std::unique_ptr<Vorn::ModelSource> make() {
    return std::make_unique<T>();
}

INSTANTIATE_TEST_SUITE_P(
    Readers, CutShortRead,
    ::testing::Values(CutCase{"Phylip", "phy", phylipText, make<Zent::PHYModelSource>},
                      CutCase{"Nexus", "nex", nexusText, make<Zent::NexusModelSource>}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
