#include "tools/Fitting.h"

#include "common/Bytes16.h"
#include "common/DistinctHashes.h"
#include "common/HostObjects.h"
#include "common/RowSet.h"
#include "common/RowSource.h"
#include "common/TreeText.h"
#include "common/WrittenNames.h"

#include "VornSeq/PhyData.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Alnconv {

namespace {

using SequencePtr = boost::shared_ptr<Vorn::Sequence>;

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isLowerLetter(char c) {
    return c >= 'a' && c <= 'z';
}

char upperLetter(char c) {
    return isLowerLetter(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

// NEXUS names quoted where the standard needs quotes: for the library's layout and IQ-TREE.
// MrBayes reads only bare words, PhyML a name to its first blank, quoted or not.
bool quotesNexusNames(const FitOptions& options) {
    return options.exact || options.consumer == Consumer::IqTree;
}

// Messages are C strings: a NUL byte in a name is shown as \x00.
std::string withVisibleNul(const std::string& name) {
    std::string shown;
    for (char c : name)
        shown += c == '\0' ? std::string("\\x00") : std::string(1, c);
    return shown;
}

// How one target's files show names, by the target's RenameRule under the converter's options:
// the name its reader gives back for a host name, the text the file shows for such a name,
// the width names must keep to, and why a name changes.
class NameForm {
public:
    NameForm(const Format& target, const FitOptions& options)
        : rule(target.names), options(formatOptions(options)) {}

    std::string kept(const std::string& name) const {
        return rule.kept ? rule.kept(name, options) : name;
    }

    std::string shown(const std::string& kept) const {
        return rule.shown ? rule.shown(kept) : kept;
    }

    std::size_t width() const { return rule.width ? rule.width(options) : 0; }

    // cut: the name was longer than the width. A name the library's own rule already
    // changes so is said to change for that rule.
    const char* why(const std::string& name, bool cut) const {
        if (!rule.why)
            return "";
        Zent::FormatOptions libraryRule = options;
        libraryRule.treePrograms = false;
        const bool same = !rule.kept || rule.kept(name, libraryRule) == rule.kept(name, options);
        return rule.why(cut, same ? libraryRule : options);
    }

    // Bare words keep '_', which NEXUS's readers other than MrBayes read as a blank: one
    // warning for all such names, not one a name.
    bool underscoresOnly(const std::string& hostName, const std::string& shownName) const {
        return options.mrbayes && shownName == hostName;
    }

private:
    const Zent::RenameRule& rule;
    Zent::FormatOptions options;
};

// Builds a new sequence of the same kind and name, so the old object keeps its residues.
SequencePtr withData(const Vorn::Sequence& old, const std::string& data) {
    SequencePtr sequence = Zent::createSequence(!old.isProtein(), old.isRNA());
    sequence->setName(old.getName());
    sequence->appendData(data.data(), static_cast<unsigned>(data.size()));
    return sequence;
}

// A residue set of letters and a few symbols, as one byte and sixteen at a time.
template <char... symbols> struct LettersAnd {
    static bool accepts(char c) { return isAsciiLetter(c) || ((c == symbols) || ...); }

    // All ones where a byte of the sixteen is neither an ASCII letter nor one of the symbols.
    static Bytes16 refusedOf(Bytes16 v) {
        Bytes16 kept = (Bytes16)((v | 0x20) - 'a' < 26);
        ((kept |= (Bytes16)(v == static_cast<unsigned char>(symbols))), ...);
        return ~kept;
    }
};

using GapMissingLetters = LettersAnd<'-', '?'>;
using BlockLetters = LettersAnd<'-', '.', '~', '*', '?'>;

// The bytes the target's readers refuse, and the scan that looks for them.
class RefusedBytes {
public:
    explicit RefusedBytes(const Format& target) : target(target) {
        for (int c = 0; c < 256; ++c)
            refused[c] = !accepts(target, static_cast<char>(c));
    }

    bool operator()(char c) const { return refused[static_cast<unsigned char>(c)] != 0; }

    // Most rows hold nothing to refuse: one pass of vector compares tells, and only a row
    // that holds something is searched again. A row of sixteen bytes or more ends in its last
    // sixteen, read again where they overlap, not byte by byte.
    bool anyIn(const char* data, std::size_t size) const {
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data);
        Bytes16 bad = {};
        for (std::size_t at = 0; size >= 16 && at < size; at += 16)
            bad |= refusedOf(load16(bytes + std::min(at, size - 16)));
        unsigned char any = anySet(bad);
        for (std::size_t at = 0; size < 16 && at < size; ++at)
            any |= refused[bytes[at]];
        return any != 0;
    }

private:
    // All ones where a byte of the sixteen is refused.
    Bytes16 refusedOf(Bytes16 v) const {
        if (target.residues == ResidueSet::LettersGapsMissing)
            return GapMissingLetters::refusedOf(v);
        if (target.residues == ResidueSet::Blocks)
            return BlockLetters::refusedOf(v);
        Bytes16 hidden = (Bytes16)(v <= ' ') | (Bytes16)(v == 0x7f);
        if (target.residues == ResidueSet::VisibleButHeader)
            hidden |= (Bytes16)(v == '>');
        return hidden;
    }

    const Format& target;
    std::array<unsigned char, 256> refused;
};

// Lower-case residues the target writes in upper case, for the NEXUS readers that refuse them.
bool upperCases(const Format& target, const FitOptions& options) {
    return target.treePrograms.upperCase && !options.exact;
}

bool anyLowerLetter(const char* data, std::size_t size) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data);
    std::size_t at = 0;
    Bytes16 lower = {};
    for (; at + 16 <= size; at += 16)
        lower |= (Bytes16)(load16(bytes + at) - 'a' < 26);
    bool any = anySet(lower);
    for (; at < size; ++at)
        any = any || isLowerLetter(data[at]);
    return any;
}

