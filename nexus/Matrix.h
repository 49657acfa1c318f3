#ifndef ZENT_NEXUS_MATRIX_H
#define ZENT_NEXUS_MATRIX_H

#include "nexus/Commands.h"
#include "nexus/Failures.h"
#include "nexus/ResidueText.h"
#include "nexus/Scanner.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Zent {
namespace Nexus {

// One sequence of a MATRIX command as read.
struct SequenceRecord {
    ResidueText residueText;
    std::string name;
};

// Reads the MATRIX commands of one document: names with NEXUS quoting, residues normalised,
// interleaved passes stitched by name, the counts checked and the matching symbol resolved.
// The names of every matrix stay in the name index, so a later matrix must name the same
// sequences; the records are those of the last matrix.
class MatrixReader {
public:
    explicit MatrixReader(Failures& failures);

    // Reads the lines after a MATRIX line up to the terminating ';' with the counts and
    // format in force at the MATRIX line.
    bool readMatrix(Lines& in, const Dimensions& counts, const FormatSettings& format);

    // Splits a trimmed matrix line into its name (NEXUS quoting, '_' read as a blank) and the
    // rest of the line from its first byte that is not white space, which holds the
    // residues; true when neither is empty.
    bool parseMatrixLine(std::string_view line, std::string& name, std::string_view& residues);
    // The last line parsed gave a whole name: an unquoted word, or a quoted one whose closing
    // quote ends the line or stands before white space.
    bool nameEnded = false;

    const std::vector<SequenceRecord>& sequences() const { return records; }
    // Frees the residues of a record once they have been handed on.
    void releaseResidues(std::size_t index) { records[index].residueText.release(); }
    // How many distinct names the document's matrices gave.
    std::size_t nameCount() const { return nameIndex.size(); }

private:
    void prepareResidueMap();
    // Appends the residues of source to target: white space and unknown bytes dropped, the
    // gap and missing symbols normalised, letters upper-cased. Returns how many it appended.
    std::size_t convertResidues(std::string_view source, ResidueText& target);
    std::size_t convertLetters(std::string_view source, char* out) const;
    bool readMatrixEntry(Lines& in, std::string_view text, std::string& line,
                         std::string& firstName, bool lastLine);
    bool viewPlainLine(Lines& in, std::string_view& residues);
    bool readNamedResidues(Lines& in, std::string_view residues, std::string& line,
                           std::string& firstName, bool nameAlone);
    SequenceRecord* recordFor(Lines& in, const std::string& name);
    bool assignedInThisMatrix(std::int32_t index, const std::string& name) const;
    void reserveResidues(const Lines& in, SequenceRecord& record) const;
    bool readContinuation(Lines& in, std::string& line, SequenceRecord& record, std::size_t total,
                          bool afterNameAlone);
    std::size_t takeLetterLines(Lines& in, ResidueText& target, std::size_t wanted);
    bool nextResidueLine(Lines& in, std::string& line, std::string_view& text);
    bool takeAsResidues(std::string_view line, const SequenceRecord& record);
    // What a line after a name line of a sequential matrix holds.
    enum class LineRole { Residues, Name, Invalid };
    LineRole continuationRole(std::string_view line);
    bool onlyInNames(char c) const;
    bool completeMatrix(const std::string& firstName);
    bool resolveMatches(const std::string& firstName);

    Failures& failures;
    // The settings of the matrix being read.
    Dimensions counts;
    FormatSettings format;

    std::map<std::string, std::int32_t> nameIndex;
    std::vector<SequenceRecord> records;
    // What each byte of a residue text becomes, with droppedByte set when it is left out and
    // matchByte when it becomes the matching symbol.
    static constexpr std::uint16_t droppedByte = 0x100;
    static constexpr std::uint16_t matchByte = 0x200;
    std::array<std::uint16_t, 256> residueMap{};
    // The map gives every letter and '-' its upper-case self.
    bool lettersAsThemselves = false;
    // Some residue of the matrix may be the matching symbol: only then are they looked for.
    bool matchesSeen = false;
    // The name of the current matrix line, kept so that no line allocates.
    std::string lineName;
    // The record of the previous matrix line.
    std::size_t lastRecord = 0;
};

} // namespace Nexus
} // namespace Zent

#endif
