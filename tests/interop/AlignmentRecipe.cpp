/*
 * Builds an alignment from a text recipe in two stages. Each line is first sorted into a Recipe,
 * and only after the last line is the alignment made and its phylogeny data filled in or dropped.
 * Errors are thrown as plain text where they are found, and the reading loop adds the path and
 * line number.
 */
#include "AlignmentRecipe.h"

#include "support/Alignments.h"

#include <fstream>
#include <stdexcept>
#include <vector>

namespace ZentInterop {

namespace {

using ZentTest::Kind;

Kind parseKind(const std::string& word) {
    if (word == "DNA")
        return Kind::DNA;
    if (word == "RNA")
        return Kind::RNA;
    if (word == "PROTEIN")
        return Kind::Protein;
    throw std::runtime_error("unknown kind: " + word);
}

// The fields of a recipe, gathered before the alignment is made, since its class comes first.
struct Recipe {
    Kind kind = Kind::DNA;
    bool phyData = true;
    std::string tree;
    std::string newick;
    // Tells an empty tree from an absent one: the setter is called with an empty string in the
    // first case and not at all in the second.
    bool hasTree = false;
    bool hasNewick = false;
    ZentTest::Seqs rows;
};

void takeLine(Recipe& recipe, const std::string& line) {
    std::string::size_type tab = line.find('\t');
    // Without a tab, find gives npos and the whole line becomes the key, which is how "nophydata"
    // can stand alone. An empty line gives an empty key and is refused.
    std::string key = line.substr(0, tab);
    std::string value = tab == std::string::npos ? std::string() : line.substr(tab + 1);
    if (key == "kind") {
        recipe.kind = parseKind(value);
    } else if (key == "tree") {
        recipe.tree = unescape(value);
        recipe.hasTree = true;
    } else if (key == "newick") {
        recipe.newick = unescape(value);
        recipe.hasNewick = true;
    } else if (key == "nophydata") {
        recipe.phyData = false;
    } else if (key == "seq" && tab != std::string::npos) {
        // Split before unescaping, so an escaped tab can be part of a name. Only the first tab
        // separates: "a<TAB>b<TAB>MK" gives the name "a" and keeps the second tab in the residues.
        std::string::size_type split = value.find('\t');
        if (split == std::string::npos)
            throw std::runtime_error("sequence without residues");
        recipe.rows.push_back(
            {unescape(value.substr(0, split)), unescape(value.substr(split + 1))});
    } else {
        throw std::runtime_error("unknown key: " + key);
    }
}

} // namespace

// Works in one pass, so a doubled backslash before an 'n' gives a backslash and an 'n', not a line
// break. A character without a special meaning stands for itself, and a backslash at the very end
// is kept.
std::string unescape(const std::string& text) {
    std::string out;
    for (std::string::size_type i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char code = text[++i];
        out += code == 'n' ? '\n' : code == 'r' ? '\r' : code == 't' ? '\t' : code;
    }
    return out;
}

boost::shared_ptr<Vorn::Alignment> readAlignmentRecipe(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    Recipe recipe;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        try {
            takeLine(recipe, line);
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(path + ":" + std::to_string(number) + ": " + error.what());
        }
    }
    auto alignment = ZentTest::makeAlignment(recipe.kind, recipe.rows);
    // Takes precedence over tree and newick lines, wherever they stand in the recipe.
    if (!recipe.phyData) {
        alignment->dropPhyData();
    } else {
        if (recipe.hasTree)
            alignment->getPhyData()->setTreeString(recipe.tree);
        if (recipe.hasNewick)
            alignment->getPhyData()->setNewickTreeString(recipe.newick);
    }
    return alignment;
}

} // namespace ZentInterop
