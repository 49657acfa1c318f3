#include "relaxed/RelaxedPhylip.h"

#include "common/IntegerScan.h"
#include "common/TextInput.h"
#include "common/WrittenNames.h"
#include "io/OutputFile.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace Alnconv {

namespace {

constexpr std::size_t residuesPerLine = 60;
// Names are padded to the longest one up to this width; a longer name is followed by one
// blank, so that one huge name costs its own length once rather than on every row.
constexpr std::size_t paddedNameWidth = 30;

struct Header {
    std::size_t count = 0;
    std::size_t length = 0;
};

// Where and why one reading of the data stopped.
struct Failure {
    std::size_t line = 0;
    std::string message;
};

// A decimal integer after optional white space and sign; one beyond 64 bits is none.
bool scanInteger(std::string_view& text, std::int64_t& value) {
    std::size_t at = 0;
    if (Zent::scanInteger(text, at, value) != Zent::ScannedInteger::found)
        return false;
    text.remove_prefix(at);
    return true;
}

bool readHeader(LineCursor& lines, std::size_t textSize, Header& header, std::string& problem,
                std::size_t& line) {
    std::string_view text;
    std::int64_t count = 0;
    std::int64_t length = 0;
    const bool scanned =
        lines.nextFilled(text) && scanInteger(text, count) && scanInteger(text, length);
    line = lines.lineNumber();
    if (!scanned) {
        problem = "Couldn't read header of relaxed PHYLIP file (expecting two integers)";
        return false;
    }
    if (count <= 0) {
        problem = "Number of sequences in header is not positive";
        return false;
    }
    if (length <= 0) {
        problem = "Sequence length in header is not positive";
        return false;
    }
    // Every residue takes a byte of the file, and every sequence a name byte and a line end
    // more: a header that asks for more is refused before anything is allocated from it.
    if (static_cast<std::uint64_t>(length) + 2 > textSize / static_cast<std::uint64_t>(count)) {
        problem = "Header asks for " + std::to_string(count) + " sequences of " +
                  std::to_string(length) + " residues, more than the file holds";
        return false;
    }
    header.count = static_cast<std::size_t>(count);
    header.length = static_cast<std::size_t>(length);
    return true;
}

// The first word of a line is the name; the rest of the line holds residues.
std::string_view takeName(std::string_view line, std::string& name) {
    std::string_view word = firstWord(line);
    name.assign(word);
    return line.substr(static_cast<std::size_t>(word.data() - line.data()) + word.size());
}

// One reading of the data in one layout, from where the line cursor stands.
class LayoutReader {
public:
    LayoutReader(LineCursor& lines, const Header& header) : lines(lines), header(header) {}

    bool readSequential(RowSet& rows, Failure& failure) {
        begin(rows);
        for (std::size_t i = 0; i < header.count; ++i) {
            if (!nameLine(rows, i, failure))
                return false;
            while (rows.rows[i].size() < header.length)
                if (!residueLine(rows, i, failure))
                    return false;
        }
        return atEnd(failure, "after the last sequence");
    }

    bool readInterleaved(RowSet& rows, Failure& failure) {
        begin(rows);
        for (std::size_t i = 0; i < header.count; ++i)
            if (!nameLine(rows, i, failure))
                return false;
        while (rows.rows[0].size() < header.length)
            for (std::size_t i = 0; i < header.count; ++i)
                if (!residueLine(rows, i, failure))
                    return false;
        for (std::size_t i = 1; i < header.count; ++i)
            if (rows.rows[i].size() < header.length)
                return fail(failure, shortOf(rows, i));
        return atEnd(failure, "after the last block");
    }

private:
    void begin(RowSet& rows) const {
        rows.names.assign(header.count, std::string());
        rows.rows.assign(header.count, std::vector<char>());
    }

