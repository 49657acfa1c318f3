#ifndef ZENT_COMMON_WRITTENNAMES_H
#define ZENT_COMMON_WRITTENNAMES_H

// How a host sequence name becomes the name a file shows: one rule per format, one way of
// keeping the names of a file apart, and the converter's warnings about names that came out
// changed, all from here so that no writer renames what the converter does not warn about.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Zent {

// What every format writes for a sequence without a name.
inline constexpr const char* unnamed = "unnamed";
// The width of the PHYLIP name field: a longer name is cut to it.
inline constexpr std::size_t phylipNameWidth = 10;

// The widest name an MSF file shows. Every residue line is padded to the longest name, so
// one very long name would multiply the size of the whole file; a longer name is cut to it.
inline constexpr std::size_t msfNameWidth = 128;

// Readers of every format take a NUL byte for the end of a name, so no rule writes one: each
// writes it as '_'. A name cut to a width of bytes keeps whole UTF-8 characters.

// MSF: every white-space character and NUL as '_', cut to msfNameWidth; "unnamed" for an
// empty name.
std::string msfWrittenName(const std::string& name);
// NEXUS: apostrophes removed; quoted when the name holds '_' or other NEXUS punctuation,
// else blanks written as '_'; ';', '[', ']', NUL and line breaking white space written as
// '_'; "unnamed" for an empty name.
std::string nexusWrittenName(const std::string& name);
// PHYLIP: the first phylipNameWidth characters, a line end among them as a blank and NUL as
// '_', without the trailing blanks the padded field hides; the writer pads the field.
std::string phylipWrittenName(const std::string& name);
// Relaxed PHYLIP: names are words, so white space as '_', and "unnamed" for an empty name,
// which would otherwise take the residues for its name.
std::string relaxedPhylipWrittenName(const std::string& name);

// The name a NEXUS reader gives back for a name nexusWrittenName wrote: what the quotes hold,
// or an unquoted word with each '_' read as a blank.
std::string nexusReadName(const std::string& written);

// MrBayes reads no quoted names at all and NEXUS readers read a bare '_' as a blank, so no
// form keeps a real underscore for both: its names keep letters, digits and '.', write '_'
// for every other byte (blanks, punctuation, control bytes; one for a run of non-ASCII
// bytes) and drop apostrophes; cut to mrbayesNameWidth; "unnamed" for a name left empty.
inline constexpr std::size_t mrbayesNameWidth = 99;
std::string mrbayesWrittenName(const std::string& name);

// The converter's warning for one name a file shows changed.
std::string nameChange(const std::string& before, const std::string& written,
                       const std::string& why);

// Keeps the written names of one file apart. The first to claim a name keeps it; each later
// one gets ".1", ".2", ... appended, counted per name, skipping every name claimed before
// and every reserved one.
class WrittenNames {
public:
    // Where a suffix goes in a name that is quoted: NEXUS puts it inside the quotes.
    enum class Quotes { None, Nexus };

    // The file will show all these names: none of them is handed out as a renamed one.
    WrittenNames(Quotes quotes, std::vector<std::string_view> reserved);

    struct Claimed {
        std::string written;
        std::string suffix; // empty when the name was free
    };
    // For a file whose names hold at most width characters, the suffix takes the place of
    // the name's last characters where it would not fit. Every claim on one file gives the
    // same width.
    Claimed claim(const std::string& written, std::size_t width = std::string::npos);

private:
    // What a name of the file has been given: itself, and how many suffixes were tried.
    struct Use {
        bool claimed = false;
        unsigned suffixes = 0;
    };

    // The place of name among the reserved ones; reserved.size() when it is none.
    std::size_t reservedIndex(std::string_view name) const;
    const Use* useOf(const std::string& name) const;
    bool taken(const std::string& name, std::size_t width) const;
    bool suffixedWhole(std::string_view name, std::size_t width) const;
    bool quoted(std::string_view name) const;

    Quotes quotes;
    // A file may repeat one name millions of times: what is held grows with its different
    // names and the suffixed names that had to be cut, never with every suffixed one.
    std::vector<std::string> reserved; // sorted, each once
    std::vector<Use> reservedUses;
    std::unordered_map<std::string, Use> others; // names claimed that were not reserved
    std::unordered_set<std::string> cutSuffixed;
};

// A name that makeUnique gave a suffix: its place in the list and the suffix.
struct Suffixed {
    std::size_t index;
    std::string suffix;
};

// Makes the names one file shows for names its rule gave, in order, all different, in place:
// a name no earlier one holds is kept, a repeated one gets a suffix that no name of the file
// holds, within width characters. Gives the names it changed, in order; every writer and the
// converter keep their names apart by it.
std::vector<Suffixed> makeUnique(std::vector<std::string>& names, WrittenNames::Quotes quotes,
                                 std::size_t width = std::string::npos);

// The same, telling renamed of each name it changes, for a caller that keeps no list of them.
using Renamed = std::function<void(std::size_t index, const std::string& suffix)>;
void makeUnique(std::vector<std::string>& names, WrittenNames::Quotes quotes, std::size_t width,
                const Renamed& renamed);

// Clustal: a name is the line's first word, every residue line padded to the longest, as in
// MSF: the MSF rule and width.
std::string clustalWrittenName(const std::string& name);
inline constexpr std::size_t clustalNameWidth = msfNameWidth;
// Stockholm: a word too, and a line that begins with '#' or "//" is markup or the end of the
// alignment, so such a name begins with '_' instead. Not cut: the one block of the usual
// layout shows each name once.
std::string stockholmWrittenName(const std::string& name);

} // namespace Zent

#endif
