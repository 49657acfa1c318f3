#include "common/FileNames.h"

#include <boost/shared_ptr.hpp>

namespace Zent {

namespace {

// A sequence without a host name is shown as its rule shows an empty one.
void rename(Vorn::Sequence& sequence, const NameRule& rule, const std::string& suffix,
            const std::string& written) {
    const std::string name = sequence.getName();
    if (rule.renamed == NameRule::Renamed::Suffixed)
        sequence.setName((name.empty() ? rule.written(name) : name) + suffix);
    else if (rule.renamed == NameRule::Renamed::Written)
        sequence.setName(written);
}

// One pointer filled for sequence after sequence: the host need not count a reference for
// each of a million names.
std::string hostName(const Vorn::Alignment& alignment, std::size_t i,
                     boost::shared_ptr<Vorn::Sequence>& sequence) {
    alignment.getSequence(sequence, static_cast<unsigned>(i));
    return sequence ? sequence->getName() : std::string();
}

} // namespace

// Alignments hold up to millions of sequences: the names are held once, the host's as the
// host holds them, and only the renamed ones' old names beside.
FileNames::FileNames(const Vorn::Alignment& alignment, std::size_t count, const NameRule& rule)
    : alignment(alignment) {
    names.reserve(count);
    boost::shared_ptr<Vorn::Sequence> sequence;
    for (std::size_t i = 0; i < count; ++i)
        names.push_back(rule.written(hostName(alignment, i, sequence)));
    renamed = makeUnique(names, rule.quotes, rule.width);
    for (const Suffixed& change : renamed)
        renamedFrom.push_back(hostName(alignment, change.index, sequence));
    for (const Suffixed& change : renamed) {
        alignment.getSequence(sequence, static_cast<unsigned>(change.index));
        if (sequence)
            rename(*sequence, rule, change.suffix, names[change.index]);
    }
}

const std::string* FileNames::writtenFor(const std::string& label) const {
    if (byHostName.empty()) {
        byHostName.reserve(names.size());
        std::size_t next = 0;
        boost::shared_ptr<Vorn::Sequence> sequence;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (next < renamed.size() && renamed[next].index == i) {
                byHostName.emplace(renamedFrom[next++], i);
                continue;
            }
            alignment.getSequence(sequence, static_cast<unsigned>(i));
            byHostName.emplace(
                sequence ? std::string_view(sequence->getName()) : std::string_view(), i);
        }
    }
    auto found = byHostName.find(label);
    return found == byHostName.end() ? nullptr : &names[found->second];
}

} // namespace Zent
