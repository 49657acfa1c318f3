// The MATRIX command: names with NEXUS quoting, residue normalisation,
// interleaved passes stitched by name, the count checks and the matching symbol.

#include "nexus/Matrix.h"

#include "nexus/Scanner.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Zent {
namespace Nexus {

namespace {

const std::string countMessage = "Error in MATRIX data: incorrect number of sequences: ";

// The next matrix line cut at its first ';', semicolon telling whether it had one: where it
// lies in the input when it can be, else read by readLine into line.
bool nextMatrixLine(Lines& in, std::string& line, std::string_view& text, bool& semicolon) {
    if (!in.viewLine(text)) {
        if (!readLine(in, line))
            return false;
        text = line;
    }
    std::size_t at = text.find(';');
    semicolon = at != std::string_view::npos;
    text = text.substr(0, at);
    return true;
}

// The length of the bare name that starts line: up to white space or an apostrophe.
std::size_t bareNameLength(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && !isSpace(line[i]) && line[i] != '\'')
        ++i;
    return i;
}

// A byte that ends a bare name, or makes its line one to read as a whole.
bool namePlainEnds(char c) {
    return isSpace(c) || c == '\'' || c == ';' || c == '[';
}

#if defined(__SSE2__)
// Sixteen bytes upper-cased into out where they are letters, the others stored as they are;
// returns the mask of the letters and '-' among them. A letter's case bit is its 0x20, which
// folds it to lower case.
unsigned upperCaseLetters(const char* in, char* out) {
    const __m128i caseBit = _mm_set1_epi8(0x20), lowerA = _mm_set1_epi8('a'),
                  last = _mm_set1_epi8(25), dash = _mm_set1_epi8('-');
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i fromA = _mm_sub_epi8(_mm_or_si128(bytes, caseBit), lowerA);
    const __m128i isLetter = _mm_cmpeq_epi8(_mm_min_epu8(fromA, last), fromA);
    const __m128i isDash = _mm_cmpeq_epi8(bytes, dash);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_andnot_si128(_mm_and_si128(isLetter, caseBit), bytes));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(isLetter, isDash)));
}

constexpr unsigned allSixteen = 0xFFFF;
#endif

} // namespace

MatrixReader::MatrixReader(Failures& failures) : failures(failures) {}

void MatrixReader::prepareResidueMap() {
    for (int byte = 0; byte < 256; ++byte) {
        char c = static_cast<char>(byte);
        char to = c;
        bool kept = true;
        if (isSpace(c))
            kept = false;
        else if (c == format.gapChar)
            to = '-';
        else if (c == format.missingChar)
            to = format.nucleic ? 'N' : 'X';
        else if (isLetter(c) || c == '-')
            to = upperByte(c);
        else if (c != format.matchChar)
            kept = false;
        residueMap[byte] = static_cast<unsigned char>(to) | (kept ? 0 : droppedByte) |
                           (kept && to == format.matchChar ? matchByte : 0);
    }
    lettersAsThemselves = true;
    for (int byte = 0; byte < 256; ++byte) {
        char c = static_cast<char>(byte);
        if (isLetter(c) || c == '-')
            lettersAsThemselves =
                lettersAsThemselves && residueMap[byte] == static_cast<unsigned char>(upperByte(c));
    }
    // The letters converted 16 bytes at a time pass the map by.
    const char match = format.matchChar;
    matchesSeen = lettersAsThemselves && ((match >= 'A' && match <= 'Z') || match == '-');
}

