#include "tools/Fitting.h"

#include "common/Bytes16.h"
#include "common/HostObjects.h"
#include "common/RowSet.h"
#include "common/WrittenNames.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string_view>
#include <vector>

namespace Alnconv {

namespace {

using SequencePtr = boost::shared_ptr<Vorn::Sequence>;

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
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

    // cut: the name was longer than the width.
    const char* why(bool cut) const { return rule.why ? rule.why(cut, options) : ""; }

private:
    const Zent::RenameRule& rule;
    Zent::FormatOptions options;
};

SequencePtr withData(const Vorn::Sequence& old, const std::string& data) {
    SequencePtr sequence = Zent::createSequence(!old.isProtein(), old.isRNA());
    sequence->setName(old.getName());
    sequence->appendData(data.data(), static_cast<unsigned>(data.size()));
    return sequence;
}

std::vector<SequencePtr> sequencesOf(const Vorn::Alignment& alignment) {
    std::vector<SequencePtr> sequences;
    for (unsigned i = 0; i < alignment.getDimension(); ++i)
        sequences.push_back(alignment.getSequence(i));
    return sequences;
}

class Fitter {
public:
    Fitter(Vorn::AlignModel& model, const Format& target, const FitOptions& options,
           std::vector<std::string>& warnings)
        : model(model), target(target), options(options), warnings(warnings) {
        for (int c = 0; c < 256; ++c)
            refused[c] = !accepts(target, static_cast<char>(c));
    }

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

    void names() {
        const Vorn::Alignment& alignment = *model.getAlignment();
        const NameForm form(target, options);
        if (namesStay(alignment, form))
            return;
        std::vector<SequencePtr> sequences;
        std::vector<std::string> kept;
        for (unsigned i = 0; i < alignment.getDimension(); ++i) {
            if (SequencePtr sequence = alignment.getSequence(i)) {
                kept.push_back(form.kept(sequence->getName()));
                sequences.push_back(std::move(sequence));
            }
        }
        const std::size_t width = form.width() ? form.width() : std::string::npos;
        const std::vector<Zent::WrittenNames::Claimed> unique =
            Zent::uniqueNames(kept, Zent::WrittenNames::Quotes::None, width);
        for (std::size_t i = 0; i < sequences.size(); ++i) {
            const std::string name = sequences[i]->getName();
            const std::string& written = unique[i].written;
            if (written == name)
                continue;
            sequences[i]->setName(written);
            warnings.push_back(warning(form, name, kept[i], written));
        }
    }

private:
    // Most alignments need no residue replaced: one pass tells, with no list of them made.
    bool anyRowRefused() const {
        const Vorn::Alignment& alignment = *model.getAlignment();
        for (unsigned i = 0; i < alignment.getDimension(); ++i) {
            const SequencePtr sequence = alignment.getSequence(i);
            if (sequence && holdsRefused(sequence->getData()))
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
        for (unsigned i = 0; i < alignment.getDimension(); ++i) {
            const SequencePtr sequence = alignment.getSequence(i);
            if (!sequence)
                continue;
            const std::string& name = sequence->getName();
            if (form.kept(name) != name)
                return false;
            hashes.push_back(std::hash<std::string>()(name));
        }
        return noneAlike(hashes);
    }

    // Equal hashes share every byte: the hashes are moved in place into one run per top
    // byte, each run again by its next byte while it holds more than a few, and only those
    // few are sorted. Each pass runs where the cache holds it, where one sort over a million
    // hashes would miss it at every level.
    static bool noneAlike(std::vector<std::uint64_t>& hashes) {
        return noneAlike(hashes.data(), hashes.data() + hashes.size(), 56);
    }

    static bool noneAlike(std::uint64_t* first, std::uint64_t* last, int shift) {
        if (last - first <= 32 || shift < 0) {
            std::sort(first, last);
            return std::adjacent_find(first, last) == last;
        }
        const auto byteOf = [shift](std::uint64_t hash) { return (hash >> shift) & 0xff; };
        std::array<std::uint64_t*, 257> start;
        std::array<std::size_t, 256> counts{};
        for (const std::uint64_t* at = first; at != last; ++at)
            ++counts[byteOf(*at)];
        start[0] = first;
        for (std::size_t run = 0; run < counts.size(); ++run)
            start[run + 1] = start[run] + counts[run];
        std::array<std::uint64_t*, 256> next;
        std::copy(start.begin(), start.end() - 1, next.begin());
        for (std::size_t run = 0; run < next.size(); ++run) {
            for (; next[run] < start[run + 1]; ++next[run]) {
                std::uint64_t hash = *next[run];
                for (std::size_t home = byteOf(hash); home != run; home = byteOf(hash))
                    std::swap(hash, *next[home]++);
                *next[run] = hash;
            }
        }
        for (std::size_t run = 0; run < counts.size(); ++run)
            if (!noneAlike(start[run], start[run + 1], shift - 8))
                return false;
        return true;
    }

    // A written name that looks like the old one (MrBayes's '_') still reads back otherwise.
    static std::string warning(const NameForm& form, const std::string& hostName,
                               const std::string& kept, const std::string& written) {
        const std::string shown = withVisibleNul(form.shown(written));
        const std::string name = withVisibleNul(hostName);
        if (kept == hostName)
            return "duplicate name '" + name + "' written as '" + shown + "'";
        const char* why = form.why(form.width() && hostName.size() > form.width());
        if (shown == name)
            return Zent::nameChange(name, shown, "read back as '" + written + "'; " + why);
        return Zent::nameChange(name, shown, why);
    }

    // Most rows hold nothing to refuse: one pass of vector compares tells, and only a row
    // that holds something is searched again.
    bool holdsRefused(const std::string& data) const {
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data.data());
        std::size_t at = 0;
        Bytes16 bad = {};
        for (; at + 16 <= data.size(); at += 16) {
            bad |= refusedOf(load16(bytes + at));
        }
        unsigned char any = anySet(bad);
        for (; at < data.size(); ++at)
            any |= refused[bytes[at]];
        return any != 0;
    }

