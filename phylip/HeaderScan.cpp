/*
 * Reads the two header integers with one cursor that both scans advance, so "10+20" gives 10 and
 * 20.
 */
#include "phylip/HeaderScan.h"

#include <cctype>

namespace Zent::Phylip {

namespace {

// Larger than any 32-bit value: where the digits of an out-of-range value stop counting.
constexpr std::int64_t saturated = std::int64_t(1) << 40;

bool scanInteger(std::string_view text, std::size_t& at, std::int64_t& value) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    std::size_t digits = at;
    value = 0;
    // Digits past the cap are still consumed but no longer added, so the value stays below 2^44
    // without overflow and the next scan cannot begin mid-number.
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
        if (value < saturated)
            value = value * 10 + (text[at] - '0');
    if (negative)
        value = -value;
    // A sign without digits fails.
    return at > digits;
}

} // namespace

bool scanHeader(std::string_view text, HeaderNumbers& numbers) {
    std::size_t at = 0;
    return scanInteger(text, at, numbers.count) && scanInteger(text, at, numbers.length);
}

} // namespace Zent::Phylip
