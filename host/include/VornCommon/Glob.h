#ifndef VORN_COMMON_GLOB_H
#define VORN_COMMON_GLOB_H

#include "VornCommon/Export.h"

#include <bitset>
#include <cstddef>
#include <string>
#include <vector>

namespace cmn {

// Shell-style wildcard matcher over a whole name: '*' any run, '?' any one byte,
// "[abc]", "[a-z]" and "[!a-z]" (or "[^a-z]") classes, '\' escapes the next byte; a '['
// that no ']' closes is an ordinary byte.
class VORN_API Glob {
public:
    explicit Glob(const std::string& pattern);
    virtual ~Glob();

    bool match(const std::string& name) const;
    // The same, adding to steps the number of name bytes tried against the pattern: the
    // measure of a match's cost, which is at most name length times pattern length.
    bool match(const std::string& name, std::size_t& steps) const;

private:
    // The pattern is parsed once: each item is a '*' or the set of bytes it accepts.
    struct Item {
        bool star = false;
        std::bitset<256> bytes;
    };
    std::vector<Item> items;
};

} // namespace cmn

#endif
