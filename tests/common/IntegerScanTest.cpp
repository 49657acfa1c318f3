#include "common/IntegerScan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using Zent::ScannedInteger;

// Both header readers take their integers from here: a value beyond 64 bits is refused, never
// wrapped into another number or cut to the largest one.
TEST(IntegerScan, RefusesWhatDoesNotFitIn64Bits) {
    struct Case {
        const char* text;
        ScannedInteger scanned;
        std::int64_t value;
        // Where the scan stops: past the last digit, however many there are.
        std::size_t end;
    };
    const Case cases[] = {
        {"12 4", ScannedInteger::found, 12, 2},
        {" \t\r\n+7x", ScannedInteger::found, 7, 6},
        {"-0", ScannedInteger::found, 0, 2},
        {"9223372036854775807", ScannedInteger::found, INT64_MAX, 19},
        {"-9223372036854775808", ScannedInteger::found, INT64_MIN, 20},
        {"9223372036854775808", ScannedInteger::outOfRange, 0, 19},
        {"-9223372036854775809 3", ScannedInteger::outOfRange, 0, 20},
        {"18446744073709551617", ScannedInteger::outOfRange, 0, 20},
        {"99999999999999999999999999 4", ScannedInteger::outOfRange, 0, 26},
        {"+ 2", ScannedInteger::none, 0, 1},
        {"-", ScannedInteger::none, 0, 1},
        {"x1", ScannedInteger::none, 0, 0},
        {"", ScannedInteger::none, 0, 0},
    };
    for (const Case& c : cases) {
        std::size_t at = 0;
        std::int64_t value = 0;
        EXPECT_EQ(Zent::scanInteger(c.text, at, value), c.scanned) << c.text;
        EXPECT_EQ(at, c.end) << c.text;
        if (c.scanned == ScannedInteger::found) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

} // namespace
