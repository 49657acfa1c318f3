#ifndef ZENT_IO_OUTPUTFILE_H
#define ZENT_IO_OUTPUTFILE_H

#include <cstddef>
#include <cstdio>
#include <string>

namespace Zent {

// Text output for the writers: opened in text mode, truncating; one large stream buffer;
// finish() tells whether every byte reached the file.
class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    bool open(const char* path);
    void put(char c) { std::fputc(c, file); }
    // An empty row has no data pointer; fwrite may not be handed a null one.
    void write(const char* text, std::size_t count) {
        if (count)
            std::fwrite(text, 1, count, file);
    }
    void write(const std::string& text) { write(text.data(), text.size()); }
    // Flushes and closes; false when any write, the flush or the close failed.
    bool finish();

private:
    std::FILE* file = nullptr;
    char* buffer = nullptr;
};

} // namespace Zent

#endif
