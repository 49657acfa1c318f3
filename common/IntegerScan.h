#ifndef ZENT_COMMON_INTEGERSCAN_H
#define ZENT_COMMON_INTEGERSCAN_H

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Zent {

// What scanInteger found.
enum class ScannedInteger {
    // No digit where the integer should begin.
    none,
    // Digits whose value lies beyond 64 bits: all of them are stepped over, no value is given.
    outOfRange,
    found,
};

// A decimal integer in text from at on, after optional white space (blanks, tabs, CR, LF, VT,
// FF) and an optional sign; at moves past its last digit. A value beyond 64 bits is refused
// rather than wrapped or cut.
ScannedInteger scanInteger(std::string_view text, std::size_t& at, std::int64_t& value);

} // namespace Zent

#endif
