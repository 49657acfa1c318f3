#ifndef ZENT_TESTS_ROBUSTNESS_RANDOMALIGNMENT_H
#define ZENT_TESTS_ROBUSTNESS_RANDOMALIGNMENT_H

// Seeded random alignments for the round-trip properties: the same seed gives the same
// alignment on every run and every machine (the generator is std::mt19937, drawn without the
// library's distributions, whose results are not fixed across implementations).

#include "support/Alignments.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ZentTest {

struct AlignmentSpec {
    Kind kind = Kind::DNA;
    std::vector<std::string> names;
    std::vector<std::string> rows; // all of one length, letters and '-'
};

// 1 to 50 sequences of 1 to 300 columns of the kind's letters and gaps; names of 0 to 20
// printable characters, blanks, underscores and quotes frequent, now and then holding a
// keyword or symbol that means something in one of the formats.
AlignmentSpec randomAlignment(std::uint32_t seed, Kind kind);

// The host alignment holding spec: amino-acid or nucleic-acid sequences (RNA flagged), in
// order, named and filled as spec says.
boost::shared_ptr<Vorn::Alignment> buildAlignment(const AlignmentSpec& spec);

// Readable description for failure messages: kind, size and the seed's names.
std::string describe(const AlignmentSpec& spec);

} // namespace ZentTest

#endif
