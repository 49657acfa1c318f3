/*
 * Settles the name each row is written under and carries suffixes back to the host. All host names
 * are gathered before any is made unique, and sequences are renamed only after that.
 */
#include "common/HostNames.h"

namespace Zent {

std::vector<std::string> claimHostNames(const Vorn::Alignment& alignment, std::size_t count,
                                        std::string (*rule)(const std::string&),
                                        std::size_t width) {
    std::vector<boost::shared_ptr<Vorn::Sequence>> sequences(count);
    std::vector<std::string> hostNames(count);
    for (std::size_t j = 0; j < count; ++j) {
        alignment.getSequence(sequences[j], static_cast<unsigned>(j));
        if (sequences[j])
            hostNames[j] = sequences[j]->getName();
    }
    std::vector<WrittenNames::Claimed> claimed = uniqueWrittenNames(hostNames, rule, width);
    std::vector<std::string> written(count);
    for (std::size_t j = 0; j < count; ++j) {
        written[j] = std::move(claimed[j].written);
        // A null sequence still claims a name, as an empty one, but there is nothing to rename in
        // the host.
        if (sequences[j] && !claimed[j].suffix.empty()) {
            const std::string& name = hostNames[j];
            sequences[j]->setName((name.empty() ? unnamed : name) + claimed[j].suffix);
        }
    }
    return written;
}

} // namespace Zent
