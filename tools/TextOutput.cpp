/*
 * Writes text through a stdio stream whose buffer the object owns; write errors surface together
 * in finish().
 */
#include "tools/TextOutput.h"

namespace Alnconv {

namespace {
constexpr std::size_t bufferSize = 1 << 20;
}

TextOutput::~TextOutput() {
    if (file)
        std::fclose(file);
}

bool TextOutput::open(const char* path) {
    file = std::fopen(path, "w");
    if (!file)
        return false;
    buffer.reset(new char[bufferSize]);
    std::setvbuf(file, buffer.get(), _IOFBF, bufferSize);
    return true;
}

bool TextOutput::finish() {
    // The stream's error mark tells of earlier writes, whose results are dropped.
    bool written = std::fflush(file) == 0 && !std::ferror(file);
    bool closed = std::fclose(file) == 0;
    file = nullptr;
    return written && closed;
}

} // namespace Alnconv
