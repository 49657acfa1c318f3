// MSF reading (archive parse and check, sequences into the host model) and writing, on a
// generated alignment of about 25 MB.
#include "ZentSal/SeqArchive.h"
#include "frame/MSFModelSource.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Times a full read, the opening of the archive alone and a save, all on one shared LargeMsf.
// large() builds it on first use: a random model is made in memory and saved through
// MSFModelSource to become the input file, so a broken writer aborts the run before reading is
// timed. Saving goes to a second path, which leaves the input intact for the reading benchmarks
// whatever their order.
constexpr unsigned sequenceCount = 200;
constexpr std::size_t columns = 100000;

// A scratch directory with one large MSF file written by our writer, removed at exit.
class LargeMsf {
public:
    LargeMsf() {
        std::string templ = (std::filesystem::temp_directory_path() / "zent-msf-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable string, and dir is
        // taken from it afterwards.
        if (!mkdtemp(templ.data()))
            std::abort();
        dir = templ;
        input = dir + "/large.msf";
        output = dir + "/written.msf";
        model = makeAlignment();
        Zent::MSFModelSource source;
        if (!source.save(input.c_str(), model, nullptr))
            std::abort();
        // Measured on the file, so names, blanks and line ends count as well as the 20,000,000
        // residues.
        bytes = static_cast<std::int64_t>(std::filesystem::file_size(input));
    }
    ~LargeMsf() {
        // The overload with an error code doesn't throw on a file system error, which would end
        // the program from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::string dir, input, output;
    Vorn::AlignModel model;
    std::int64_t bytes = 0;

private:
    static Vorn::AlignModel makeAlignment() {
        // Three dashes among 23 symbols make about 13 percent gaps.
        static const char residues[] = "ACDEFGHIKLMNPQRSTVWY---";
        std::uint32_t state = 12345;
        Vorn::AlignModel alignment;
        std::string row(columns, ' ');
        for (unsigned s = 0; s < sequenceCount; ++s) {
            for (char& c : row) {
                // The state runs on from row to row, so rows differ while the whole alignment is
                // the same in each run.
                state = state * 1664525u + 1013904223u;
                c = residues[(state >> 16) % (sizeof residues - 1)];
            }
            auto sequence = Vorn::AASequence::create();
            sequence->setName("sequence_" + std::to_string(s));
            sequence->appendData(row.data(), static_cast<unsigned>(row.size()));
            alignment.addSequence(sequence);
        }
        return alignment;
    }
};

// Built at the first call, which each benchmark makes ahead of its timed loop.
LargeMsf& large() {
    static LargeMsf file;
    return file;
}

void BM_MsfRetrieve(benchmark::State& state) {
    LargeMsf& file = large();
    Zent::MSFModelSource source;
    for (auto _ : state) {
        Vorn::AlignModel model;
        bool ok = source.retrieve(file.input.c_str(), model, nullptr, nullptr);
        benchmark::DoNotOptimize(ok);
        // The count is checked as well, so a read that reports success but yields too few
        // sequences is an error. After a failed read the model isn't looked at.
        if (!ok || model.getAlignment()->getDimension() != sequenceCount)
            state.SkipWithError("read failed");
    }
    state.SetBytesProcessed(state.iterations() * file.bytes);
}
BENCHMARK(BM_MsfRetrieve)->Unit(benchmark::kMillisecond);

// The archive's share of reading: parsing and checking the whole file when it opens.
void BM_MsfArchiveOpen(benchmark::State& state) {
    LargeMsf& file = large();
    for (auto _ : state) {
        // Constructed and destroyed in each pass, so both are in the time. Using atEnd() keeps the
        // compiler from dropping the object.
        Sal::ISeqArchive archive(file.input, Sal::SALSource::QUERY, "");
        benchmark::DoNotOptimize(archive.atEnd());
    }
    state.SetBytesProcessed(state.iterations() * file.bytes);
}
BENCHMARK(BM_MsfArchiveOpen)->Unit(benchmark::kMillisecond);

void BM_MsfSave(benchmark::State& state) {
    LargeMsf& file = large();
    Zent::MSFModelSource source;
    for (auto _ : state) {
        bool ok = source.save(file.output.c_str(), file.model, nullptr);
        benchmark::DoNotOptimize(ok);
        if (!ok)
            state.SkipWithError("write failed");
    }
    // The input was saved from the same model by the same kind of source, so its size serves for
    // the output too.
    state.SetBytesProcessed(state.iterations() * file.bytes);
}
BENCHMARK(BM_MsfSave)->Unit(benchmark::kMillisecond);

} // namespace