class Fitter {
public:
    Fitter(Vorn::AlignModel& model, const Format& target, const FitOptions& options,
           std::vector<std::string>& warnings)
        : model(model), target(target), refused(target), options(options), warnings(warnings) {}

    bool residues(std::string& problem) {
        if (options.replacement >= 0 && !accepts(target, static_cast<char>(options.replacement))) {
            problem = "the replacement '" + shownByte(static_cast<char>(options.replacement)) +
                      "' is itself refused by " + target.title;
            return false;
        }
        if (!anyRowRefused())
            return true;
        std::vector<SequencePtr> sequences = sequencesOf(*model.getAlignment());
        std::size_t replaced = 0;
        for (SequencePtr& sequence : sequences)
            if (sequence && !fitResidues(sequence, replaced, problem))
                return false;
        if (replaced) {
            model.setAlignment(rebuiltAlignment(*model.getAlignment(), sequences, true));
            warnings.push_back(std::to_string(replaced) + " residue" + (replaced > 1 ? "s" : "") +
                               " that " + target.title + " cannot hold written as '" +
                               shownByte(static_cast<char>(options.replacement)) + "'");
        }
        return true;
    }

    // The names a file shows, by the target's rule and each once; the name list is the only
    // copy held of a million names, the rule asked again only for the names that change.
    void names() {
        const Vorn::Alignment& alignment = *model.getAlignment();
        const NameForm form(target, options);
        if (namesStay(alignment, form))
            return;
        std::vector<unsigned> rows;
        std::vector<std::string> shown;
        rows.reserve(alignment.getDimension());
        shown.reserve(alignment.getDimension());
        SequencePtr sequence;
        for (unsigned i = 0; i < alignment.getDimension(); ++i) {
            alignment.getSequence(sequence, i);
            if (sequence) {
                shown.push_back(form.kept(sequence->getName()));
                rows.push_back(i);
            }
        }
        const std::size_t width = form.width() ? form.width() : std::string::npos;
        Zent::makeUnique(shown, Zent::WrittenNames::Quotes::None, width,
                         [](std::size_t, const std::string&) {});
        Underscores underscores;
        NameWarnings said(warnings);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            alignment.getSequence(sequence, rows[i]);
            const std::string name = sequence->getName();
            const std::string& written = shown[i];
            if (written == name)
                continue;
            sequence->setName(written);
            renamed[name] = written;
            const std::string kept = form.kept(name);
            if (kept != name && form.underscoresOnly(name, form.shown(written)))
                underscores.add(name, written);
            else
                said.add(kept == name, [&] { return warning(form, name, kept, written); });
        }
        said.finish();
        if (underscores.count)
            warnings.push_back(underscores.warning());
    }

    void residueCase() {
        if (!upperCases(target, options))
            return;
        std::vector<SequencePtr> sequences = sequencesOf(*model.getAlignment());
        std::size_t changed = 0;
        char first = 0;
        for (SequencePtr& sequence : sequences) {
            if (!sequence)
                continue;
            const std::string& data = sequence->getData();
            if (!anyLowerLetter(data.data(), data.size()))
                continue;
            auto lower = std::find_if(data.begin(), data.end(), isLowerLetter);
            if (lower == data.end())
                continue;
            first = first ? first : *lower;
            ++changed;
            std::string upper = data;
            std::transform(upper.begin(), upper.end(), upper.begin(), upperLetter);
            sequence = withData(*sequence, upper);
        }
        if (!changed)
            return;
        model.setAlignment(rebuiltAlignment(*model.getAlignment(), sequences, true));
        warnings.push_back("residues written in upper case in " + std::to_string(changed) +
                           " sequence" + (changed > 1 ? "s" : "") + " ('" + first + "' -> '" +
                           upperLetter(first) + "'): IQ-TREE refuses lower-case ones in NEXUS");
    }

    // A tree's leaves name the sequences inline, by the names the matrix writes: IQ-TREE
    // refuses a TRANSLATE table of unquoted names with '_', and a renamed sequence would
    // leave its old name in the tree.
    void treeLeaves() {
        const Vorn::Alignment& alignment = *model.getAlignment();
        if (!target.treePrograms.inlineTreeLeaves || options.exact || !hasTree(&alignment))
            return;
        Vorn::PhyData& data = *alignment.getPhyData();
        const Zent::StoredTrees stored = Zent::storedTrees(alignment, data);
        if (stored.trees.empty() || (stored.table.empty() && renamed.empty()))
            return;
        std::map<std::string, std::string> labels;
        for (const Zent::TreeTranslation& entry : stored.table)
            labels[entry.key] = entry.label;
        std::string text;
        for (const Zent::NamedTree& tree : stored.trees)
            text += "TREE " + tree.name + " = " + inlineLeaves(tree.newick, labels) + "\n";
        data.setTreeString(text);
        if (!stored.table.empty())
            warnings.push_back("the tree's TRANSLATE table is written into its leaves ('" +
                               stored.table[0].key + "' -> '" +
                               Zent::nexusWrittenName(nameOf(stored.table[0].label)) +
                               "'): IQ-TREE refuses a table of unquoted names with '_'");
    }