// The run of letters and '-' at the start of source, upper-cased into out: where the map
// keeps letters as they are (no symbol of the format is one), this is what the map gives them.
// Returns the length of the run, up to the first other byte; out takes no more than the size
// of source, and may take more than the run.
std::size_t MatrixReader::convertLetters(std::string_view source, char* out) const {
    if (!lettersAsThemselves)
        return 0;
    const char* in = source.data();
    const std::size_t size = source.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= size; i += 16) {
        const unsigned kept = upperCaseLetters(in + i, out + i);
        if (kept != allSixteen)
            return i + static_cast<std::size_t>(__builtin_ctz(~kept));
    }
    // The bytes left over end the last sixteen, which overlap bytes converted already: a
    // row's tail takes one step rather than one per byte.
    if (i < size && size >= 16 && upperCaseLetters(in + size - 16, out + size - 16) == allSixteen)
        return size;
#endif
    for (; i < size && (isLetter(in[i]) || in[i] == '-'); ++i)
        out[i] = upperByte(in[i]);
    return i;
}

std::size_t MatrixReader::convertResidues(std::string_view source, ResidueText& target) {
    const std::size_t before = target.size();
    char* out = target.extend(source.size());
    // Most texts drop nothing: one pass converts them, and only a text with bytes to drop
    // is converted again, leaving those out.
    std::uint16_t flags = 0;
    for (std::size_t i = convertLetters(source, out); i < source.size(); ++i) {
        std::uint16_t to = residueMap[static_cast<unsigned char>(source[i])];
        out[i] = static_cast<char>(to);
        flags |= to;
    }
    matchesSeen = matchesSeen || (flags & matchByte);
    std::size_t added = source.size();
    if (flags & droppedByte) {
        char* kept = out;
        for (char c : source) {
            std::uint16_t to = residueMap[static_cast<unsigned char>(c)];
            if (!(to & droppedByte))
                *kept++ = static_cast<char>(to);
        }
        added = kept - out;
    }
    target.truncate(before + added);
    return added;
}

bool MatrixReader::parseMatrixLine(std::string_view line, std::string& name,
                                   std::string_view& residues) {
    name.clear();
    residues = std::string_view();
    bool quoted = !line.empty() && line[0] == '\'';
    nameEnded = !quoted;
    std::size_t i = quoted ? 1 : 0;
    if (!quoted) {
        // Most names are bare words, taken whole; an apostrophe in one is read from there on.
        i = bareNameLength(line);
        name.assign(line.data(), i);
        std::replace(name.begin(), name.end(), '_', ' ');
    }
    for (; i < line.size(); ++i) {
        char c = line[i];
        if (c == '\'') {
            char after = i + 1 < line.size() ? line[i + 1] : '\0';
            if (after == '\'') {
                name += '\'';
                ++i;
                continue;
            }
            if (quoted && (i + 1 == line.size() || isSpace(after))) {
                ++i;
                nameEnded = true;
                break;
            }
            failures.report("Invalid name in line: " + std::string(line));
            nameEnded = false;
            return false;
        }
        if (!quoted && isSpace(c))
            break;
        name += !quoted && c == '_' ? ' ' : c;
    }
    while (i < line.size() && isSpace(line[i]))
        ++i;
    residues = line.substr(i);
    return !name.empty() && !residues.empty();
}

bool MatrixReader::readMatrix(Lines& in, const Dimensions& matrixCounts,
                              const FormatSettings& matrixFormat) {
    counts = matrixCounts;
    format = matrixFormat;
    records.clear();
    prepareResidueMap();
    std::string line;
    std::string firstName;
    for (;;) {
        std::string_view residues;
        if (viewPlainLine(in, residues)) {
            if (!readNamedResidues(in, residues, line, firstName, false))
                return false;
            continue;
        }
        std::string_view text;
        bool semicolonSeen;
        if (!nextMatrixLine(in, line, text, semicolonSeen)) {
            failures.report("Unexpected EOF while reading MATRIX");
            return false;
        }
        text = trim(text);
        if (!text.empty() && !readMatrixEntry(in, text, line, firstName, semicolonSeen))
            return false;
        if (semicolonSeen)
            return completeMatrix(firstName);
    }
}