    // All ones where a byte of the sixteen is refused.
    Bytes16 refusedOf(Bytes16 v) const {
        if (target.residues == ResidueSet::LettersGapsMissing) {
            Bytes16 lower = v | 0x20;
            return (Bytes16) ~((Bytes16)(lower - 'a' < 26) | (Bytes16)(v == '-') |
                               (Bytes16)(v == '?'));
        }
        Bytes16 hidden = (Bytes16)(v <= ' ') | (Bytes16)(v == 0x7f);
        if (target.residues == ResidueSet::VisibleButHeader)
            hidden |= (Bytes16)(v == '>');
        return hidden;
    }

    bool fitResidues(SequencePtr& sequence, std::size_t& replaced, std::string& problem) const {
        const std::string& data = sequence->getData();
        if (!holdsRefused(data))
            return true;
        auto isRefused = [this](char c) { return refused[static_cast<unsigned char>(c)] != 0; };
        auto first = std::find_if(data.begin(), data.end(), isRefused);
        if (options.replacement < 0) {
            problem = "cannot write '" + sequence->getName() + "' as " + target.title +
                      ": column " + std::to_string(first - data.begin() + 1) + " holds '" +
                      shownByte(*first) + "', which " + target.title +
                      " readers refuse (--replace-refused CHAR writes CHAR in its place)";
            return false;
        }
        std::string fitted = data;
        for (char& c : fitted)
            if (isRefused(c)) {
                c = static_cast<char>(options.replacement);
                ++replaced;
            }
        sequence = withData(*sequence, fitted);
        return true;
    }

    Vorn::AlignModel& model;
    const Format& target;
    std::array<unsigned char, 256> refused;
    const FitOptions& options;
    std::vector<std::string>& warnings;
};

} // namespace

Zent::FormatOptions formatOptions(const FitOptions& options) {
    Zent::FormatOptions chosen;
    chosen.mrbayes = options.dialect == NexusDialect::MrBayes;
    chosen.wholeFastaHeader = options.wholeFastaLine;
    return chosen;
}

bool accepts(const Format& target, char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte <= ' ' || byte == 0x7f)
        return false;
    switch (target.residues) {
    case ResidueSet::LettersGapsMissing:
        return isAsciiLetter(c) || c == '-' || c == '?';
    case ResidueSet::VisibleButHeader:
        return c != '>';
    case ResidueSet::Visible:
        break;
    }
    return true;
}

std::string shownByte(char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte > ' ' && byte < 0x7f)
        return std::string(1, c);
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02X", byte);
    return text;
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

bool fitToTarget(Vorn::AlignModel& model, const Format& target, const FitOptions& options,
                 std::vector<std::string>& warnings, std::string& problem) {
    Fitter fitter(model, target, options, warnings);
    if (!fitter.residues(problem))
        return false;
    fitter.names();
    return true;
}

} // namespace Alnconv
