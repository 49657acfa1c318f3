/*
 * Reads one signed decimal integer from a text, moving the position past white space, sign and
 * digits even when no value results.
 */
#include "common/IntegerScan.h"

#include "io/LineReader.h"

#include <limits>

namespace Zent {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

ScannedInteger scanInteger(std::string_view text, std::size_t& at, std::int64_t& value) {
    while (at < text.size() && isWhiteSpaceByte(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    const std::size_t digits = at;
    // Negative values are gathered as such, so that the most negative one fits.
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    std::int64_t gathered = 0;
    bool inRange = true;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        const int digit = text[at] - '0';
        // Division truncates toward zero, which makes the test exact: at -922337203685477580 a
        // digit 8 still fits and gives the lowest value, while a 9 is refused.
        inRange = inRange && gathered >= (lowest + digit) / 10;
        if (inRange)
            gathered = gathered * 10 - digit;
    }
    if (at == digits)
        return ScannedInteger::none;
    // Without a minus sign 9223372036854775808 does not fit; refusing it here keeps the negation
    // below from overflowing.
    if (!negative && gathered == lowest)
        inRange = false;
    if (!inRange)
        return ScannedInteger::outOfRange;
    value = negative ? gathered : -gathered;
    return ScannedInteger::found;
}

} // namespace Zent