private:
    // One warning a renamed name for the first few of each kind, then one line that counts
    // the rest: a file may repeat one name a million times.
    class NameWarnings {
    public:
        explicit NameWarnings(std::vector<std::string>& warnings) : warnings(warnings) {}

        template <class Warning> void add(bool duplicate, Warning warning) {
            std::size_t& count = duplicate ? duplicates : changed;
            if (++count <= shownOfAKind)
                warnings.push_back(warning());
        }

        void finish() const {
            if (duplicates > shownOfAKind)
                warnings.push_back(more(duplicates, "duplicate name", " made unique"));
            if (changed > shownOfAKind)
                warnings.push_back(more(changed, "name", " changed"));
        }

    private:
        static std::string more(std::size_t count, const char* noun, const char* what) {
            const std::size_t left = count - shownOfAKind;
            return "... and " + std::to_string(left) + " more " + noun + (left > 1 ? "s" : "") +
                   what;
        }

        static constexpr std::size_t shownOfAKind = 20;
        std::vector<std::string>& warnings;
        std::size_t duplicates = 0, changed = 0;
    };

    // The names whose written form only MrBayes and NEXUS's other readers read apart.
    struct Underscores {
        std::size_t count = 0;
        std::string first, firstRead;

        void add(const std::string& name, const std::string& read) {
            if (count++ == 0) {
                first = withVisibleNul(name);
                firstRead = withVisibleNul(read);
            }
        }

        std::string warning() const {
            return std::to_string(count) + " name" + (count > 1 ? "s" : "") +
                   " with '_' written unquoted, as MrBayes reads them; NEXUS readers read '_' "
                   "as a blank ('" +
                   first + "' -> '" + firstRead + "')";
        }
    };

    // The sequence's name after fitting, for a name it had before.
    std::string nameOf(const std::string& label) const {
        auto found = renamed.find(label);
        return found == renamed.end() ? label : found->second;
    }

    std::string inlineLeaves(const std::string& newick,
                             const std::map<std::string, std::string>& labels) const {
        // renamedLeaves takes each written name before it asks for the next.
        std::string written;
        return Zent::renamedLeaves(newick, [&](const std::string& leaf) {
            auto entry = labels.find(leaf);
            written = Zent::nexusWrittenName(nameOf(entry == labels.end() ? leaf : entry->second));
            return &written;
        });
    }

    // Most alignments need no residue replaced: one pass tells, with no list of them made.
    bool anyRowRefused() const {
        const Vorn::Alignment& alignment = *model.getAlignment();
        SequencePtr sequence;
        for (unsigned i = 0; i < alignment.getDimension(); ++i) {
            alignment.getSequence(sequence, i);
            if (sequence && refused.anyIn(sequence->getData().data(), sequence->getData().size()))
                return true;
        }
        return false;
    }

    // Every name written as it stands and no two alike, as in nearly every alignment: told
    // by a pass and a sort of one hash per name, without copies of a million names. Names
    // whose hashes meet may still differ; the whole claim decides those.
    static bool namesStay(const Vorn::Alignment& alignment, const NameForm& form) {
        std::vector<std::uint64_t> hashes;
        hashes.reserve(alignment.getDimension());
        SequencePtr sequence;
        for (unsigned i = 0; i < alignment.getDimension(); ++i) {
            alignment.getSequence(sequence, i);
            if (!sequence)
                continue;
            const std::string& name = sequence->getName();
            if (form.kept(name) != name)
                return false;
            hashes.push_back(std::hash<std::string>()(name));
        }
        return Zent::noneAlike(hashes);
    }

    // A written name that looks like the old one (MrBayes's '_') still reads back otherwise.
    static std::string warning(const NameForm& form, const std::string& hostName,
                               const std::string& kept, const std::string& written) {
        const std::string shown = withVisibleNul(form.shown(written));
        const std::string name = withVisibleNul(hostName);
        if (kept == hostName)
            return "duplicate name '" + name + "' written as '" + shown + "'";
        const char* why = form.why(hostName, form.width() && hostName.size() > form.width());
        if (shown == name)
            return Zent::nameChange(name, shown, "read back as '" + written + "'; " + why);
        return Zent::nameChange(name, shown, why);
    }

    bool fitResidues(SequencePtr& sequence, std::size_t& replaced, std::string& problem) const {
        const std::string& data = sequence->getData();
        if (!refused.anyIn(data.data(), data.size()))
            return true;
        auto first = std::find_if(data.begin(), data.end(), refused);
        if (options.replacement < 0) {
            problem = "cannot write '" + sequence->getName() + "' as " + target.title +
                      ": column " + std::to_string(first - data.begin() + 1) + " holds '" +
                      shownByte(*first) + "', which " + target.title +
                      " readers refuse (--replace-refused CHAR writes CHAR in its place)";
            return false;
        }
        std::string fitted = data;
        for (char& c : fitted)
            if (refused(c)) {
                c = static_cast<char>(options.replacement);
                ++replaced;
            }
        sequence = withData(*sequence, fitted);
        return true;
    }

    Vorn::AlignModel& model;
    const Format& target;
    const RefusedBytes refused;
    const FitOptions& options;
    std::vector<std::string>& warnings;
    std::unordered_map<std::string, std::string> renamed; // old names to new ones
};

} // namespace

