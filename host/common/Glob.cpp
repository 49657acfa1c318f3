#include "VornCommon/Glob.h"

namespace cmn {

namespace {

constexpr std::size_t npos = std::string::npos;

unsigned char byteAt(const std::string& text, std::size_t i) {
    return static_cast<unsigned char>(text[i]);
}

// Parses the bracket class starting at pattern[p] == '[' into bytes. Returns the index
// after the class, or npos, leaving bytes alone, when no ']' closes it. A ']' right after the
// opening (or after its '!' or '^') is a member, and so is a '-' that cannot start a range.
std::size_t parseClass(const std::string& pattern, std::size_t p, std::bitset<256>& bytes) {
    std::bitset<256> members;
    std::size_t i = p + 1;
    const bool negate = i < pattern.size() && (pattern[i] == '!' || pattern[i] == '^');
    if (negate)
        ++i;
    for (bool first = true; i < pattern.size() && (pattern[i] != ']' || first); ++i) {
        first = false;
        unsigned lo = byteAt(pattern, i), hi = lo;
        if (i + 2 < pattern.size() && pattern[i + 1] == '-' && pattern[i + 2] != ']') {
            hi = byteAt(pattern, i + 2);
            i += 2;
        }
        for (unsigned c = lo; c <= hi; ++c)
            members.set(c);
    }
    if (i >= pattern.size())
        return npos;
    bytes = negate ? ~members : members;
    return i + 1;
}

} // namespace

// One pass over the pattern. Once a class is found open, no ']' follows it that could close
// a later '[', so later brackets are taken as ordinary bytes without scanning again.
Glob::Glob(const std::string& pattern) {
    bool bracketsClose = true;
    for (std::size_t p = 0; p < pattern.size();) {
        Item item;
        const char pc = pattern[p];
        std::size_t next = npos;
        if (pc == '[' && bracketsClose) {
            next = parseClass(pattern, p, item.bytes);
            bracketsClose = next != npos;
        }
        if (next != npos) {
            p = next;
        } else if (pc == '*') {
            item.star = true;
            ++p;
        } else if (pc == '?') {
            item.bytes.set();
            ++p;
        } else if (pc == '\\' && p + 1 < pattern.size()) {
            item.bytes.set(byteAt(pattern, p + 1));
            p += 2;
        } else {
            item.bytes.set(byteAt(pattern, p));
            ++p;
        }
        items.push_back(item);
    }
}

Glob::~Glob() = default;

bool Glob::match(const std::string& name) const {
    std::size_t steps = 0;
    return match(name, steps);
}

// Two pointers with one backtrack point, the latest '*': a failed try restarts after that
// star one name byte further on, so a match costs at most some name length times pattern
// length tries, whatever the pattern.
bool Glob::match(const std::string& name, std::size_t& steps) const {
    std::size_t p = 0, n = 0;
    std::size_t starP = npos, starN = 0;
    while (n < name.size()) {
        ++steps;
        if (p < items.size() && items[p].star) {
            starP = p++;
            starN = n;
        } else if (p < items.size() && items[p].bytes.test(byteAt(name, n))) {
            ++p;
            ++n;
        } else if (starP == npos) {
            return false;
        } else {
            p = starP + 1;
            n = ++starN;
        }
    }
    while (p < items.size() && items[p].star)
        ++p;
    return p == items.size();
}

} // namespace cmn