    bool nameLine(RowSet& rows, std::size_t i, Failure& failure) {
        std::string_view line;
        if (!lines.nextFilled(line))
            return fail(failure, "unexpected end of file: sequence " + std::to_string(i + 1) +
                                     " of " + std::to_string(header.count) + " is missing");
        rows.rows[i].reserve(header.length);
        appendResidues(rows.rows[i], takeName(line, rows.names[i]));
        return withinLength(rows, i, failure);
    }

    bool residueLine(RowSet& rows, std::size_t i, Failure& failure) {
        std::string_view line;
        if (!lines.nextFilled(line))
            return fail(failure, "unexpected end of file: " + shortOf(rows, i));
        appendResidues(rows.rows[i], line);
        return withinLength(rows, i, failure);
    }

    bool withinLength(const RowSet& rows, std::size_t i, Failure& failure) const {
        if (rows.rows[i].size() <= header.length)
            return true;
        return fail(failure, "'" + rows.names[i] + "' has more than the " +
                                 std::to_string(header.length) + " residues of the header");
    }

    bool atEnd(Failure& failure, const char* where) {
        std::string_view line;
        if (!lines.nextFilled(line))
            return true;
        return fail(failure, std::string("text ") + where);
    }

    std::string shortOf(const RowSet& rows, std::size_t i) const {
        return "'" + rows.names[i] + "' has " + std::to_string(rows.rows[i].size()) + " of " +
               std::to_string(header.length) + " residues";
    }

    bool fail(Failure& failure, const std::string& message) const {
        failure.line = lines.lineNumber();
        failure.message = message;
        return false;
    }

    LineCursor& lines;
    const Header& header;
};

void writeSlice(Zent::OutputFile& out, const std::string& data, std::size_t start,
                std::size_t length) {
    writePadded(out, data, start, std::min(residuesPerLine, length - start));
    out.endLine();
}

} // namespace

RelaxedPhylipSource::RelaxedPhylipSource()
    : TextSource({"RelaxedPhylipSource",
                  "PHYLIP-RELAXED",
                  "Relaxed PHYLIP File Format",
                  "relaxed PHYLIP",
                  {}}) {}

bool RelaxedPhylipSource::parse(std::string_view text, RowSet& rows, std::string& problem,
                                std::size_t& line) const {
    LineCursor lines(text);
    Header header;
    if (!readHeader(lines, text.size(), header, problem, line))
        return false;
    // The text does not say its layout: sequential is tried first; when both readings fail,
    // the one that got further is the likelier layout and explains the fault.
    lines.mark();
    Failure sequential;
    if (LayoutReader(lines, header).readSequential(rows, sequential))
        return true;
    lines.backToMark();
    Failure interleaved;
    if (LayoutReader(lines, header).readInterleaved(rows, interleaved))
        return true;
    const Failure& further = sequential.line >= interleaved.line ? sequential : interleaved;
    problem = further.message;
    line = further.line;
    return false;
}

void RelaxedPhylipSource::format(const HostRows& rows, Zent::OutputFile& out) const {
    out.writeLine(std::to_string(rows.sequences.size()) + " " + std::to_string(rows.length));
    std::vector<std::string> names;
    std::size_t width = 0;
    for (const Vorn::Sequence* sequence : rows.sequences) {
        names.push_back(Zent::relaxedPhylipWrittenName(sequence->getName()));
        if (names.back().size() <= paddedNameWidth)
            width = std::max(width, names.back().size() + 1);
    }
    for (std::size_t i = 0; i < rows.sequences.size(); ++i) {
        out.write(names[i]);
        out.write(std::string(names[i].size() < width ? width - names[i].size() : 1, ' '));
        writeSlice(out, rows.sequences[i]->getData(), 0, rows.length);
    }
    for (std::size_t start = residuesPerLine; start < rows.length; start += residuesPerLine) {
        out.endLine();
        for (const Vorn::Sequence* sequence : rows.sequences)
            writeSlice(out, sequence->getData(), start, rows.length);
    }
}

} // namespace Alnconv
