/*
 * Turns the tree text kept with an alignment into a translation table and named Newick trees, and
 * writes those parts back for NEXUS and PHYLIP. Two scanners that respect quotes carry the work:
 * splitUnquoted cuts command text and tables into pieces, and findLeaves reports where leaf labels
 * lie, for reading as well as replacing them. storedTrees is the reading side and yields a
 * StoredTrees; nexusTreesBlock and phylipTranslationTable turn its parts into text. The functions
 * share no mutable state, so they may be called in any order.
 */
#include "common/TreeText.h"

#include "common/TextInput.h"
#include "common/WrittenNames.h"
#include "io/OutputFile.h"

namespace Zent {

namespace {

using Alnconv::trimmed;

constexpr std::string_view blanks = " \t\n\v\f\r";
constexpr std::string_view translateKeyword = "TRANSLATE";

// The pieces of text between the stops outside quoted words.
std::vector<std::string_view> splitUnquoted(std::string_view text, char stop) {
    // A doubled apostrophe flips quoted twice and so leaves it as it was. The text after the last
    // stop is a piece too, even when empty, so callers must pass over empty pieces.
    std::vector<std::string_view> pieces;
    bool quoted = false;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\'')
            quoted = !quoted;
        else if (!quoted && text[i] == stop) {
            pieces.push_back(text.substr(begin, i - begin));
            begin = i + 1;
        }
    }
    pieces.push_back(text.substr(begin));
    return pieces;
}

// Calls leaf(at, size) for the text of each leaf label of a Newick tree, in order, without the
// blanks around it.
template <class Leaf> void findLeaves(std::string_view newick, Leaf leaf) {
    bool quoted = false;
    // npos means that no leaf can begin here. A label begins after '(' or ',', while ':' and ')'
    // clear start, so branch lengths and inner node labels are not reported. In "(A:0.1,B)x;" the
    // calls are leaf(1, 1) for A and leaf(7, 1) for B; x follows ')' and is passed over.
    std::size_t start = std::string_view::npos;
    for (std::size_t i = 0; i < newick.size(); ++i) {
        char c = newick[i];
        if (c == '\'')
            quoted = !quoted;
        if (quoted)
            continue;
        bool ends = c == ':' || c == ',' || c == ')' || c == ';';
        if (ends && start != std::string_view::npos) {
            std::string_view text = newick.substr(start, i - start);
            // A label of nothing but blanks is not reported: "(,A)" gives one leaf.
            std::size_t first = text.find_first_not_of(blanks);
            if (first != std::string_view::npos)
                leaf(start + first, text.find_last_not_of(blanks) - first + 1);
        }
        if (ends || c == '(')
            start = c == '(' || c == ',' ? i + 1 : std::string_view::npos;
    }
}

std::string upperWord(std::string_view command) {
    // '=' ends the word as well, and the upper-casing touches ASCII letters only, so the word is
    // as long as its source and treeCommands can use its size as an offset into the command.
    std::string word(command.substr(0, command.find_first_of(" \t\n\v\f\r=")));
    for (char& c : word)
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    return word;
}

} // namespace

std::string nexusWord(std::string_view word) {
    std::string text;
    bool quoted = false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = word[i];
        // The pair must be tested before the single apostrophe, or it would open and close quotes
        // and vanish. "'it''s_x'_y" becomes "it's_x y": the first '_' is quoted and stays, the
        // second is not.
        if (c == '\'' && i + 1 < word.size() && word[i + 1] == '\'')
            text += word[++i];
        else if (c == '\'')
            quoted = !quoted;
        else
            text += !quoted && c == '_' ? ' ' : c;
    }
    return text;
}

StoredTrees treeCommands(std::string_view text) {
    StoredTrees stored;
    for (std::string_view command : splitUnquoted(text, ';')) {
        command = trimmed(command);
        std::string word = upperWord(command);
        std::string_view rest = command.substr(word.size());
        // Older readers glued the table to its keyword.
        if (word.rfind(translateKeyword, 0) == 0) {
            // Cut by the keyword's length, not the word's, so "TRANSLATE1 A" still yields key 1.
            // Several TRANSLATE commands add to one table.
            for (TreeTranslation& entry : translateEntries(command.substr(translateKeyword.size())))
                stored.table.push_back(std::move(entry));
        } else if ((word == "TREE" || word == "UTREE") && rest.find('=') != rest.npos) {
            std::size_t equals = rest.find('=');
            // The split took the ';' away, so it is put back: "TREE t1 = (1,2)" is stored as "t1"
            // and "(1,2);".
            stored.trees.push_back({std::string(trimmed(rest.substr(0, equals))),
                                    std::string(trimmed(rest.substr(equals + 1))) + ";"});
        }
    }
    return stored;
}

std::vector<std::string> newickLeaves(std::string_view newick) {
    std::vector<std::string> leaves;
    findLeaves(newick, [&](std::size_t at, std::size_t size) {
        leaves.push_back(nexusWord(newick.substr(at, size)));
    });
    return leaves;
}

