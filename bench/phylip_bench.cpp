// Reading and writing large PHYLIP files through PHYModelSource.
#include "frame/PHYModelSource.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

namespace {

// Generates one alignment as sequential and as interleaved PHYLIP text and times reading both and
// saving one. Files writes the texts when files() is first called and hands out paths by name.
// readFile is the common loop for the reading benchmarks, while the writing one loads the
// sequential file once, ahead of its timed loop, and saves the same model in every pass.
constexpr int sequenceCount = 200;
constexpr int sequenceLength = 150000;

std::string residuesOf(int sequence) {
    // Seeded by row, so both layouts hold the same residues. The standard fixes the output of
    // mt19937, and a plain modulo avoids the distribution classes, whose results may differ
    // between libraries.
    std::mt19937 random(sequence + 1);
    std::string residues(sequenceLength, 'A');
    for (char& c : residues)
        c = "ACGT-"[random() % 5];
    return residues;
}

// Makes names exactly ten wide: Taxon199 has 8 characters and gets 2 blanks. The resize would cut
// a name longer than that.
std::string nameOf(int sequence) {
    std::string name = "Taxon" + std::to_string(sequence);
    name.resize(10, ' ');
    return name;
}

// Sequential as the writer lays it out: 50 residues a line.
std::string sequentialText() {
    std::string text = std::to_string(sequenceCount) + " " + std::to_string(sequenceLength) + "\n";
    for (int s = 0; s < sequenceCount; ++s) {
        std::string residues = residuesOf(s);
        // One more blank follows the ten-character name field, so the residues start at the
        // twelfth character of the line.
        text += nameOf(s) + " ";
        // 150000 residues make 3000 lines per sequence; the continuation lines start without an
        // indent.
        for (int at = 0; at < sequenceLength; at += 50)
            text += residues.substr(at, 50) + "\n";
    }
    return text;
}

// Interleaved in blocks of 60 residues, grouped by 10, blocks apart by an empty line.
std::string interleavedText() {
    std::vector<std::string> rows;
    for (int s = 0; s < sequenceCount; ++s)
        rows.push_back(residuesOf(s));
    std::string text =
        " " + std::to_string(sequenceCount) + " " + std::to_string(sequenceLength) + "\n";
    // Gives 2500 blocks of 60, each holding one line per sequence in the same order, which is what
    // ties a line without a name to its sequence.
    for (int at = 0; at < sequenceLength; at += 60) {
        for (int s = 0; s < sequenceCount; ++s) {
            // Later blocks have ten blanks in place of the name, which keeps the groups in the
            // same character columns throughout.
            text += at == 0 ? nameOf(s) : std::string(10, ' ');
            for (int group = at; group < at + 60 && group < sequenceLength; group += 10)
                text += " " + rows[s].substr(group, 10);
            text += "\n";
        }
        // Follows every block, the last one included.
        text += "\n";
    }
    return text;
}

// The generated files live in one temporary folder for the whole run.
class Files {
public:
    Files() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "phylip-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data()) ? pattern : std::string(".");
        write("sequential.phy", sequentialText());
        write("interleaved.phy", interleavedText());
    }
    ~Files() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    // Serves the generated files and the one the writing benchmark creates, so all of them share
    // the directory.
    std::string path(const char* name) const { return dir + "/" + name; }

private:
    void write(const char* name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is handed over in
        // full before a reader opens the file.
        std::ofstream(path(name), std::ios::binary) << text;
    }
    std::string dir;
};

const Files& files() {
    static Files instance;
    return instance;
}

// The path is built before the loop and the file size read after it, so neither is in the measured
// time.
void readFile(benchmark::State& state, const char* name) {
    std::string path = files().path(name);
    Zent::PHYModelSource source;
    for (auto _ : state) {
        Vorn::AlignModel model;
        if (!source.retrieve(path.c_str(), model, nullptr, nullptr))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(model.getAlignment());
    }
    state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(path));
}

void BM_PhylipReadSequential(benchmark::State& state) {
    readFile(state, "sequential.phy");
}
BENCHMARK(BM_PhylipReadSequential)->Unit(benchmark::kMillisecond);

void BM_PhylipReadInterleaved(benchmark::State& state) {
    readFile(state, "interleaved.phy");
}
BENCHMARK(BM_PhylipReadInterleaved)->Unit(benchmark::kMillisecond);

void BM_PhylipWrite(benchmark::State& state) {
    Zent::PHYModelSource source;
    Vorn::AlignModel model;
    if (!source.retrieve(files().path("sequential.phy").c_str(), model, nullptr, nullptr)) {
        state.SkipWithError("read failed");
        // Without a model there is nothing to save, and the file size below would be asked of a
        // file not yet written.
        return;
    }
    std::string path = files().path("written.phy");
    for (auto _ : state)
        if (!source.save(path.c_str(), model, nullptr))
            state.SkipWithError("write failed");
    // The rate is based on the written file, which each pass saves again under the same name.
    state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(path));
}
BENCHMARK(BM_PhylipWrite)->Unit(benchmark::kMillisecond);

} // namespace
