#ifndef ZENT_COMMON_REPORT_H
#define ZENT_COMMON_REPORT_H

#include "VornCommon/OpContext.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <string>

namespace Zent {

// Sends one failure message to the caller's context, if there is one: error() with the
// message, then fail(true).
inline void reportTo(cmn::OpContext* context, const std::string& message) {
    if (context) {
        context->error(message);
        context->fail(true);
    }
}

// Inside a catch block: reports the exception being handled as the failure's innermost
// message ("Not enough memory" for std::bad_alloc, what() for any other std::exception,
// "Unknown error" for the rest), then outer followed by the path. Reporting that itself runs
// out of memory reports what it can; nothing leaves.
inline void reportCaught(cmn::OpContext* context, const char* outer, const char* path) noexcept {
    try {
        std::string inner = "Unknown error";
        try {
            throw;
        } catch (const std::bad_alloc&) {
            inner = "Not enough memory";
        } catch (const std::exception& error) {
            if (*error.what())
                inner = error.what();
        } catch (...) {
        }
        reportTo(context, inner);
        reportTo(context, outer + std::string(path ? path : ""));
    } catch (...) {
    }
}

// Where a read stopped, the first message of its failure chain: "Line 12", or "Line 12,
// column 5" where the column tells more; for a binary file "At byte 1234". Lines and columns
// count from 1, bytes from 0.
inline std::string linePosition(std::size_t line, std::size_t column = 0) {
    std::string text = "Line " + std::to_string(line);
    return column == 0 ? text : text + ", column " + std::to_string(column);
}

inline std::string bytePosition(std::int64_t offset) {
    return "At byte " + std::to_string(offset);
}

} // namespace Zent

#endif