namespace {

// "TRANSLATE" and a line per entry, the last ending in ';'; empty without entries.
template <class WrittenLabel>
std::string tableLines(const std::vector<TreeTranslation>& table, WrittenLabel writtenLabel) {
    if (table.empty())
        return {};
    std::string text = "TRANSLATE";
    appendLineEnd(text);
    for (std::size_t i = 0; i < table.size(); ++i) {
        text +=
            table[i].key + " " + writtenLabel(table[i].label) + (i + 1 < table.size() ? "," : ";");
        appendLineEnd(text);
    }
    return text;
}

// Whether the first leaf of the Newick text is a number.
bool leavesAreNumbers(std::string_view newick) {
    // The first leaf decides for the whole tree: "(1,B);" counts as numbered, "(A,2);" does not.
    std::vector<std::string> leaves = newickLeaves(newick);
    return !leaves.empty() && !leaves.front().empty() &&
           leaves.front().find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

std::vector<TreeTranslation> translateEntries(std::string_view tableText) {
    std::vector<TreeTranslation> entries;
    if (trimmed(tableText).empty())
        return entries;
    for (std::string_view entry : splitUnquoted(tableText, ',')) {
        entry = trimmed(entry);
        // A comma after the last entry leaves an empty piece, which is no entry.
        if (entry.empty())
            continue;
        // The min turns npos into the entry's size, so a key without a label gets an empty one
        // instead of substr throwing. "1 'a, b', 2 C_d" gives 1 for "a, b" and 2 for "C d".
        std::size_t keyEnd = std::min(entry.find_first_of(blanks), entry.size());
        entries.push_back(
            {std::string(entry.substr(0, keyEnd)), nexusWord(trimmed(entry.substr(keyEnd)))});
    }
    return entries;
}

std::string sequenceNameAt(const Vorn::Alignment& alignment, std::int32_t index) {
    // The sign is tested before the cast, which would turn -1 into a huge unsigned index.
    boost::shared_ptr<Vorn::Sequence> sequence =
        index >= 0 ? alignment.getSequence(static_cast<unsigned>(index)) : nullptr;
    return sequence ? sequence->getName() : std::string();
}

StoredTrees storedTrees(const Vorn::Alignment& alignment, const Vorn::PhyData& phyData) {
    StoredTrees stored;
    std::string_view text = trimmed(phyData.getTreeString());
    // Text that opens with '(' is bare Newick and is kept whole under a made-up name; anything
    // else is read as commands.
    if (!text.empty() && text.front() == '(')
        stored.trees.push_back({"tree1", std::string(text)});
    else
        stored = treeCommands(text);
    // This holds for commands without a TRANSLATE too. A table that was read is never replaced.
    if (stored.table.empty() && !stored.trees.empty() &&
        leavesAreNumbers(stored.trees.front().newick))
        stored.table = selectionTable(alignment, phyData);
    return stored;
}

bool hasBranchLengths(std::string_view newick) {
    return newick.find('(') != std::string_view::npos && newick.find(':') != std::string_view::npos;
}

bool phylipCarriesTree(const Vorn::Alignment& alignment, const Vorn::PhyData& phyData) {
    if (hasBranchLengths(phyData.getNewickTreeString()))
        return true;
    // Only the first stored tree counts, even when a later one has branch lengths.
    StoredTrees stored = storedTrees(alignment, phyData);
    return !stored.trees.empty() && hasBranchLengths(stored.trees.front().newick);
}

std::vector<TreeTranslation> selectionTable(const Vorn::Alignment& alignment,
                                            const Vorn::PhyData& phyData) {
    std::vector<TreeTranslation> table;
    // An index without a sequence still takes its key, with an empty label, so the keys after it
    // keep their positions.
    for (std::int32_t index : phyData.getSelSeqInd())
        table.push_back({std::to_string(table.size() + 1), sequenceNameAt(alignment, index)});
    return table;
}

std::string replacedLeaves(std::string_view newick, const LeafReplacement& replacement) {
    std::string replaced;
    // Everything before copied is already in the result, which relies on findLeaves going left to
    // right. A leaf left alone does not move it, so its text goes along with the next piece: with
    // B becoming C in "(A,B);", the appends are "(A,", "C" and ");".
    std::size_t copied = 0;
    findLeaves(newick, [&](std::size_t at, std::size_t size) {
        std::optional<std::string> label = replacement(newick.substr(at, size));
        if (!label || *label == newick.substr(at, size))
            return;
        replaced.append(newick.substr(copied, at - copied)).append(*label);
        copied = at + size;
    });
    return replaced.append(newick.substr(copied));
}

std::string renamedLeaves(std::string_view newick, const WrittenNameOf& writtenName) {
    return replacedLeaves(newick, [&](std::string_view text) -> std::optional<std::string> {
        // The lookup takes the name as read, without quotes, but the result goes into the tree as
        // it stands, so writtenName must give the form the file needs.
        const std::string* written = writtenName(nexusWord(text));
        return written ? std::optional<std::string>(*written) : std::nullopt;
    });
}

// A tree without a table names the sequences by its leaves, so they follow the matrix too.
std::string nexusTreesBlock(const StoredTrees& stored, const WrittenNameOf& writtenName) {
    if (stored.trees.empty())
        return {};
    std::string block = "BEGIN TREES;";
    appendLineEnd(block);
    block += tableLines(stored.table, [&](const std::string& label) {
        const std::string* written = writtenName(label);
        return written ? *written : nexusWrittenName(label);
    });
    for (const NamedTree& tree : stored.trees) {
        // With a table the leaves are keys, and the names were already changed in its labels;
        // renaming here could hit a sequence whose name equals a key, such as "1".
        block += "TREE " + tree.name + " = " +
                 (stored.table.empty() ? renamedLeaves(tree.newick, writtenName) : tree.newick);
        appendLineEnd(block);
    }
    block += "END;";
    appendLineEnd(block);
    return block;
}

std::string phylipTranslationTable(const std::vector<TreeTranslation>& table) {
    // Labels go out as they are, with no quoting, unlike in the NEXUS block.
    return tableLines(table, [](const std::string& label) { return label; });
}

} // namespace Zent
