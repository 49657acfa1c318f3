/*
 * Decodes and encodes gzip, bzip2, xz and zstd data behind one small interface. Each codec wraps a
 * library's stream call and moves the cursors of a Buffers, so the reading and writing loops need
 * not know which library is at work. Decompressor pulls: it picks a codec from the first bytes of
 * its descriptor, not from a name, and copies data of no known format unchanged. Compressor pushes
 * what it makes to a sink, and finish must follow the last write, or the stream is left without
 * its end. In both, a failure is kept and later calls fail too.
 */
#include "tools/Compression.h"

#include <bzlib.h>
#include <lzma.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <unistd.h>
#include <vector>

namespace Alnconv {

namespace {

constexpr std::size_t blockSize = std::size_t(1) << 16;
// xz -9 needs 65 MiB to decompress; a file asking for far more is refused, not obeyed.
constexpr std::uint64_t xzMemoryLimit = std::uint64_t(256) << 20;

struct Buffers {
    const char* in;
    std::size_t inLeft;
    char* out;
    std::size_t outLeft;
};

// Going also covers a call that could do nothing; Decompressor::read tells the two apart by the
// counts.
enum class Step { Going, Ended, Failed };

// What one library's stream call took and gave, told back into the buffers.
void advance(Buffers& b, std::size_t inLeft, std::size_t outLeft) {
    // Each cursor moves by the old count less the new, so the move comes before the count is
    // replaced: 100 bytes left before and 30 after move it by 70.
    b.in += b.inLeft - inLeft;
    b.inLeft = inLeft;
    b.out += b.outLeft - outLeft;
    b.outLeft = outLeft;
}

// zlib and libbz2 count in 32 bits.
unsigned clamp32(std::size_t count) {
    // The cap is 1 GiB a call, and run adds back what was held out. With 3 GiB waiting, avail_in
    // is 1 GiB and inRest 2 GiB; if the library takes all it was shown, 2 GiB are left for the
    // next call.
    return static_cast<unsigned>(std::min<std::size_t>(count, 1u << 30));
}

struct Extension {
    const char* text;
    Compression kind;
};

const Extension extensions[] = {{".gz", Compression::Gzip},
                                {".bz2", Compression::Bzip2},
                                {".xz", Compression::Xz},
                                {".zst", Compression::Zstd}};

const Extension* extensionOf(std::string_view name) {
    for (const Extension& extension : extensions) {
        const std::size_t length = std::strlen(extension.text);
        // The strict > leaves a bare ".gz" as a name without extension. Case is ignored, so "x.GZ"
        // counts as gzip.
        if (name.size() > length &&
            strncasecmp(name.data() + name.size() - length, extension.text, length) == 0)
            return &extension;
    }
    return nullptr;
}

Compression compressionShownBy(const unsigned char* bytes, std::size_t count) {
    auto starts = [&](const char* magic, std::size_t length) {
        return count >= length && std::memcmp(bytes, magic, length) == 0;
    };
    if (starts("\x1f\x8b", 2))
        return Compression::Gzip;
    // The digit is bzip2's block size; asking for it keeps most text that merely begins with BZh
    // from being taken for bzip2.
    if (starts("BZh", 3) && count > 3 && bytes[3] >= '1' && bytes[3] <= '9')
        return Compression::Bzip2;
    // The literal is split because a hex escape takes in every hex digit that follows, so the 7
    // would become part of it. The length 6 includes the zero byte.
    if (starts("\xfd"
               "7zXZ\0",
               6))
        return Compression::Xz;
    return starts("\x28\xb5\x2f\xfd", 4) ? Compression::Zstd : Compression::None;
}

} // namespace

// The libraries' stream calls, decoding or encoding: Ended once the stream's end is
// through (for a decoder, the end of one member; restart() readies it for the next).
class Codec {
public:
    virtual ~Codec() = default;
    // last: no more input comes.
    virtual Step run(Buffers& b, bool last) = 0;
    virtual bool restart() = 0;
    bool ready = false;
    std::string problem;
};

namespace {

class GzipCodec : public Codec {
public:
    explicit GzipCodec(bool encode) : encode(encode) {
        // 16 over the window bits: the gzip wrapper, its CRC and length checked or written.
        ready = (encode ? deflateInit2(&z, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY)
                        : inflateInit2(&z, 15 + 16)) == Z_OK;
    }
    ~GzipCodec() override { encode ? deflateEnd(&z) : inflateEnd(&z); }

