// Writes a seeded random DNA alignment in one of the layouts the benchmark reads: the same
// seed, shape and layout give the same bytes on every machine.
//
//   zent-make-alignment LAYOUT SEQUENCES COLUMNS NAME_LENGTH SEED OUTPUT
//
// LAYOUT is phylip, phylip-interleaved, nexus, nexus-interleaved, msf, clustal, stockholm or
// msa.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// nameLength is a least length, not a limit: nameOf fills short names up to it but does not cut
// the eight or more characters it begins with.
struct Shape {
    std::int64_t sequences;
    std::int64_t columns;
    std::size_t nameLength;
    std::uint64_t seed;
};

// Steps the caller's state by a fixed amount and returns a mixed copy of it, so the state has to
// be carried from call to call by reference. The arithmetic is unsigned and wraps modulo 2^64,
// which gives the same words on every machine.
std::uint64_t splitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

// Mostly bases, one gap in eight; each random word gives 21 residues.
std::string residuesOf(const Shape& shape, std::int64_t sequence) {
    // Indexed by three random bits, so it must have eight entries. A, C and G stand twice and come
    // up one time in four each; T and the gap come up one time in eight.
    static const char symbols[8] = {'A', 'C', 'G', 'T', 'A', 'C', 'G', '-'};
    // Each row starts from its own state, made of the seed and the row's number. A row can
    // therefore be made alone and in any order, and layouts that write row by row get the same
    // residues as those that call allRows first.
    std::uint64_t state = shape.seed * 1000003u + static_cast<std::uint64_t>(sequence);
    std::string row(static_cast<std::size_t>(shape.columns), 'A');
    for (std::size_t at = 0; at < row.size();) {
        std::uint64_t bits = splitMix(state);
        // 21 residues of three bits use 63 of the word's 64 bits. The second condition ends the
        // row inside a word: 50 columns take 21, 21 and 8 residues from three words.
        for (int i = 0; i < 21 && at < row.size(); ++i, bits >>= 3)
            row[at++] = symbols[bits & 7];
    }
    return row;
}

// Unique in its first ten characters, then letters up to the length asked for.
std::string nameOf(const Shape& shape, std::int64_t sequence) {
    char number[32];
    // Sequence 12 gives "t0000012". Larger numbers widen the field and are not cut, so up to nine
    // digits stay within ten characters.
    std::snprintf(number, sizeof number, "t%07lld", static_cast<long long>(sequence));
    std::string name = number;
    // The filling starts at a letter that depends on the sequence: for sequence 12 and a length of
    // 10 it adds 'm' and 'n'. A length of eight or less adds nothing.
    for (std::size_t i = 0; name.size() < shape.nameLength; ++i)
        name += static_cast<char>('a' + (sequence + i) % 26);
    return name;
}

// Output collected in large pieces: the generator must keep up with a gigabyte.
class Output {
public:
    // Binary mode keeps each newline a single byte on every platform.
    explicit Output(const char* path) : file(std::fopen(path, "wb")) {
        if (!file) {
            std::perror(path);
            std::exit(1);
        }
        // put appends before it compares sizes, so the buffer can pass capacity by one piece. The
        // extra room takes pieces of up to 4096 bytes without a new allocation; a longer one, such
        // as a whole row in the msa layout, may make it grow.
        buffer.reserve(capacity + 4096);
    }
    // The last, partly filled buffer is written only here, so the file is complete only once the
    // object is destroyed. The result of fclose counts too, as stdio may hold bytes back until
    // then.
    ~Output() {
        flush();
        if (std::fclose(file) != 0) {
            std::perror("close");
            std::exit(1);
        }
    }
    Output& operator<<(const std::string& text) { return put(text.data(), text.size()); }
    Output& operator<<(const char* text) { return put(text, std::strlen(text)); }
    Output& operator<<(std::int64_t value) { return *this << std::to_string(value); }
    Output& put(const char* text, std::size_t size) {
        buffer.append(text, size);
        if (buffer.size() >= capacity)
            flush();
        return *this;
    }
    // Shifting puts the most significant byte first whatever the machine's own order: 33 is
    // written as the bytes 0, 0, 0, 33.
    Output& bigEndian(std::uint32_t value) {
        const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                               static_cast<char>(value >> 8), static_cast<char>(value)};
        return put(bytes, 4);
    }

