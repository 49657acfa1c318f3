/*
 * Turns a model that has been read into the text block of a summary. takeRows fills a RowSet that
 * gives the number of rows, the length and the names, while the residue kind and the tree answer
 * come from the model's own alignment, which may be null. The values pass through line(), so they
 * start at the same column.
 */
#include "tools/Summary.h"

#include "common/RowSet.h"

#include <algorithm>

namespace Alnconv {

namespace {

constexpr std::size_t namesShown = 5;
const std::string indent(12, ' ');

std::string line(const char* label, const std::string& value) {
    std::string text = label;
    // Pads a short label to 12 columns; a longer one would be cut, so labels stay below that.
    text.resize(indent.size(), ' ');
    return text + value + "\n";
}

const char* kindOf(const Vorn::Sequence* first) {
    if (!first)
        return "none";
    if (first->isProtein())
        return "protein";
    if (first->isRNA())
        return "RNA";
    return first->isDNA() ? "DNA" : "unknown";
}

std::string namesOf(const RowSet& rows) {
    std::string text;
    const std::size_t shown = std::min(rows.names.size(), namesShown);
    for (std::size_t i = 0; i < shown; ++i)
        text += line(i == 0 ? "names:" : "", rows.names[i]);
    // With 8 names, 5 are listed and the last line reads "... 3 more".
    if (rows.names.size() > shown)
        text += line("", "... " + std::to_string(rows.names.size() - shown) + " more");
    return text;
}

} // namespace

std::string summaryOf(const char* input, const Format& format, const Vorn::AlignModel& model) {
    RowSet rows;
    takeRows(model, rows);
    boost::shared_ptr<Vorn::Alignment> alignment = model.getAlignment();
    boost::shared_ptr<Vorn::Sequence> first =
        alignment ? alignment->getSequence(0) : boost::shared_ptr<Vorn::Sequence>();
    const std::size_t length = rows.rows.empty() ? 0 : rows.rows[0].size();
    return line("file:", input) +
           line("format:", std::string(format.title) + " (" + format.name + ")") +
           line("type:", kindOf(first.get())) +
           line("sequences:", std::to_string(rows.rows.size())) +
           line("length:", std::to_string(length)) +
           line("tree:", hasTree(alignment.get()) ? "yes" : "no") + namesOf(rows);
}

} // namespace Alnconv
