#ifndef ALNCONV_FORMATNAMES_H
#define ALNCONV_FORMATNAMES_H

#include <string>
#include <string_view>

namespace Alnconv {

// The format that name stands for: itself, unless it is one of the names other tools of the
// field give the same format (esl-reformat's, EMBOSS seqret's, the usual short ones).
std::string_view canonicalFormatName(std::string_view name);

// "a, b, c": the other names of one format, or of every format when format is null; empty
// when there are none.
std::string otherFormatNames(const char* format = nullptr);

// "MMSA (msa), ...": what each format's content test looks for, in the order the tests are
// tried (every header test, then every shape test).
std::string contentSigns();

} // namespace Alnconv

#endif