private:
    void flush() {
        // An empty buffer passes, as zero bytes are asked for and zero written. On a failure
        // std::exit ends the process without destroying a local Output, so nothing is flushed a
        // second time.
        if (std::fwrite(buffer.data(), 1, buffer.size(), file) != buffer.size()) {
            std::perror("write");
            std::exit(1);
        }
        buffer.clear();
    }
    static constexpr std::size_t capacity = 8 << 20;
    std::FILE* file;
    std::string buffer;
};

// Text already as long as the width comes back whole and with no blank after it. A caller that
// needs a gap behind the name must ask for more than the longest name.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width)
        text.resize(width, ' ');
    return text;
}

// Rows of 50 residues, continuation lines from the first column.
void wrapped(Output& out, const std::string& row) {
    // The last line takes what is left: 120 residues give lines of 50, 50 and 20, each ended by a
    // newline.
    for (std::size_t at = 0; at < row.size(); at += 50)
        out.put(row.data() + at, std::min<std::size_t>(50, row.size() - at)) << "\n";
}

// Holds the whole alignment in memory, sequences times columns bytes. The interleaved layouts need
// this because every block visits all rows, while residuesOf makes only whole rows.
std::vector<std::string> allRows(const Shape& shape) {
    std::vector<std::string> rows;
    rows.reserve(static_cast<std::size_t>(shape.sequences));
    for (std::int64_t s = 0; s < shape.sequences; ++s)
        rows.push_back(residuesOf(shape, s));
    return rows;
}

void phylip(Output& out, const Shape& shape) {
    out << shape.sequences << " " << shape.columns << "\n";
    for (std::int64_t s = 0; s < shape.sequences; ++s) {
        // The name fills a field of ten characters and the residues follow at once. Only one row
        // is in memory at a time.
        out << padded(nameOf(shape, s), 10);
        wrapped(out, residuesOf(shape, s));
    }
}

// Blocks of 60 residues in groups of 10; names on the first block only.
void phylipInterleaved(Output& out, const Shape& shape) {
    const std::vector<std::string> rows = allRows(shape);
    out << " " << shape.sequences << " " << shape.columns << "\n";
    for (std::int64_t at = 0; at < shape.columns; at += 60) {
        // The blank line goes before every block but the first, so the file does not end with one.
        if (at > 0)
            out << "\n";
        for (std::int64_t s = 0; s < shape.sequences; ++s) {
            out << (at == 0 ? padded(nameOf(shape, s), 10) : std::string(10, ' '));
            // substr stops at the end of the row, so the last group may be short: with 125 columns
            // the third block is one group of 5.
            for (std::int64_t group = at; group < at + 60 && group < shape.columns; group += 10)
                out << " " << rows[s].substr(group, 10);
            out << "\n";
        }
    }
}

// Leaves the MATRIX command open: the caller writes the rows and then the ';' and END that close
// it.
void nexusHeader(Output& out, const Shape& shape, bool interleaved) {
    out << "#NEXUS\n\nBEGIN DATA;\n  DIMENSIONS NTAX=" << shape.sequences
        << " NCHAR=" << shape.columns << ";\n  FORMAT DATATYPE=DNA MISSING=? GAP=-"
        << (interleaved ? " INTERLEAVE" : "") << ";\nMATRIX\n";
}

void nexus(Output& out, const Shape& shape) {
    nexusHeader(out, shape, false);
    for (std::int64_t s = 0; s < shape.sequences; ++s) {
        out << nameOf(shape, s) << " ";
        wrapped(out, residuesOf(shape, s));
    }
    out << ";\nEND;\n";
}

// Passes of 80 residues, every line headed by its name.
void nexusInterleaved(Output& out, const Shape& shape) {
    const std::vector<std::string> rows = allRows(shape);
    std::vector<std::string> names;
    // Made once, since every pass prints them again. The two extra columns keep blanks between the
    // name and its residues.
    for (std::int64_t s = 0; s < shape.sequences; ++s)
        names.push_back(padded(nameOf(shape, s), std::max<std::size_t>(shape.nameLength, 10) + 2));
    nexusHeader(out, shape, true);
    for (std::int64_t at = 0; at < shape.columns; at += 80) {
        for (std::int64_t s = 0; s < shape.sequences; ++s)
            out << names[s] << rows[s].substr(at, 80) << "\n";
        out << "\n";
    }
    out << ";\nEND;\n";
}

