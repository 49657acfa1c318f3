#ifndef ZENT_NEXUS_SETSYNTAX_H
#define ZENT_NEXUS_SETSYNTAX_H

#include "common/CharacterSets.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Zent::Nexus {

// The text of one CHARSET or CHARPARTITION command after its keyword and before its ';', as
// the file wrote it:
//   CHARSET [*] name [(STANDARD)] = 1-300 301-.\3 7 other, ...
//   CHARPARTITION [*] name = part: columns, part: columns ...
// Columns count from 1 up to nchar, '.' is the last one, a-b\s takes every s-th column from a
// to b, a word names a set read before it (in any letter case) or ALL, and blanks or commas
// part the items of a CHARSET. Each fills in the name as soon as it is read and returns why
// the command cannot be kept, empty when it can; known holds the sets read before.
std::string parseCharset(std::string_view text, std::uint32_t nchar,
                         const std::vector<CharacterSet>& known, CharacterSet& set);
std::string parseCharpartition(std::string_view text, std::uint32_t nchar,
                               const std::vector<CharacterSet>& known,
                               CharacterPartition& partition);

} // namespace Zent::Nexus

#endif
