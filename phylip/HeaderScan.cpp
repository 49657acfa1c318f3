#include "phylip/HeaderScan.h"

#include "common/IntegerScan.h"

namespace Zent::Phylip {

namespace {

// An integer beyond 64 bits reads as out of range: the header's check refuses it as such.
bool scanNumber(std::string_view text, std::size_t& at, std::int64_t& value) {
    ScannedInteger scanned = scanInteger(text, at, value);
    if (scanned == ScannedInteger::outOfRange)
        value = 0;
    return scanned != ScannedInteger::none;
}

} // namespace

bool scanHeader(std::string_view text, HeaderNumbers& numbers) {
    std::size_t at = 0;
    return scanNumber(text, at, numbers.count) && scanNumber(text, at, numbers.length);
}

} // namespace Zent::Phylip
