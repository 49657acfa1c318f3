/*
 * Turns '>' header lines and the residue lines below them into named rows, and host rows back into
 * that text. A read walks the text once, opening a row at each header, and compares the row
 * lengths only at the end. Names, rows and header line numbers grow together, so one index means
 * the same sequence in all three; for that the row set must arrive empty.
 */
#include "fasta/Fasta.h"

#include "common/Bytes16.h"
#include "common/TextInput.h"
#include "io/OutputFile.h"

#include <cstring>
#include <string>

namespace Alnconv {

namespace {

// Each row's header line, for the messages.
using HeaderLines = std::vector<std::size_t>;

// Measures each row against the first and stops at the first that differs: of rows with 8, 8 and 7
// residues the third is reported. At least one row must exist, since rows[0] is read at once.
bool lengthsAgree(const RowSet& rows, const HeaderLines& lines, std::string& problem) {
    const std::size_t length = rows.rows[0].size();
    for (std::size_t i = 1; i < rows.rows.size(); ++i)
        if (rows.rows[i].size() != length) {
            problem = "Sequences differ in length: '" + rows.names[i] + "' (line " +
                      std::to_string(lines[i]) + ") has " + std::to_string(rows.rows[i].size()) +
                      " residues, '" + rows.names[0] + "' has " + std::to_string(length);
            return false;
        }
    return true;
}

// Sixteen bytes at a time; the bytes past the last whole sixteen one by one.
void gapsAsDashes(std::vector<char>& row, std::size_t from) {
    std::size_t at = from;
    // Loads stay inside the row. With from 5 and 40 bytes, the blocks start at 5 and 21, and bytes
    // 37 to 39 are left to the loop below.
    for (; at + 16 <= row.size(); at += 16) {
        Bytes16 v = load16(row.data() + at);
        // A matching byte compares to all ones and any other to zero, so the mask below puts '-'
        // in the gaps and keeps the rest.
        Bytes16 gap = (Bytes16)((v == '.') | (v == '~'));
        v = (v & ~gap) | (gap & '-');
        std::memcpy(row.data() + at, &v, 16);
    }
    for (; at < row.size(); ++at)
        if (row[at] == '.' || row[at] == '~')
            row[at] = '-';
}

} // namespace

std::vector<const char*> fastaExtensions() {
    return {"fa", "fasta", "afa", "fas"};
}

bool beginsWithFastaHeader(const char* path) {
    return firstFilledByte(path) == '>';
}

FastaSource::FastaSource()
    : TextSource(
          {"FastaSource", "FASTA", "Aligned FASTA File Format", "FASTA", fastaExtensions()}) {}

bool FastaSource::matchesContent(const char* path) const {
    return beginsWithFastaHeader(path);
}

bool FastaSource::parse(std::string_view text, RowSet& rows, std::string& problem,
                        std::size_t& at) const {
    LineCursor lines(text);
    HeaderLines headerLines;
    std::string_view line;
    while (lines.next(line)) {
        if (!line.empty() && line[0] == '>') {
            std::string_view header = line.substr(1);
            // The name is added even when the header is bare, which keeps names and rows at the
            // same count.
            rows.names.emplace_back(wholeLines ? header : firstWord(header));
            rows.rows.emplace_back();
            headerLines.push_back(lines.lineNumber());
            // Rows should match the first in length, so its size spares the later ones from
            // regrowing.
            if (rows.rows.size() > 1)
                rows.rows.back().reserve(rows.rows[0].size());
        } else if (!rows.rows.empty()) {
            std::vector<char>& row = rows.rows.back();
            // Only the bytes this line adds are converted; a row spread over many lines is not
            // scanned again.
            const std::size_t before = row.size();
            appendResidues(row, line);
            gapsAsDashes(row, before);
        } else if (!isBlankText(line)) {
            // Blank lines before the first header are skipped; other text there ends the read at
            // its own line.
            at = lines.lineNumber();
            problem = "FASTA file does not begin with '>'";
            return false;
        }
    }
    // The checks of the whole text stop at its end.
    at = lines.lineNumber();
    // Must come before lengthsAgree, which needs a first row.
    if (rows.rows.empty()) {
        problem = "No sequences in FASTA file";
        return false;
    }
    return lengthsAgree(rows, headerLines, problem);
}

void FastaSource::format(const HostRows& rows, Zent::OutputFile& out) const {
    for (const Vorn::Sequence* sequence : rows.sequences) {
        out.put('>');
        out.writeLine(sequence->getName());
        writePadded(out, sequence->getData(), 0, rows.length);
        out.endLine();
    }
}

} // namespace Alnconv
