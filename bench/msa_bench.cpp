// Reading large native alignment files through MMSAModelSource::retrieve.

#include "frame/MMSAModelSource.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Times repeated reads of a native file that is generated on demand. NativeFile writes magic,
// tagged big-endian records, names and rows to a temporary path, and nativeFile keeps one such
// object per shape, so the benchmark can be entered again without writing the file anew. A
// negative size tells the benchmark that no usable file exists, and it has to check this before it
// reads.
void putInt(std::FILE* out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(bits >> 24), static_cast<unsigned char>(bits >> 16),
        static_cast<unsigned char>(bits >> 8), static_cast<unsigned char>(bits)};
    std::fwrite(bytes, 1, 4, out);
}

// Callers compute the length in 64 bits, so the product of rows and columns can't overflow on the
// way; the field itself holds 32 bits.
void putHeader(std::FILE* out, std::int32_t tag, std::int64_t length) {
    putInt(out, tag);
    putInt(out, static_cast<std::int32_t>(length));
}

void putScalar(std::FILE* out, std::int32_t tag, std::int32_t value) {
    putHeader(out, tag, 4);
    putInt(out, value);
}

// A native protein alignment of random residues and gaps, written once to a temporary file
// and removed at exit.
class NativeFile {
public:
    NativeFile(std::int32_t sequences, std::int32_t columns) {
        char name[] = "/tmp/zent-bench-XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0)
            return;
        close(fd);
        // Set before the file is opened for writing, so the destructor removes the file mkstemp
        // created even when a later step fails.
        path = name;
        std::FILE* out = std::fopen(name, "wb");
        if (!out)
            return;
        write(out, sequences, columns);
        // Taken while the stream is open. A failed close resets it, because buffered bytes may
        // then be missing from the file.
        size = std::ftell(out);
        if (std::fclose(out) != 0)
            size = -1;
    }
    ~NativeFile() {
        if (!path.empty())
            std::remove(path.c_str());
    }

    std::string path;
    long size = -1;

private:
    static void write(std::FILE* out, std::int32_t sequences, std::int32_t columns) {
        std::fwrite("MMSA", 1, 4, out);
        putScalar(out, 0, 1);
        putScalar(out, 1, 1);
        putScalar(out, 3, 1);
        putScalar(out, 4, sequences);
        putScalar(out, 5, columns);
        putHeader(out, 6, 4 + std::int64_t(sequences) * 33);
        putInt(out, 33);
        for (std::int32_t i = 0; i < sequences; ++i) {
            // Zero-filled first, so the bytes behind the name are the same in every run.
            char slot[33] = {};
            std::snprintf(slot, sizeof slot, "bench_sequence_%d", i);
            std::fwrite(slot, 1, sizeof slot, out);
        }
        putHeader(out, 7, std::int64_t(sequences) * columns);
        const char residues[] = "ACDEFGHIKLMNPQRSTVWY-";
        std::vector<char> row(columns);
        std::uint32_t random = 12345;
        for (std::int32_t i = 0; i < sequences; ++i) {
            for (char& residue : row) {
                // A fixed start and wrapping unsigned arithmetic give the same residues each run.
                // The choice uses the upper bits, since the low bits of such a generator repeat
                // quickly.
                random = random * 1103515245u + 12345u;
                residue = residues[(random >> 16) % (sizeof residues - 1)];
            }
            std::fwrite(row.data(), 1, row.size(), out);
        }
    }
};

// The static map owns the files until exit. Its values are pointers, so a returned reference stays
// valid when other shapes are added.
const NativeFile& nativeFile(std::int32_t sequences, std::int32_t columns) {
    static std::map<std::pair<std::int32_t, std::int32_t>, std::unique_ptr<NativeFile>> files;
    auto& file = files[{sequences, columns}];
    if (!file)
        file = std::make_unique<NativeFile>(sequences, columns);
    return *file;
}

void BM_RetrieveNative(benchmark::State& state) {
    const NativeFile& file = nativeFile(static_cast<std::int32_t>(state.range(0)),
                                        static_cast<std::int32_t>(state.range(1)));
    if (file.size < 0) {
        state.SkipWithError("cannot write the native file");
        return;
    }
    Zent::MMSAModelSource source;
    for (auto _ : state) {
        // A new model and context for each pass keep one read from building on the last; making
        // and destroying them is part of the measured time.
        Vorn::AlignModel model;
        cmn::OpContext context;
        if (!source.retrieve(file.path.c_str(), model, &context, nullptr)) {
            state.SkipWithError("the native file was not read");
            break;
        }
        benchmark::DoNotOptimize(model.getAlignment());
    }
    // Bytes of all passes together, from which the library derives the throughput.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * file.size);
}

// About 100 MB each: few long rows, and many short ones.
BENCHMARK(BM_RetrieveNative)
    ->Args({1000, 100000})
    ->Args({100000, 1000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
