#ifndef ZENT_COMMON_FORMATDESCRIPTOR_H
#define ZENT_COMMON_FORMATDESCRIPTOR_H

// Everything one format is, in one place: each format folder describes itself with one
// FormatDescriptor, and the converter, the tests and the fuzz targets take their formats from
// the list of them (formatDescriptors()), never from a list of their own.

#include "VornModel/ModelSource.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vorn {
class Alignment;
class PhyData;
} // namespace Vorn

namespace Zent {

// The residues a format's readers keep as they are.
enum class ResidueSet {
    LettersGapsMissing, // letters, '-' and '?'
    Visible,            // every byte but blanks and control bytes
    VisibleButHeader    // the same without '>', which would begin a FASTA header line
};

// The converter's choices that change how a format reads or shows names.
struct FormatOptions {
    bool mrbayes = false;          // NEXUS written for MrBayes, which reads no quotes
    bool treePrograms = false;     // names also in the form the tree programs read
    bool wholeFastaHeader = false; // a FASTA name is its whole header line, not its first word
};

// How a format's files show names, for the converter to rename before it writes and to warn
// about each change. The rules themselves are the ...WrittenName functions of WrittenNames.
struct RenameRule {
    // The name the format's reader gives back for a host name; null: the name as it is.
    std::string (*kept)(const std::string& name, const FormatOptions& options) = nullptr;
    // The text the file shows for a kept name; null: the kept name.
    std::string (*shown)(const std::string& kept) = nullptr;
    // The most characters a written name keeps; null: names are not cut.
    std::size_t (*width)(const FormatOptions& options) = nullptr;
    // Why a name changed; cut: it was longer than the width.
    const char* (*why)(bool cut, const FormatOptions& options) = nullptr;
};

// What the tree programs (IQ-TREE, RAxML, PhyML, MrBayes) refuse of the writer's own layout,
// which the converter changes unless asked for that layout exactly.
struct TreeProgramForm {
    bool upperCase = false;        // residues in upper case
    bool inlineTreeLeaves = false; // a tree names its leaves, not the keys of a TRANSLATE table
    // Why the tree programs refuse the tree the writer writes; null when they read it.
    const char* treeRefused = nullptr;
    bool treeOnRequest = false; // --keep-tree writes the tree all the same
    // PhyML reads another layout of the format, which the converter writes; null when none.
    std::unique_ptr<Vorn::ModelSource> (*phymlSource)() = nullptr;
};

// How the extensions of a descriptor are matched, without regard to case.
enum class ExtensionMatch {
    FirstThree, // the library's: the three characters after the last '.' ("a.phylip" is phy)
    Whole       // the whole text after the last '.'
};

struct FormatDescriptor {
    FormatDescriptor(const char* name, const char* title, const char* about,
                     std::vector<const char*> extensions = {})
        : name(name), title(title), about(about), extensions(std::move(extensions)) {}

    const char* name;                 // as --from and --to take it
    std::vector<const char*> aliases; // the names other tools of the field give the format
    const char* title;                // names the format in messages and in the summary
    const char* about;                // one line for --help: what it is and its extensions
    std::vector<const char*> extensions;
    ExtensionMatch extensionMatch = ExtensionMatch::FirstThree;
    // The extension of the files the converter names for it; null: its first extension.
    const char* writtenExtension = nullptr;
    // The file's own header tells the format (magic, a first word); null when it cannot.
    bool (*headerTest)(const char* path) = nullptr;
    // The file's first bytes have the format's shape, a guess tried after every header test;
    // null when the format is never guessed.
    bool (*shapeTest)(std::string_view head) = nullptr;
    // What the header or shape test looks for, as --help says it; null when there is none.
    const char* contentSign = nullptr;
    RenameRule names;
    TreeProgramForm treePrograms;
    ResidueSet residues = ResidueSet::Visible;
    // The writer writes the tree of this phylogeny data; null when it writes none.
    bool (*carriesTree)(const Vorn::Alignment&, const Vorn::PhyData&) = nullptr;
    const char* alternative = nullptr; // a format to suggest when reading this one fails
    bool writable = true;
    bool library = true; // read (and written) by libzentformats, not by the converter alone
    // The reader and writer, behind a model source of their own.
    std::unique_ptr<Vorn::ModelSource> (*makeSource)() = nullptr;
    // Hands the converter's choices to a source that reads by them; null when none does.
    void (*takeOptions)(Vorn::ModelSource& source, const FormatOptions& options) = nullptr;

    // One of the format's extensions ends path, as extensionMatch compares them.
    bool hasExtension(const char* path) const;
};

// Every format, in the order in which their extensions are tried on an input. Defined by the
// one list a program is built with (the top CMakeLists.txt's ZENT_FORMATS).
const std::vector<const FormatDescriptor*>& formatDescriptors();

// The text with every byte for which from holds written as to: what a name rule does with the
// bytes its files cannot hold.
std::string withEvery(std::string text, bool (*from)(char), char to);
bool isLineEnd(char c);    // '\n' or '\r'
bool isWhiteSpace(char c); // as the C locale's isspace() knows it
// Newick's punctuation and '#': ( ) [ ] : ; , ' #, which the tree programs refuse in names.
bool isNewickPunctuation(char c);

// A model source of type Source, for makeSource.
template <class Source> std::unique_ptr<Vorn::ModelSource> newSource() {
    return std::make_unique<Source>();
}

} // namespace Zent

// Each format folder's Zent::Formats::<folder>(), declared by the list of formats this program
// is built with, so that every folder's definition is held to the declaration the list calls.
#include "ZentFormatFolders.h"

#endif
