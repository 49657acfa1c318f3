#ifndef ALNCONV_TEXTOUTPUT_H
#define ALNCONV_TEXTOUTPUT_H

#include <cstdio>
#include <memory>
#include <string_view>

namespace Alnconv {

// A text file written through one large buffer; finish() tells whether every byte reached it.
class TextOutput {
public:
    TextOutput() = default;
    TextOutput(const TextOutput&) = delete;
    TextOutput& operator=(const TextOutput&) = delete;
    ~TextOutput();

    // Creates or empties the file.
    bool open(const char* path);
    void write(std::string_view text) { std::fwrite(text.data(), 1, text.size(), file); }
    void write(const char* text, std::size_t count) { std::fwrite(text, 1, count, file); }
    void put(char c) { std::fputc(c, file); }
    // Flushes and closes; false when a write, the flush or the close failed.
    bool finish();

private:
    std::FILE* file = nullptr;
    std::unique_ptr<char[]> buffer;
};

} // namespace Alnconv

#endif
