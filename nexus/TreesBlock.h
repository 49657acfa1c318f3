#ifndef ZENT_NEXUS_TREESBLOCK_H
#define ZENT_NEXUS_TREESBLOCK_H

#include "common/PrefixCounter.h"
#include "nexus/BlockReader.h"
#include "nexus/Matrix.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Zent {
namespace Nexus {

// TREES blocks give the tree text: from the TRANSLATE command (or the first tree, when there
// is no table) on, each line without comments and trimmed, in the file's letter case, joined
// with one blank, so that the text stays a sequence of NEXUS commands. The translation table,
// or the trees' leaves when there is none, names the sequences the trees refer to. Text and
// names grow with each TREES block of the document. Keywords count in any letter case.
class TreesBlockReader : public BlockReader {
public:
    explicit TreesBlockReader(Failures& failures);

    const std::string& treeText() const { return text; }
    // The label of every entry of the translation tables (or every leaf of a block without
    // one), read as a NEXUS word.
    const std::vector<std::string>& translateNames() const { return translations; }

    // The record indices the trees refer to: each once for every entry of the translation
    // tables that begins with its name. None without tree text.
    std::vector<std::int32_t> selectedIndices(const std::vector<SequenceRecord>& records) const;

    // How many entries the last selectedIndices compared with names that hold a NUL.
    std::size_t entriesComparedWithNul() const { return nulComparisons; }

private:
    void start() override;
    bool readCommand(Lines& in, std::string& line) override;
    bool finish() override;

    std::vector<std::size_t> nulNameCounts(const std::vector<SequenceRecord>& records) const;

    // The block's tree commands have begun.
    bool collecting = false;
    std::string blockText;
    std::string text;
    std::vector<std::string> translations;
    mutable std::size_t nulComparisons = 0;
};

} // namespace Nexus
} // namespace Zent

#endif