    Step run(Buffers& b, bool last) override {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(b.in));
        z.avail_in = clamp32(b.inLeft);
        z.next_out = reinterpret_cast<Bytef*>(b.out);
        z.avail_out = clamp32(b.outLeft);
        // Taken before the call, which changes avail_in and avail_out.
        const std::size_t inRest = b.inLeft - z.avail_in;
        const std::size_t outRest = b.outLeft - z.avail_out;
        const int code = encode ? deflate(&z, last ? Z_FINISH : Z_NO_FLUSH) : inflate(&z, 0);
        advance(b, z.avail_in + inRest, z.avail_out + outRest);
        if (code == Z_STREAM_END)
            return Step::Ended;
        // Z_BUF_ERROR only says that no progress was possible with these buffers, so it is no
        // failure by itself.
        if (code == Z_OK || code == Z_BUF_ERROR)
            return Step::Going;
        problem = z.msg ? z.msg : "zlib error " + std::to_string(code);
        return Step::Failed;
    }

    bool restart() override { return inflateReset(&z) == Z_OK; }

private:
    bool encode;
    z_stream z{};
};

class Bzip2Codec : public Codec {
public:
    explicit Bzip2Codec(bool encode) : encode(encode) { start(); }
    ~Bzip2Codec() override { stop(); }

    Step run(Buffers& b, bool last) override {
        s.next_in = const_cast<char*>(b.in);
        s.avail_in = clamp32(b.inLeft);
        s.next_out = b.out;
        s.avail_out = clamp32(b.outLeft);
        const std::size_t inRest = b.inLeft - s.avail_in;
        const std::size_t outRest = b.outLeft - s.avail_out;
        const int code =
            encode ? BZ2_bzCompress(&s, last ? BZ_FINISH : BZ_RUN) : BZ2_bzDecompress(&s);
        advance(b, s.avail_in + inRest, s.avail_out + outRest);
        if (code == BZ_STREAM_END)
            return Step::Ended;
        if (code == BZ_OK || code == BZ_RUN_OK || code == BZ_FINISH_OK)
            return Step::Going;
        problem = code == BZ_DATA_ERROR         ? "corrupt bzip2 data (check failed)"
                  : code == BZ_DATA_ERROR_MAGIC ? "not bzip2 data"
                  : code == BZ_MEM_ERROR        ? "out of memory"
                                                : "bzip2 error " + std::to_string(code);
        return Step::Failed;
    }

    // libbz2 has no reset: a stream that follows gets a fresh decoder.
    bool restart() override {
        stop();
        start();
        return ready;
    }

private:
    void start() {
        s = bz_stream{};
        ready =
            (encode ? BZ2_bzCompressInit(&s, 9, 0, 0) : BZ2_bzDecompressInit(&s, 0, 0)) == BZ_OK;
    }
    // Only a stream whose setup succeeded is ended, and clearing ready keeps a second stop from
    // ending it again.
    void stop() {
        if (ready)
            encode ? BZ2_bzCompressEnd(&s) : BZ2_bzDecompressEnd(&s);
        ready = false;
    }

    bool encode;
    bz_stream s{};
};

class XzCodec : public Codec {
public:
    explicit XzCodec(bool encode) : encode(encode) { start(); }
    ~XzCodec() override { lzma_end(&s); }

    Step run(Buffers& b, bool last) override {
        s.next_in = reinterpret_cast<const std::uint8_t*>(b.in);
        s.avail_in = b.inLeft;
        s.next_out = reinterpret_cast<std::uint8_t*>(b.out);
        s.avail_out = b.outLeft;
        // A decoder of concatenated streams reports LZMA_STREAM_END only under LZMA_FINISH, so
        // last matters when reading too.
        const lzma_ret code = lzma_code(&s, last ? LZMA_FINISH : LZMA_RUN);
        advance(b, s.avail_in, s.avail_out);
        if (code == LZMA_STREAM_END)
            return Step::Ended;
        if (code == LZMA_OK || code == LZMA_BUF_ERROR)
            return Step::Going;
        // The 256 MiB in the text is xzMemoryLimit; change the two together.
        problem = code == LZMA_DATA_ERROR       ? "corrupt xz data (check failed)"
                  : code == LZMA_FORMAT_ERROR   ? "not xz data"
                  : code == LZMA_OPTIONS_ERROR  ? "unsupported xz options"
                  : code == LZMA_MEMLIMIT_ERROR ? "xz data needing more than 256 MiB to decompress"
                  : code == LZMA_MEM_ERROR      ? "out of memory"
                                                : "xz error " + std::to_string(code);
        return Step::Failed;
    }