Zent::FormatOptions formatOptions(const FitOptions& options) {
    Zent::FormatOptions chosen;
    chosen.mrbayes = !quotesNexusNames(options);
    chosen.treePrograms = !options.exact;
    chosen.wholeFastaHeader = options.wholeFastaLine;
    chosen.wrapStockholm = options.wrapStockholm;
    return chosen;
}

bool accepts(const Format& target, char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte <= ' ' || byte == 0x7f)
        return false;
    switch (target.residues) {
    case ResidueSet::LettersGapsMissing:
        return GapMissingLetters::accepts(c);
    case ResidueSet::Blocks:
        return BlockLetters::accepts(c);
    case ResidueSet::VisibleButHeader:
        return c != '>';
    case ResidueSet::Visible:
        break;
    }
    return true;
}

// The target's layout for PhyML, its source the descriptor's: the same format but for the
// tree, which PhyML refuses in any layout.
Format phymlForm(const Format& target) {
    Zent::FormatDescriptor descriptor = target;
    descriptor.makeSource = target.treePrograms.phymlSource;
    descriptor.library = false;
    descriptor.carriesTree = nullptr;
    descriptor.treePrograms.treeRefused = "PhyML refuses a TREES block";
    descriptor.treePrograms.treeOnRequest = false;
    descriptor.treePrograms.phymlSource = nullptr;
    return Format(descriptor);
}

