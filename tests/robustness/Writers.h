#ifndef ZENT_TESTS_ROBUSTNESS_WRITERS_H
#define ZENT_TESTS_ROBUSTNESS_WRITERS_H

// The library's three writers, as the writer tests take them by parameter, and the small
// alignment they save when only the saving matters.

#include "RandomAlignment.h"

#include "frame/MSFModelSource.h"
#include "frame/NexusModelSource.h"
#include "frame/PHYModelSource.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace ZentTest {

struct Writer {
    const char* extension;
    std::function<std::unique_ptr<Vorn::ModelSource>()> makeSource;
};

inline void PrintTo(const Writer& writer, std::ostream* os) {
    *os << writer.extension;
}

inline const Writer msfWriter{"msf", [] { return std::make_unique<Zent::MSFModelSource>(); }};
inline const Writer nexusWriter{"nex", [] { return std::make_unique<Zent::NexusModelSource>(); }};
inline const Writer phylipWriter{"phy", [] { return std::make_unique<Zent::PHYModelSource>(); }};

inline AlignmentSpec twoSequences() {
    return {Kind::DNA, {"alpha", "beta one"}, {"ACGT-ACGTTAGC", "ACGTTACG--AGC"}};
}

// Some 1 MB of residues: big enough that the output buffer fills and a writer meets a full
// disk while writing, not only when it finishes.
inline AlignmentSpec manySequences() {
    AlignmentSpec spec{Kind::Protein, {}, {}};
    for (int i = 0; i < 50; ++i) {
        spec.names.push_back("sequence" + std::to_string(i));
        spec.rows.push_back(std::string(20000, "ACDEFGHIKLMNPQRSTVWY"[i % 20]));
    }
    return spec;
}

} // namespace ZentTest

#endif