// One name line; text lies in line, which the continuation lines of a sequential matrix
// then reuse. In a sequential matrix a name may stand alone on its line, its residues on the
// lines after it (as seaview and EMBOSS write it); in an interleaved matrix, or ahead of the
// ';', a name alone is a fault.
bool MatrixReader::readMatrixEntry(Lines& in, std::string_view text, std::string& line,
                                   std::string& firstName, bool lastLine) {
    std::string_view rest;
    const bool parsed = parseMatrixLine(text, lineName, rest);
    const bool nameAlone =
        !format.interleaved && !lastLine && nameEnded && !lineName.empty() && rest.empty();
    if (!parsed && !nameAlone) {
        failures.report("Invalid line in MATRIX data: " + std::string(text));
        return false;
    }
    return readNamedResidues(in, rest, line, firstName, nameAlone);
}

// Most matrix lines are a bare name, blanks and residues without a comment or a ';': one pass
// over such a line where it lies in the input finds its end, and it is taken. False, reading
// nothing, for any other line. What it sets is what parseMatrixLine gives of the line (the
// residues may keep blanks at their end, which their conversion drops).
bool MatrixReader::viewPlainLine(Lines& in, std::string_view& residues) {
    static constexpr ByteSet lineStops("\r\n[;");
    const std::string_view ahead = in.bufferedAhead();
    std::size_t nameLength = 0;
    while (nameLength < ahead.size() && !namePlainEnds(ahead[nameLength]))
        ++nameLength;
    if (nameLength == 0 || nameLength == ahead.size() || !isSpace(ahead[nameLength]))
        return false;
    std::size_t from = nameLength;
    while (from < ahead.size() && isSpace(ahead[from]) && !isLineEndByte(ahead[from]))
        ++from;
    if (from == ahead.size() || isLineEndByte(ahead[from]))
        return false;
    const std::size_t end = static_cast<std::size_t>(
        lineStops.find(ahead.data() + from, ahead.data() + ahead.size()) - ahead.data());
    const std::size_t lineEnd = in.lineEndLength(ahead, end);
    if (lineEnd == 0)
        return false;
    lineName.assign(ahead.data(), nameLength);
    std::replace(lineName.begin(), lineName.end(), '_', ' ');
    nameEnded = true;
    residues = ahead.substr(from, end - from);
    in.takeLines(end + lineEnd, 1);
    return true;
}

// The residues of the line that named lineName, and in a sequential matrix the lines after it.
bool MatrixReader::readNamedResidues(Lines& in, std::string_view residues, std::string& line,
                                     std::string& firstName, bool nameAlone) {
    SequenceRecord* record = recordFor(in, lineName);
    if (!record)
        return false;
    std::size_t added = convertResidues(residues, record->residueText);
    if (firstName.empty())
        firstName = lineName;
    return format.interleaved || readContinuation(in, line, *record, added, nameAlone);
}

// The first NTAX names take the record indices in turn; later lines (the further passes of
// an interleaved matrix) find their record by name. Records are added as names come, so a
// large NTAX costs nothing until the file holds that many names.
SequenceRecord* MatrixReader::recordFor(Lines& in, const std::string& name) {
    if (records.size() < static_cast<std::size_t>(counts.ntax)) {
        auto [entry, added] = nameIndex.try_emplace(name, 0);
        if (!added && assignedInThisMatrix(entry->second, name)) {
            failures.report("Error in MATRIX data: repeated sequence name: " + name);
            return nullptr;
        }
        entry->second = static_cast<std::int32_t>(records.size());
        lastRecord = records.size();
        records.push_back(SequenceRecord{ResidueText(), name});
        reserveResidues(in, records.back());
        return &records.back();
    }
    // Later passes mostly list the names in the order of the first, so the record after the
    // previous line's is tried before the lookup. A record carries the name that was given
    // its index in this matrix, so this finds what the lookup would.
    std::size_t next = lastRecord + 1 < records.size() ? lastRecord + 1 : 0;
    if (records[next].name == name) {
        lastRecord = next;
        return &records[next];
    }
    auto [entry, added] = nameIndex.try_emplace(name, 0);
    // A new name goes to the first record; the count check then refuses the matrix.
    if (added)
        return &records[0];
    // A name kept from an earlier matrix has no record in this one.
    if (!assignedInThisMatrix(entry->second, name)) {
        failures.report(countMessage);
        return nullptr;
    }
    lastRecord = entry->second;
    return &records[lastRecord];
}

