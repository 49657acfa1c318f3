#include "common/BlockRowsWriter.h"

#include <algorithm>

namespace Zent {

void RowBlocks::write(OutputFile& out, const RowSource& rows,
                      const std::vector<std::string>& names) const {
    const std::size_t length = rows.length();
    const std::size_t step = width ? width : length;
    // Each name is followed by its share of these, not copied to be padded.
    const std::string blanks(nameWidth, ' ');
    std::string text;
    for (std::size_t start = 0; start < length; start += step) {
        const std::size_t count = std::min(step, length - start);
        if (start > 0)
            out.write("\n", 1);
        for (std::size_t j = 0; j < rows.count(); ++j) {
            const std::string& name = names[j];
            out.write(name);
            if (name.size() < nameWidth)
                out.write(blanks.data(), nameWidth - name.size());
            out.writeLine(rows.row(j) + start, count);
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
