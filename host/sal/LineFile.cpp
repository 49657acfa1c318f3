#include "LineFile.h"

#include <sys/stat.h>

namespace Sal {

LineFile::~LineFile() {
    if (file)
        std::fclose(file);
}

bool LineFile::open(const std::string& path) {
    file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    struct stat info;
    if (fstat(fileno(file), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return false;
        if (S_ISREG(info.st_mode))
            fileSize = info.st_size;
    }
    std::setvbuf(file, nullptr, _IONBF, 0);
    block.reset(new char[blockSize]);
    return true;
}

// True when a byte is there to read, reading the next block when the last one is used up.
bool LineFile::fill() {
    if (pos < filled)
        return true;
    if (readError)
        return false;
    blockStart += static_cast<std::int64_t>(filled);
    pos = 0;
    filled = std::fread(block.get(), 1, blockSize, file);
    readError = filled == 0 && std::ferror(file);
    return filled > 0;
}

int LineFile::peek() {
    return fill() ? static_cast<unsigned char>(block[pos]) : EOF;
}

bool LineFile::next(std::string& line) {
    line.clear();
    if (!fill())
        return false;
    while (fill()) {
        std::size_t start = pos;
        while (pos < filled && block[pos] != '\n' && block[pos] != '\r')
            ++pos;
        line.append(block.get() + start, pos - start);
        if (pos == filled)
            continue;
        char end = block[pos++];
        if (end == '\r' && peek() == '\n')
            ++pos;
        break;
    }
    return true;
}

} // namespace Sal
