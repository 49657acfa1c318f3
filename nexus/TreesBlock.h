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

// TREES blocks give the tree text: from the TRANSLATE command on, each line without
// comments and trimmed, in the file's letter case, joined without separators. The
// translation table names the sequences the trees refer to. Text and table grow with each
// TREES block of the document.
class TreesBlockReader : public BlockReader {
public:
    explicit TreesBlockReader(Failures& failures);

    const std::string& treeText() const { return text; }
    // One entry per line of the translation tables: the text after the line's first space.
    const std::vector<std::string>& translateNames() const { return translations; }

    // The record indices the trees refer to: each once for every entry of the translation
    // tables that begins with its name. None without tree text.
    std::vector<std::int32_t> selectedIndices(const std::vector<SequenceRecord>& records) const;

private:
    void start() override;
    bool readCommand(LineReader& in, std::string& line) override;

    void collectTreeLine(std::string_view line);
    std::size_t entriesBeginningWith(const PrefixCounter& entries, const std::string& name) const;

    bool translateSeen = false;
    std::string text;
    std::vector<std::string> translations;
};

} // namespace Nexus
} // namespace Zent

#endif