    bool restart() override {
        lzma_end(&s);
        start();
        return ready;
    }

private:
    // Concatenated streams are read as one, as xz itself reads them.
    void start() {
        s = LZMA_STREAM_INIT;
        ready = (encode ? lzma_easy_encoder(&s, 6, LZMA_CHECK_CRC64)
                        : lzma_stream_decoder(&s, xzMemoryLimit, LZMA_CONCATENATED)) == LZMA_OK;
    }

    bool encode;
    lzma_stream s = LZMA_STREAM_INIT;
};

// libzstd's streams start the next frame by themselves and keep the window within its
// default limit (128 MiB), refusing frames that ask for more.
class ZstdCodec : public Codec {
public:
    explicit ZstdCodec(bool encode)
        : compressor(encode ? ZSTD_createCCtx() : nullptr),
          decompressor(encode ? nullptr : ZSTD_createDCtx()) {
        // At most one of the two contexts is made, and run tells the direction by whether
        // compressor is set. Freeing the null one does nothing.
        ready = compressor || decompressor;
    }
    ~ZstdCodec() override {
        ZSTD_freeCCtx(compressor);
        ZSTD_freeDCtx(decompressor);
    }

    Step run(Buffers& b, bool last) override {
        ZSTD_inBuffer in{b.in, b.inLeft, 0};
        ZSTD_outBuffer out{b.out, b.outLeft, 0};
        const std::size_t code =
            compressor
                ? ZSTD_compressStream2(compressor, &out, &in, last ? ZSTD_e_end : ZSTD_e_continue)
                : ZSTD_decompressStream(decompressor, &out, &in);
        advance(b, b.inLeft - in.pos, b.outLeft - out.pos);
        if (ZSTD_isError(code)) {
            problem = ZSTD_getErrorName(code);
            return Step::Failed;
        }
        // From the decompressor, 0 means a frame fully decoded and flushed. From the compressor it
        // only means that nothing waits to be flushed, so it is the end of the stream only with
        // last.
        return code == 0 && (decompressor || last) ? Step::Ended : Step::Going;
    }

    bool restart() override { return true; }

private:
    ZSTD_CCtx* compressor;
    ZSTD_DCtx* decompressor;
};

// Null for None, which Decompressor takes as plain data and Compressor as a failure.
std::unique_ptr<Codec> makeCodec(Compression kind, bool encode) {
    switch (kind) {
    case Compression::Gzip:
        return std::make_unique<GzipCodec>(encode);
    case Compression::Bzip2:
        return std::make_unique<Bzip2Codec>(encode);
    case Compression::Xz:
        return std::make_unique<XzCodec>(encode);
    case Compression::Zstd:
        return std::make_unique<ZstdCodec>(encode);
    case Compression::None:
        break;
    }
    return nullptr;
}

} // namespace

Compression compressionNamed(std::string_view name) {
    const Extension* extension = extensionOf(name);
    return extension ? extension->kind : Compression::None;
}

Compression compressionOfFile(const char* path) {
    unsigned char magic[6];
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return Compression::None;
    const std::size_t count = std::fread(magic, 1, sizeof magic, file);
    std::fclose(file);
    return compressionShownBy(magic, count);
}

// At most one extension goes: "x.nex.gz" gives "x.nex", and "x.gz.gz" gives "x.gz".
std::string withoutCompressionExtension(std::string_view name) {
    const Extension* extension = extensionOf(name);
    return std::string(
        name.substr(0, name.size() - (extension ? std::strlen(extension->text) : 0)));
}

// The magic is looked for in the first bytes that come, however few a pipe gives at once.
Decompressor::Decompressor(int fd) : fd(fd), input(new char[blockSize]) {
    next = input.get();
    while (left < 6 && !atEnd) {
        // The bytes looked at stay in the buffer as the first block to decode, since a pipe cannot
        // be rewound.
        const long got = readSome(input.get() + left, blockSize - left);
        if (got < 0)
            return;
        left += static_cast<std::size_t>(got);
        atEnd = got == 0;
    }
    codec =
        makeCodec(compressionShownBy(reinterpret_cast<const unsigned char*>(next), left), false);
    if (codec && !codec->ready)
        fail("out of memory");
}