// Weights 1 to 57 over the residues as written, modulo 10000.
std::int64_t checkOf(const std::string& row) {
    std::int64_t sum = 0;
    // The weight returns to 1 after 57 residues, and the remainder taken at each step keeps the
    // sum small. "AC." gives 1*65 + 2*67 + 3*46 = 337.
    for (std::size_t i = 0; i < row.size(); ++i)
        sum = (sum + static_cast<std::int64_t>(i % 57 + 1) * row[i]) % 10000;
    return sum;
}

// Blocks of 50 residues in groups of 10 under a line of column positions; gaps as '.'.
void msf(Output& out, const Shape& shape) {
    std::vector<std::string> rows = allRows(shape);
    std::vector<std::int64_t> checks;
    std::int64_t total = 0;
    for (std::string& row : rows) {
        // The gaps must be changed before checkOf runs, because '-' and '.' have different codes
        // and the sum has to match the residues written below.
        for (char& c : row)
            c = c == '-' ? '.' : c;
        checks.push_back(checkOf(row));
        total = (total + checks.back()) % 10000;
    }
    // The date is fixed text and not the clock's, so that equal arguments give equal bytes. The
    // total stands ahead of all rows, which is why every check is computed first.
    out << "!!NA_MULTIPLE_ALIGNMENT 1.0\n\n bench.msf  MSF: " << shape.columns
        << "  Type: N  January 1, 2026 00:00  Check: " << total << " ..\n\n";
    const std::size_t width = std::max<std::size_t>(shape.nameLength, 10) + 1;
    for (std::int64_t s = 0; s < shape.sequences; ++s)
        out << " Name: " << padded(nameOf(shape, s), width) << " Len: " << shape.columns
            << "  Check: " << checks[s] << "  Weight: 1.0\n";
    out << "\n//\n";
    for (std::int64_t at = 0; at < shape.columns; at += 50) {
        const std::int64_t last = std::min(at + 50, shape.columns);
        // Positions count from one: the blocks are headed 1, 51, 101 and so on.
        out << "\n" << std::string(width, ' ') << (at + 1) << "\n";
        for (std::int64_t s = 0; s < shape.sequences; ++s) {
            out << padded(nameOf(shape, s), width);
            for (std::int64_t group = at; group < last; group += 10)
                out << " " << rows[s].substr(group, std::min<std::int64_t>(10, last - group));
            out << "\n";
        }
    }
}

// Blocks of 60 residues behind names padded as Clustal pads them, each block with its line of
// conservation marks ('*' where the column holds one letter) and a blank line.
void clustal(Output& out, const Shape& shape) {
    const std::vector<std::string> rows = allRows(shape);
    const std::size_t width = std::max<std::size_t>(shape.nameLength, 10) + 6;
    out << "CLUSTAL multiple sequence alignment\n\n\n";
    for (std::int64_t at = 0; at < shape.columns; at += 60) {
        const std::size_t count =
            static_cast<std::size_t>(std::min<std::int64_t>(60, shape.columns - at));
        // Every column starts as marked and rows can only take marks away, so one pass while
        // writing is enough. Comparing with the first row finds any difference; the separate gap
        // test also clears a column made of gaps alone.
        std::string marks(count, '*');
        for (std::int64_t s = 0; s < shape.sequences; ++s) {
            const std::string residues = rows[s].substr(at, count);
            out << padded(nameOf(shape, s), width) << residues << "\n";
            for (std::size_t c = 0; c < count; ++c)
                if (residues[c] == '-' || residues[c] != rows[0][at + c])
                    marks[c] = ' ';
        }
        out << std::string(width, ' ') << marks << "\n\n";
    }
}