const Format& writtenForm(const Format& target, const FitOptions& options) {
    if (options.exact || options.consumer != Consumer::Phyml || !target.treePrograms.phymlSource)
        return target;
    static std::map<const Format*, Format> forms;
    auto found = forms.find(&target);
    if (found == forms.end())
        found = forms.emplace(&target, phymlForm(target)).first;
    return found->second;
}

const char* refusedTree(const Format& target, const FitOptions& options) {
    if (options.exact || (options.keepTree && target.treePrograms.treeOnRequest))
        return nullptr;
    return target.treePrograms.treeRefused;
}

std::string leaveOutRefusedTree(Vorn::AlignModel& model, const Format& target,
                                const FitOptions& options) {
    const Vorn::Alignment& alignment = *model.getAlignment();
    const char* why = refusedTree(target, options);
    if (!why || !hasTree(&alignment) ||
        (target.carriesTree && !target.carriesTree(alignment, *alignment.getPhyData())))
        return std::string();
    model.setAlignment(rebuiltAlignment(alignment, sequencesOf(alignment), false));
    return why;
}

bool refusedResidue(const Vorn::Alignment& alignment, const Format& format, std::string& where) {
    for (const Vorn::Sequence* sequence : hostRows(alignment).sequences) {
        const std::string& data = sequence->getData();
        for (std::size_t i = 0; i < data.size(); ++i)
            if (!accepts(format, data[i])) {
                where = "'" + sequence->getName() + "' has '" + shownByte(data[i]) +
                        "' in column " + std::to_string(i + 1);
                return true;
            }
    }
    return false;
}

std::string treeLeftOut(const Vorn::Alignment& alignment, const Format& target) {
    if (!hasTree(&alignment))
        return std::string();
    boost::shared_ptr<Vorn::PhyData> data = alignment.getPhyData();
    if (target.carriesTree && target.carriesTree(alignment, *data))
        return std::string();
    return std::string(target.title) +
           (target.carriesTree ? " cannot carry this tree" : " files hold no tree");
}

bool residuesStay(const Zent::RowSource& rows, const Format& target, const FitOptions& options) {
    const RefusedBytes refused(target);
    const bool upper = upperCases(target, options);
    for (std::size_t i = 0; i < rows.count(); ++i) {
        const char* row = rows.row(i);
        if (refused.anyIn(row, rows.length()) || (upper && anyLowerLetter(row, rows.length())))
            return false;
    }
    return true;
}

bool fitToTarget(Vorn::AlignModel& model, const Format& target, const FitOptions& options,
                 std::vector<std::string>& warnings, std::string& problem) {
    Fitter fitter(model, target, options, warnings);
    if (!fitter.residues(problem))
        return false;
    fitter.residueCase();
    fitter.names();
    fitter.treeLeaves();
    return true;
}

} // namespace Alnconv