// A record takes its NCHAR residues in one allocation, where the file can hold them: a
// sequential record is complete before the next begins, so only the record being read can
// hold more room than residues; an interleaved matrix shares what the file has left among
// its NTAX records.
void MatrixReader::reserveResidues(const Lines& in, SequenceRecord& record) const {
    std::int64_t left = in.bytesLeft();
    if (left <= 0)
        return;
    std::int64_t share = format.interleaved ? left / counts.ntax : left;
    record.residueText.reserve(
        static_cast<std::size_t>(std::min<std::int64_t>(counts.nchar, share)));
}

bool MatrixReader::assignedInThisMatrix(std::int32_t index, const std::string& name) const {
    return index >= 0 && static_cast<std::size_t>(index) < records.size() &&
           records[index].name == name;
}

// The lines after a name line of a sequential matrix, until the sequence holds NCHAR
// residues. They carry no name and are not searched for the ';'. After a name alone (as
// seaview and seqret write it), a first line that can only be a name means the residues of
// that sequence are missing; only that line is looked at, so long rows cost nothing more.
bool MatrixReader::readContinuation(Lines& in, std::string& line, SequenceRecord& record,
                                    std::size_t total, bool afterNameAlone) {
    for (bool first = true; total < static_cast<std::size_t>(counts.nchar); first = false) {
        const std::size_t wanted = static_cast<std::size_t>(counts.nchar) - total;
        const std::size_t taken =
            first && afterNameAlone ? 0 : takeLetterLines(in, record.residueText, wanted);
        total += taken;
        if (taken > 0)
            continue;
        std::string_view text;
        if (!nextResidueLine(in, line, text)) {
            failures.report("Unexpected EOF while reading MATRIX");
            return false;
        }
        if (first && afterNameAlone && !takeAsResidues(text, record))
            return false;
        total += convertResidues(text, record.residueText);
    }
    return true;
}

// Most continuation lines hold letters and '-' alone: one pass over such lines where they lie
// in the input finds their ends and converts them, up to the wanted residues. Returns how many
// residues it added; it stops, leaving the line unread, at any other line (one with a byte of
// another kind, one longer than wanted or not buffered whole), which the caller reads.
std::size_t MatrixReader::takeLetterLines(Lines& in, ResidueText& target, std::size_t wanted) {
    const std::string_view ahead = in.bufferedAhead();
    const std::size_t before = target.size();
    char* out = target.extend(std::min(ahead.size(), wanted));
    std::size_t at = 0;
    std::size_t added = 0;
    std::size_t lines = 0;
    while (added < wanted) {
        const std::size_t room = std::min(ahead.size() - at, wanted - added);
        const std::size_t run = convertLetters(ahead.substr(at, room), out + added);
        const std::size_t lineEnd = run > 0 ? in.lineEndLength(ahead, at + run) : 0;
        if (lineEnd == 0)
            break;
        added += run;
        at += run + lineEnd;
        ++lines;
    }
    target.truncate(before + added);
    in.takeLines(at, lines);
    return added;
}

// A line of residues where it lies in the input, when it can be, else read into line.
bool MatrixReader::nextResidueLine(Lines& in, std::string& line, std::string_view& text) {
    if (in.viewLine(text))
        return true;
    if (!readLine(in, line))
        return false;
    text = line;
    return true;
}

