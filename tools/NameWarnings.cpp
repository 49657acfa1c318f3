/*
 * Builds warning lines for names that come out changed: different names that become equal once
 * cut, and names that differ before and after writing.
 */
#include "tools/NameWarnings.h"

#include <unordered_map>

namespace Alnconv {

std::vector<std::string> cutNameClashes(const std::vector<std::string>& names, std::size_t limit) {
    std::vector<std::string> warnings;
    std::unordered_map<std::string, const std::string*> firstWithCut;
    for (const std::string& name : names) {
        std::string cut = name.substr(0, limit);
        // emplace keeps the first name for each cut, so later clashes are told against that one.
        // An exact repeat of it gives no warning here.
        auto [entry, added] = firstWithCut.emplace(cut, &name);
        if (!added && *entry->second != name)
            warnings.push_back("'" + *entry->second + "' and '" + name + "' are both written as '" +
                               cut + "'");
    }
    return warnings;
}

std::vector<std::string> renamedSequences(const std::vector<std::string>& before,
                                          const std::vector<std::string>& after) {
    std::vector<std::string> warnings;
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i)
        if (before[i] != after[i])
            warnings.push_back("duplicate name '" + before[i] + "' written as '" + after[i] + "'");
    return warnings;
}

} // namespace Alnconv
