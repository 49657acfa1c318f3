#include "VornCommon/Glob.h"

#include <cstddef>

namespace cmn {

namespace {

// Matches one bracket class starting at pattern[p] == '['. Returns the index after the
// class, or npos when the class is not closed (then '[' is an ordinary byte).
std::size_t matchClass(const std::string& pattern, std::size_t p, unsigned char c, bool& hit) {
    std::size_t i = p + 1;
    bool negate = i < pattern.size() && (pattern[i] == '!' || pattern[i] == '^');
    if (negate)
        ++i;
    bool found = false;
    bool first = true;
    while (i < pattern.size() && (pattern[i] != ']' || first)) {
        first = false;
        unsigned char lo = static_cast<unsigned char>(pattern[i]);
        unsigned char hi = lo;
        if (i + 2 < pattern.size() && pattern[i + 1] == '-' && pattern[i + 2] != ']') {
            hi = static_cast<unsigned char>(pattern[i + 2]);
            i += 2;
        }
        if (lo <= c && c <= hi)
            found = true;
        ++i;
    }
    if (i >= pattern.size())
        return std::string::npos;
    hit = found != negate;
    return i + 1;
}

} // namespace

Glob::Glob(const std::string& pattern) : pattern(pattern) {}
Glob::~Glob() = default;

// Iterative matcher with one backtrack point for the latest '*': linear in practice and
// never recursive, whatever the pattern.
bool Glob::match(const std::string& name) const {
    std::size_t p = 0, n = 0;
    std::size_t starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size()) {
            char pc = pattern[p];
            if (pc == '*') {
                starP = p++;
                starN = n;
                continue;
            }
            if (pc == '?') {
                ++p;
                ++n;
                continue;
            }
            if (pc == '[') {
                bool hit = false;
                std::size_t next = matchClass(pattern, p, static_cast<unsigned char>(name[n]), hit);
                if (next != std::string::npos) {
                    if (hit) {
                        p = next;
                        ++n;
                        continue;
                    }
                } else if (name[n] == '[') {
                    ++p;
                    ++n;
                    continue;
                }
            } else {
                std::size_t width = 1;
                if (pc == '\\' && p + 1 < pattern.size()) {
                    pc = pattern[p + 1];
                    width = 2;
                }
                if (pc == name[n]) {
                    p += width;
                    ++n;
                    continue;
                }
            }
        }
        if (starP == std::string::npos)
            return false;
        p = starP + 1;
        n = ++starN;
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace cmn
