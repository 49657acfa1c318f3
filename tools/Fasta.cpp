/*
 * Reads aligned FASTA text into rows and writes rows back in the same form. Parsing grows the name
 * list and the row list together, one entry for each header line, so an index means the same
 * sequence in both. Only after the last line are the lengths compared, since a row may span many
 * lines.
 */
#include "tools/Fasta.h"

#include "io/OutputFile.h"
#include "tools/TextInput.h"

#include <string>

namespace Alnconv {

namespace {

// Needs at least one row, as it measures the others against row 0; parse turns away an empty set
// first.
bool lengthsAgree(const RowSet& rows, std::string& problem) {
    const std::size_t length = rows.rows[0].size();
    for (std::size_t i = 1; i < rows.rows.size(); ++i)
        if (rows.rows[i].size() != length) {
            problem = "Sequences differ in length: '" + rows.names[i] + "' has " +
                      std::to_string(rows.rows[i].size()) + " residues, '" + rows.names[0] +
                      "' has " + std::to_string(length);
            return false;
        }
    return true;
}

} // namespace

FastaSource::FastaSource()
    : TextSource({"FastaSource",
                  "FASTA",
                  "Aligned FASTA File Format",
                  "FASTA",
                  {"fa", "fasta", "afa", "fas"}}) {}

bool FastaSource::matchesContent(const char* path) const {
    return firstFilledByte(path) == '>';
}

bool FastaSource::parse(std::string_view text, RowSet& rows, std::string& problem) const {
    LineCursor lines(text);
    std::string_view line;
    while (lines.next(line)) {
        if (!line.empty() && line[0] == '>') {
            // The name is everything after '>', blanks included, so ">s1 human" gives "s1 human".
            rows.names.emplace_back(line.substr(1));
            rows.rows.emplace_back();
            // Row 0 is complete once a second header arrives, and its length is what each later
            // row must reach.
            if (rows.rows.size() > 1)
                rows.rows.back().reserve(rows.rows[0].size());
        } else if (!rows.rows.empty()) {
            // Lines "AC" and "GT" under one header join into "ACGT".
            appendResidues(rows.rows.back(), line);
        } else if (!isBlankText(line)) {
            problem = "FASTA file does not begin with '>' (line " +
                      std::to_string(lines.lineNumber()) + ")";
            return false;
        }
    }
    if (rows.rows.empty()) {
        problem = "No sequences in FASTA file";
        return false;
    }
    return lengthsAgree(rows, problem);
}

void FastaSource::format(const RowSet& rows, Zent::OutputFile& out) const {
    for (std::size_t i = 0; i < rows.rows.size(); ++i) {
        out.put('>');
        out.write(rows.names[i]);
        out.put('\n');
        out.write(rows.rows[i].data(), rows.rows[i].size());
        out.put('\n');
    }
}

} // namespace Alnconv