// False, after reporting, for a line that holds the next sequence's name instead.
bool MatrixReader::takeAsResidues(std::string_view line, const SequenceRecord& record) {
    switch (continuationRole(line)) {
    case LineRole::Residues:
        return true;
    case LineRole::Name:
        failures.report("Error in MATRIX data: sequence '" + record.name + "' has " +
                        std::to_string(record.residueText.size()) + " of " +
                        std::to_string(counts.nchar) + " bases when '" + lineName + "' starts");
        return false;
    case LineRole::Invalid:
        break;
    }
    failures.report("Invalid line in MATRIX data: " + std::string(trim(line)));
    return false;
}

// A byte no residue line holds but names do: '_' (a blank), a quote or a digit, unless the
// format made it a symbol; in nucleotide data also a letter that is no nucleotide code (as
// the 'e' of "beta"). Letters alone in protein data could be either, and stay residues.
bool MatrixReader::onlyInNames(char c) const {
    static constexpr std::string_view nucleotideCodes = "ACGTURYSWKMBDHVNX";
    std::uint16_t to = residueMap[static_cast<unsigned char>(c)];
    if (to & droppedByte)
        return c == '_' || c == '\'' || (c >= '0' && c <= '9');
    return format.nucleic && isLetter(c) && static_cast<char>(to) == upperByte(c) &&
           nucleotideCodes.find(upperByte(c)) == std::string_view::npos;
}

// A continuation line starts a sequence when its first word (up to white space, or quoted)
// holds a byte only names hold and reads as a whole name.
MatrixReader::LineRole MatrixReader::continuationRole(std::string_view line) {
    std::string_view text = trim(line);
    std::string_view word(text.data(),
                          std::find_if(text.begin(), text.end(), isSpace) - text.begin());
    const bool quoted = !text.empty() && text.front() == '\'';
    if (!quoted &&
        std::none_of(word.begin(), word.end(), [this](char c) { return onlyInNames(c); }))
        return LineRole::Residues;
    std::string_view rest;
    parseMatrixLine(text, lineName, rest);
    return nameEnded && !lineName.empty() ? LineRole::Name : LineRole::Invalid;
}

bool MatrixReader::completeMatrix(const std::string& firstName) {
    if (nameIndex.size() != static_cast<std::size_t>(counts.ntax)) {
        failures.report(countMessage);
        return false;
    }
    // Names kept from earlier matrices count in nameIndex but fill no record of this one.
    const std::size_t given = records.size();
    // As many records as names; every index handed out lies below NTAX.
    records.resize(nameIndex.size());
    for (const auto& [name, index] : nameIndex) {
        if (static_cast<std::size_t>(index) >= records.size() ||
            records[index].residueText.size() != static_cast<std::size_t>(counts.nchar)) {
            failures.report("Error in MATRIX data: incorrect number of bases for " + name);
            return false;
        }
    }
    if (given != records.size()) {
        failures.report(countMessage);
        return false;
    }
    return resolveMatches(firstName);
}

// Replaces each matching symbol by the residue of the sequence on the first matrix line.
bool MatrixReader::resolveMatches(const std::string& firstName) {
    auto first = nameIndex.find(firstName);
    if (firstName.empty() || first == nameIndex.end()) {
        failures.report("Error in MATRIX data: couldn't find first sequence data");
        return false;
    }
    if (!matchesSeen)
        return true;
    const std::string_view reference = records[first->second].residueText.view();
    for (const auto& [name, index] : nameIndex) {
        ResidueText& residueText = records[index].residueText;
        const std::string_view text = residueText.view();
        std::size_t at = text.find(format.matchChar);
        if (at != std::string_view::npos && name == firstName) {
            failures.report("Error in MATRIX data: first sequence contains match symbol: " + name);
            return false;
        }
        for (; at != std::string_view::npos; at = text.find(format.matchChar, at + 1))
            residueText.data()[at] = reference[at];
    }
    return true;
}

} // namespace Nexus
} // namespace Zent