Decompressor::~Decompressor() {
    // The object owns the descriptor it was given, so the caller must not close it as well.
    close(fd);
}

long Decompressor::fail(const std::string& why) {
    failure = why;
    return -1;
}

long Decompressor::readSome(char* into, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(fd, into, size);
        if (got >= 0)
            return static_cast<long>(got);
        if (errno != EINTR)
            return fail(std::strerror(errno));
    }
}

// Overwrites the block, so it may be called only when left is 0. Reading zero bytes is a success
// that sets atEnd.
bool Decompressor::fill() {
    const long got = readSome(input.get(), blockSize);
    if (got < 0)
        return false;
    next = input.get();
    left = static_cast<std::size_t>(got);
    atEnd = got == 0;
    return true;
}

// Returns the bytes put in buffer, 0 at the end of the data, or -1. Fewer than size does not mean
// the end: plain input comes at most one block a call, so asking for 100000 gives 65536 at best.
long Decompressor::read(char* buffer, std::size_t size) {
    if (!failure.empty())
        return -1;
    if (left == 0 && !atEnd && !fill())
        return -1;
    if (!codec) {
        const std::size_t count = std::min(left, size);
        std::memcpy(buffer, next, count);
        next += count;
        left -= count;
        return static_cast<long>(count);
    }
    Buffers b{next, left, buffer, size};
    // Goes round until a step gives output: a step may take in only a header, and returning 0 for
    // it would look like the end of the data.
    while (b.outLeft == size) {
        if (b.inLeft == 0 && !atEnd) {
            if (!fill())
                return -1;
            b.in = next;
            b.inLeft = left;
        }
        // A member or frame that ends the input ends the data; one more may follow.
        if (between && b.inLeft == 0)
            return 0;
        if (between && !codec->restart())
            return fail("out of memory");
        between = false;
        const std::size_t before = b.inLeft;
        // With atEnd set the codec is run even on no input, as it may still hold output or, for
        // xz, have the end of the stream to report.
        const Step step = codec->run(b, atEnd);
        next = b.in;
        left = b.inLeft;
        if (step == Step::Failed)
            return fail(codec->problem);
        between = step == Step::Ended;
        // Input is at hand here unless atEnd is set, so a step that neither takes nor gives
        // anything would repeat for ever. With atEnd set it means the stream was cut short.
        if (!between && b.inLeft == before && b.outLeft == size)
            return fail(atEnd ? "unexpected end of file" : "corrupt compressed data");
    }
    return static_cast<long>(size - b.outLeft);
}

Compressor::Compressor(Compression kind, Sink sink)
    : codec(makeCodec(kind, true)), sink(std::move(sink)) {
    failed = !codec || !codec->ready;
}

// Defined here, where Codec is complete, as deleting it through the unique_ptr needs.
Compressor::~Compressor() = default;

bool Compressor::run(const char* bytes, std::size_t count, bool last) {
    std::vector<char> out(blockSize);
    Buffers b{bytes, count, nullptr, 0};
    for (;;) {
        b.out = out.data();
        b.outLeft = out.size();
        const Step step = codec->run(b, last);
        const std::size_t made = out.size() - b.outLeft;
        if (step == Step::Failed || (made > 0 && !sink(out.data(), made))) {
            failed = true;
            return false;
        }
        // Without last, it is enough that the input is taken; the library may hold output back.
        // With last, the loop runs to the end of the stream: 150000 bytes held back leave as
        // 65536, 65536 and 18928.
        if (last ? step == Step::Ended : b.inLeft == 0)
            return true;
    }
}

bool Compressor::write(const char* bytes, std::size_t count) {
    // An empty write never reaches the codec: libbz2 answers BZ_RUN without input with
    // BZ_PARAM_ERROR, which would fail the compressor for good.
    return !failed && (count == 0 || run(bytes, count, false));
}

bool Compressor::finish() {
    // Works without any write before it, giving a complete stream that holds no data.
    return !failed && run(nullptr, 0, true);
}

} // namespace Alnconv
