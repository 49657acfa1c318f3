#ifndef ALNCONV_COMPRESSION_H
#define ALNCONV_COMPRESSION_H

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Alnconv {

// The compressions the converter reads and writes, each through its own library: gzip
// (zlib), bzip2 (libbz2), xz (liblzma) and zstd (libzstd).
enum class Compression { None, Gzip, Bzip2, Xz, Zstd };

// The compression the name's last extension asks for (.gz, .bz2, .xz, .zst, in any case).
Compression compressionNamed(std::string_view name);
// The compression the first bytes of the file at path show; None for any other file.
Compression compressionOfFile(const char* path);
// The name without that extension; the name itself when it has none.
std::string withoutCompressionExtension(std::string_view name);

// One library's stream, decoding or encoding, behind one interface.
class Codec;

// The bytes of a descriptor as they were before compression: a stream whose first bytes are
// one compression's magic is decompressed, every member or frame of it to the end; any
// other stream is passed on as it is.
class Decompressor {
public:
    explicit Decompressor(int fd); // the descriptor is closed with the decompressor
    ~Decompressor();
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    // Up to size bytes into buffer: the count, 0 at the end of the data, -1 when the input
    // cannot be read or breaks off, problem() then saying why.
    long read(char* buffer, std::size_t size);
    bool compressed() const { return codec != nullptr; }
    const std::string& problem() const { return failure; }

private:
    long readSome(char* into, std::size_t size);
    bool fill();
    long fail(const std::string& why);

    int fd;
    std::unique_ptr<Codec> codec;
    std::unique_ptr<char[]> input;
    const char* next = nullptr;
    std::size_t left = 0;
    bool atEnd = false;   // the descriptor has given its last byte
    bool between = false; // a member ended; another may follow
    std::string failure;
};

// Compresses the bytes written to it and hands the compressed bytes to a sink, which
// returns false when it refuses them.
class Compressor {
public:
    using Sink = std::function<bool(const char*, std::size_t)>;
    Compressor(Compression kind, Sink sink);
    ~Compressor();
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    bool write(const char* bytes, std::size_t count);
    // Writes the stream's end; false when the library or the sink failed on the way.
    bool finish();

private:
    bool run(const char* bytes, std::size_t count, bool last);

    std::unique_ptr<Codec> codec;
    Sink sink;
    bool failed = false;
};

} // namespace Alnconv

#endif
