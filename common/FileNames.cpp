#include "common/FileNames.h"

#include <boost/shared_ptr.hpp>

namespace Zent {

namespace {

void rename(Vorn::Sequence& sequence, const NameRule& rule, const std::string& shown,
            const std::string& suffix, const std::string& written) {
    const std::string name = sequence.getName();
    if (rule.renamed == NameRule::Renamed::Suffixed)
        sequence.setName((name.empty() ? shown : name) + suffix);
    else if (rule.renamed == NameRule::Renamed::Written)
        sequence.setName(written);
}

} // namespace

FileNames::FileNames(const Vorn::Alignment& alignment, std::size_t count, const NameRule& rule) {
    std::vector<boost::shared_ptr<Vorn::Sequence>> sequences(count);
    hostNames.resize(count);
    std::vector<std::string> shown;
    shown.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        alignment.getSequence(sequences[i], static_cast<unsigned>(i));
        if (sequences[i])
            hostNames[i] = sequences[i]->getName();
        shown.push_back(rule.written(hostNames[i]));
    }
    std::vector<WrittenNames::Claimed> claimed = uniqueNames(shown, rule.quotes, rule.width);
    names.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        names.push_back(std::move(claimed[i].written));
        if (sequences[i] && !claimed[i].suffix.empty())
            rename(*sequences[i], rule, shown[i], claimed[i].suffix, names.back());
    }
}

const std::string* FileNames::writtenFor(const std::string& label) const {
    if (byHostName.empty()) {
        byHostName.reserve(hostNames.size());
        for (std::size_t i = 0; i < hostNames.size(); ++i)
            byHostName.emplace(hostNames[i], i);
    }
    auto found = byHostName.find(label);
    return found == byHostName.end() ? nullptr : &names[found->second];
}

} // namespace Zent
