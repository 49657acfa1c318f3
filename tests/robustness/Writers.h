#ifndef ZENT_TESTS_ROBUSTNESS_WRITERS_H
#define ZENT_TESTS_ROBUSTNESS_WRITERS_H

// The library's writers, as the writer tests take them by parameter, and the small alignment
// they save when only the saving matters.

#include "RandomAlignment.h"

#include "support/ReadContract.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace ZentTest {

struct Writer {
    const char* extension;
    std::function<std::unique_ptr<Vorn::ModelSource>()> makeSource;
};

inline void PrintTo(const Writer& writer, std::ostream* os) {
    *os << writer.extension;
}

inline Writer writerOf(Format format) {
    return {extensionOf(format), format->makeSource};
}

// Every library format that writes, from the list of descriptors.
inline std::vector<Writer> allWriters() {
    std::vector<Writer> writers;
    for (Format format : allFormats())
        if (format->writable)
            writers.push_back(writerOf(format));
    return writers;
}

inline const Writer msfWriter = writerOf(formatNamed("msf"));
inline const Writer nexusWriter = writerOf(formatNamed("nex"));
inline const Writer phylipWriter = writerOf(formatNamed("phy"));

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
