#ifndef ZENT_PHYLIP_HEADERSCAN_H
#define ZENT_PHYLIP_HEADERSCAN_H

#include <cstdint>
#include <limits>
#include <string_view>

namespace Zent::Phylip {

// The two integers of a PHYLIP header. A value beyond the 32-bit range is kept as out of range
// rather than wrapped.
struct HeaderNumbers {
    std::int64_t count = 0;
    std::int64_t length = 0;

    bool countValid() const { return inRange(count); }
    bool lengthValid() const { return inRange(length); }

private:
    static bool inRange(std::int64_t value) {
        return value > 0 && value <= std::numeric_limits<std::int32_t>::max();
    }
};

// Scans two integers from the start of text, each after optional white space and with an
// optional sign; whatever follows the second (option letters, remarks) is ignored. False when
// the text does not begin with two integers.
bool scanHeader(std::string_view text, HeaderNumbers& numbers);

} // namespace Zent::Phylip

#endif
