// NEXUS reading and writing speed on generated matrices of tens of megabytes: a sequential
// matrix in the writer's own layout (rows wrapped at 50 residues) and an interleaved one
// (passes of 80 residues per name line), read through NexusModelSource::retrieve, and the
// writing of such an alignment.

#include "frame/NexusModelSource.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Builds two NEXUS documents from the same residues, one sequential and one interleaved, and times
// reading each and writing one back. files() writes both on first use and keeps their paths;
// readBenchmark is the shared loop for the two reading benchmarks. The writing benchmark first
// reads the sequential file into a model, outside the timed loop, and then saves that model
// repeatedly.
constexpr int taxa = 100;
constexpr int characters = 400000;

std::string residuesOf(int taxon) {
    std::string residues(characters, 'A');
    // Each taxon has its own start, so a row doesn't depend on the ones made before it: taxon 2
    // starts from 12345 + 15838 = 28183.
    unsigned state = 12345u + static_cast<unsigned>(taxon) * 7919u;
    for (char& c : residues) {
        state = state * 1103515245u + 12345u;
        // Nine symbols, upper and lower case with a gap between; the modulo of 9 keeps the index
        // off the terminating zero.
        c = "ACGT-acgt"[(state >> 16) % 9];
    }
    return residues;
}

std::string header(bool interleaved) {
    return "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=" + std::to_string(taxa) +
           " NCHAR=" + std::to_string(characters) + ";\nFORMAT DATATYPE=DNA MISSING=? GAP=-" +
           (interleaved ? " INTERLEAVE" : "") + ";\nMATRIX\n";
}

std::string nameOf(int taxon) {
    return "Taxon_" + std::to_string(taxon);
}

std::string sequentialDocument() {
    std::string text = header(false);
    for (int t = 0; t < taxa; ++t) {
        std::string residues = residuesOf(t);
        text += nameOf(t) + " ";
        // 400000 characters give 8000 lines per taxon, with the name on the first alone.
        for (int at = 0; at < characters; at += 50)
            text += residues.substr(at, 50) + "\n";
    }
    return text + ";\nEND;\n";
}

std::string interleavedDocument() {
    // All rows are held at once, because each pass takes 80 residues from every one of them.
    std::vector<std::string> rows;
    for (int t = 0; t < taxa; ++t)
        rows.push_back(residuesOf(t));
    std::string text = header(true);
    for (int at = 0; at < characters; at += 80) {
        for (int t = 0; t < taxa; ++t) {
            std::string name = nameOf(t);
            // The longest name, Taxon_99, has 8 characters and gets 4 blanks. Names must stay
            // within 12: the subtraction is unsigned and would wrap for a longer one.
            text += name + std::string(12 - name.size(), ' ') + rows[t].substr(at, 80) + "\n";
        }
        text += "\n";
    }
    return text + ";\nEND;\n";
}

// The generated files, made once per run in a directory of their own.
class Files {
public:
    Files() {
        std::string templ = (std::filesystem::temp_directory_path() / "zent-bench-XXXXXX").string();
        if (!mkdtemp(templ.data()))
            std::abort();
        // Has to be set before the two write calls, which build their paths from it.
        dir = templ;
        sequential = write("sequential.nex", sequentialDocument());
        interleaved = write("interleaved.nex", interleavedDocument());
    }
    ~Files() { std::filesystem::remove_all(dir); }

    std::string dir;
    std::string sequential;
    std::string interleaved;

private:
    std::string write(const std::string& name, const std::string& text) {
        std::string path = dir + "/" + name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before any benchmark opens the file.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

// Generation happens at the first call, so a run whose filter selects none of these benchmarks
// doesn't pay for it.
Files& files() {
    static Files generated;
    return generated;
}

void readBenchmark(benchmark::State& state, const std::string& path) {
    Zent::NexusModelSource source;
    for (auto _ : state) {
        // A fresh model per pass, so sequences don't pile up from one read to the next.
        Vorn::AlignModel model;
        if (!source.retrieve(path.c_str(), model, nullptr, nullptr))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(model.getAlignment());
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

void BM_NexusReadSequential(benchmark::State& state) {
    readBenchmark(state, files().sequential);
}
BENCHMARK(BM_NexusReadSequential)->Unit(benchmark::kMillisecond);

void BM_NexusReadInterleaved(benchmark::State& state) {
    readBenchmark(state, files().interleaved);
}
BENCHMARK(BM_NexusReadInterleaved)->Unit(benchmark::kMillisecond);

void BM_NexusWrite(benchmark::State& state) {
    Zent::NexusModelSource source;
    Vorn::AlignModel model;
    if (!source.retrieve(files().sequential.c_str(), model, nullptr, nullptr))
        state.SkipWithError("read failed");
    // Placed in the generated directory, so it is removed with the other files.
    std::string out = files().dir + "/written.nex";
    for (auto _ : state) {
        if (!source.save(out.c_str(), model, nullptr))
            state.SkipWithError("write failed");
    }
    // The size is asked for after the loop, since the saves create the file.
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(out)));
}
BENCHMARK(BM_NexusWrite)->Unit(benchmark::kMillisecond);

} // namespace
