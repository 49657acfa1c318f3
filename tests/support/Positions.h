#ifndef ZENT_TEST_POSITIONS_H
#define ZENT_TEST_POSITIONS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ZentTest {

// A failure chain opened by where the reader stopped, as a text reader sends it: the line
// (counted from 1) as its own first message.
inline std::vector<std::string> atLine(std::size_t line, std::vector<std::string> chain) {
    chain.insert(chain.begin(), "Line " + std::to_string(line));
    return chain;
}

// The same for the native reader, which names the byte offset (counted from 0).
inline std::vector<std::string> atByte(std::int64_t offset, std::vector<std::string> chain) {
    chain.insert(chain.begin(), "At byte " + std::to_string(offset));
    return chain;
}

} // namespace ZentTest

#endif
