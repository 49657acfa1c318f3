#include "io/OutputFile.h"

namespace Zent {

namespace {
constexpr std::size_t bufferSize = 1 << 16;
}

OutputFile::~OutputFile() {
    if (file)
        std::fclose(file);
    delete[] buffer;
}

bool OutputFile::open(const char* path) {
    file = std::fopen(path, "w");
    if (!file)
        return false;
    buffer = new char[bufferSize];
    std::setvbuf(file, buffer, _IOFBF, bufferSize);
    return true;
}

bool OutputFile::finish() {
    if (!file)
        return false;
    bool ok = std::fflush(file) == 0 && !std::ferror(file);
    ok = std::fclose(file) == 0 && ok;
    file = nullptr;
    return ok;
}

} // namespace Zent
