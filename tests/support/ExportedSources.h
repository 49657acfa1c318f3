#ifndef ZENT_TESTS_EXPORTEDSOURCES_H
#define ZENT_TESTS_EXPORTEDSOURCES_H

// The library's exported model sources, one of each, as a host constructs them.

#include "frame/MMSAModelSource.h"
#include "frame/MSFModelSource.h"
#include "frame/NexusModelSource.h"
#include "frame/PHYModelSource.h"

#include <memory>
#include <vector>

namespace ZentTest {

inline std::vector<std::unique_ptr<Vorn::ModelSource>> exportedSources() {
    std::vector<std::unique_ptr<Vorn::ModelSource>> sources;
    sources.push_back(std::make_unique<Zent::MMSAModelSource>());
    sources.push_back(std::make_unique<Zent::MSFModelSource>());
    sources.push_back(std::make_unique<Zent::NexusModelSource>());
    sources.push_back(std::make_unique<Zent::PHYModelSource>());
    return sources;
}

// The one exported source that only reads.
inline bool readsOnly(const Vorn::ModelSource& source) {
    return dynamic_cast<const Zent::MMSAModelSource*>(&source) != nullptr;
}

} // namespace ZentTest

#endif
