#include "common/BlockRowsWriter.h"

#include <algorithm>

namespace Zent {

void RowBlocks::write(OutputFile& out, const Rows& rows,
                      const std::vector<std::string>& names) const {
    const std::size_t length = rows.empty() ? 0 : rows[0].size();
    const std::size_t step = width ? width : length;
    std::string padded;
    std::string text;
    for (std::size_t start = 0; start < length; start += step) {
        const std::size_t count = std::min(step, length - start);
        if (start > 0)
            out.write("\n", 1);
        for (std::size_t j = 0; j < rows.size(); ++j) {
            padded = names[j];
            padded.resize(std::max(nameWidth, padded.size()), ' ');
            out.write(padded);
            out.writeLine(rows[j].data() + start, count);
        }
        if (after) {
            text.clear();
            after(text, start, count);
            out.write(text);
        }
    }
}

std::size_t longestName(const std::vector<std::string>& names) {
    std::size_t longest = 0;
    for (const std::string& name : names)
        longest = std::max(longest, name.size());
    return longest;
}

} // namespace Zent