// Blocks of 60 residues with the markup a database file carries: file annotation, one #=GS
// line per sequence, and a consensus line under each block.
void stockholm(Output& out, const Shape& shape) {
    const std::vector<std::string> rows = allRows(shape);
    const std::size_t width = std::max<std::size_t>(shape.nameLength, 10) + 1;
    out << "# STOCKHOLM 1.0\n#=GF ID bench\n#=GF DE seeded random alignment\n\n";
    for (std::int64_t s = 0; s < shape.sequences; ++s)
        out << "#=GS " << padded(nameOf(shape, s), width) << "DE sequence " << s << "\n";
    for (std::int64_t at = 0; at < shape.columns; at += 60) {
        const std::size_t count =
            static_cast<std::size_t>(std::min<std::int64_t>(60, shape.columns - at));
        out << "\n";
        for (std::int64_t s = 0; s < shape.sequences; ++s)
            out << padded(nameOf(shape, s), width) << rows[s].substr(at, count) << "\n";
        // The width is at least 11, more than the seven characters of the tag, so the line's marks
        // stand exactly under the residues.
        out << padded("#=GC RF", width) << std::string(count, 'x') << "\n";
    }
    out << "//\n";
}

// The length goes out before the content and is not corrected later, so the caller must write
// exactly that many bytes next.
void tagged(Output& out, std::uint32_t tag, std::uint32_t length) {
    out.bigEndian(tag).bigEndian(length);
}

// Twelve bytes in all: the tag, the length 4 and the value.
void scalar(Output& out, std::uint32_t tag, std::uint32_t value) {
    tagged(out, tag, 4);
    out.bigEndian(value);
}

// The host's tagged records: a nucleic alignment, 33-byte name slots, the rows one after
// another.
void msa(Output& out, const Shape& shape) {
    const auto count = static_cast<std::uint32_t>(shape.sequences);
    const auto columns = static_cast<std::uint32_t>(shape.columns);
    out << "MMSA";
    scalar(out, 0, 1);
    scalar(out, 1, 1);
    scalar(out, 3, 2);
    scalar(out, 4, count);
    scalar(out, 5, columns);
    // The length covers the four-byte slot size written next as well as the slots: two sequences
    // give 4 + 2 * 33 = 70.
    tagged(out, 6, 4 + count * 33);
    out.bigEndian(33);
    for (std::int64_t s = 0; s < shape.sequences; ++s) {
        // Cutting to 32 characters leaves at least one zero byte in each slot. The number stands
        // at the front of the name, so cut names still differ.
        std::string slot = nameOf(shape, s).substr(0, 32);
        slot.resize(33, '\0');
        out << slot;
    }
    // Rows follow each other with no separator; only the column count tells where one ends.
    tagged(out, 7, count * columns);
    for (std::int64_t s = 0; s < shape.sequences; ++s)
        out << residuesOf(shape, s);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: zent-make-alignment LAYOUT SEQUENCES COLUMNS NAME_LENGTH "
                             "SEED OUTPUT\n");
        return 2;
    }
    const std::string layout = argv[1];
    const Shape shape{std::atoll(argv[2]), std::atoll(argv[3]),
                      static_cast<std::size_t>(std::atoll(argv[4])),
                      static_cast<std::uint64_t>(std::atoll(argv[5]))};
    using Writer = void (*)(Output&, const Shape&);
    // A new layout needs only its function and a pair here. Names are compared whole, so "phylip"
    // does not also pick "phylip-interleaved".
    const std::pair<const char*, Writer> layouts[] = {{"phylip", phylip},
                                                      {"phylip-interleaved", phylipInterleaved},
                                                      {"nexus", nexus},
                                                      {"nexus-interleaved", nexusInterleaved},
                                                      {"msf", msf},
                                                      {"clustal", clustal},
                                                      {"stockholm", stockholm},
                                                      {"msa", msa}};
    for (const auto& [name, writer] : layouts)
        if (layout == name) {
            // Opened only once the layout is known, so a misspelt one neither creates nor empties
            // the file. The destructor runs as main returns and turns a failed last write into
            // exit status 1.
            Output out(argv[6]);
            writer(out, shape);
            return 0;
        }
    std::fprintf(stderr, "zent-make-alignment: unknown layout %s\n", layout.c_str());
    return 2;
}
