#include "msf/MSFWriter.h"

#include "common/HostObjects.h"
#include "common/WrittenNames.h"
#include "msf/MSFClock.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

namespace Zent::Msf {

namespace {

constexpr std::size_t blockWidth = 50;
constexpr std::size_t groupWidth = 10;

bool isNucleic(const boost::shared_ptr<Vorn::Sequence>& sequence) {
    return sequence && (sequence->isDNA() || sequence->isRNA());
}

// The rows as the file shows them, gaps as '.'; the check values are taken over this text.
void showGapsAsDots(Rows& rows) {
    for (std::vector<char>& row : rows)
        std::transform(row.begin(), row.end(), row.begin(),
                       [](char c) { return c == '-' ? '.' : c; });
}

std::vector<int> rowChecks(const Rows& rows) {
    std::vector<int> checks;
    checks.reserve(rows.size());
    for (const std::vector<char>& row : rows)
        checks.push_back(MSFWriter::sequenceChecksum(std::string_view(row.data(), row.size())));
    return checks;
}

// What a character counts in a check value before its weight: a to z as upper case, bytes
// above 127 as negative numbers.
int checkValue(char c) {
    int value = static_cast<signed char>(c);
    return c >= 'a' && c <= 'z' ? value - ('a' - 'A') : value;
}

// Without negative values one remainder at the end equals a remainder after every
// character, since the sum of non-negative terms only grows. Taken a cycle of 57 weights at
// a time, the weight of each character is its place in the cycle.
template <bool exact> int checksum(std::string_view text) {
    std::int64_t sum = 0;
    for (std::size_t start = 0; start < text.size(); start += 57) {
        std::size_t count = std::min<std::size_t>(57, text.size() - start);
        for (std::size_t i = 0; i < count; ++i) {
            sum += static_cast<int>(i + 1) * checkValue(text[start + i]);
            if constexpr (exact)
                sum %= 10000;
        }
    }
    return static_cast<int>(sum % 10000);
}

int totalCheck(const std::vector<int>& checks) {
    std::int64_t sum = 0;
    for (int check : checks)
        sum += check;
    return static_cast<int>(sum % 10000);
}

// The names the file shows, one per row, all different (see msfWrittenNames). A sequence
// whose name is shown with a suffix carries the suffix in the host model too.
std::vector<std::string> uniqueWrittenNames(const Vorn::Alignment& alignment, std::size_t count) {
    std::vector<boost::shared_ptr<Vorn::Sequence>> sequences(count);
    std::vector<std::string> hostNames(count);
    for (std::size_t j = 0; j < count; ++j) {
        alignment.getSequence(sequences[j], static_cast<unsigned>(j));
        if (sequences[j])
            hostNames[j] = sequences[j]->getName();
    }
    std::vector<WrittenNames::Claimed> claimed = msfWrittenNames(hostNames);
    std::vector<std::string> written(count);
    for (std::size_t j = 0; j < count; ++j) {
        written[j] = std::move(claimed[j].written);
        if (sequences[j] && !claimed[j].suffix.empty()) {
            const std::string& name = hostNames[j];
            sequences[j]->setName((name.empty() ? unnamed : name) + claimed[j].suffix);
        }
    }
    return written;
}

std::string formatLine(bool nucleic) {
    return std::string("!!") + (nucleic ? 'N' : 'A') + "A_MULTIPLE_ALIGNMENT 1.0\n";
}

// Starts with a blank and is followed by an empty line: laid out so, the peers' readers
// take the first "Name:" line as a sequence.
std::string summaryLine(std::size_t length, bool nucleic, int check) {
    std::tm now = msfLocalTime();
    char date[32];
    char time[16];
    if (std::strftime(date, sizeof date, "%B %d, %Y", &now) == 0)
        date[0] = '\0';
    if (std::strftime(time, sizeof time, "%H:%M", &now) == 0)
        time[0] = '\0';
    return " MSF: " + std::to_string(length) + "  Type: " + (nucleic ? 'N' : 'P') + "  " + date +
           " " + time + "  Check: " + std::to_string(check) + " .. \n\n";
}

std::string nameLine(const std::string& name, std::size_t length, int check) {
    return " Name: " + name + "  Len: " + std::to_string(length) +
           "  Check: " + std::to_string(check) + "  Weight: 1.0\n";
}

void appendPadded(std::string& text, const std::string& value, std::size_t width, bool right) {
    std::size_t pad = value.size() < width ? width - value.size() : 0;
    if (!right)
        text += value;
    text.append(pad, ' ');
    if (right)
        text += value;
}

// Numbers the block's first and last columns above their residues: t columns take
// u = t + (t - 1) / 10 characters, the first number left-aligned in the first half, the
// last right-aligned in the second.
void appendPositionLine(std::string& text, std::size_t nameWidth, std::size_t start,
                        std::size_t columns) {
    std::size_t u = columns + (columns - 1) / groupWidth;
    text.append(nameWidth + 1, ' ');
    appendPadded(text, std::to_string(start + 1), u / 2 - (u + 1) % 2, false);
    text += ' ';
    appendPadded(text, std::to_string(start + columns), u / 2, true);
    text += '\n';
}

void appendResidueLine(std::string& text, const std::string& name, std::size_t nameWidth,
                       const std::vector<char>& row, std::size_t start) {
    appendPadded(text, name, nameWidth, false);
    std::size_t end = std::min(start + blockWidth, row.size());
    for (std::size_t group = start; group < end; group += groupWidth) {
        text += ' ';
        text.append(row.data() + group, std::min(groupWidth, end - group));
    }
    text += '\n';
}

void writeBlocks(OutputFile& out, const Rows& rows, const std::vector<std::string>& names,
                 std::size_t length) {
    std::size_t nameWidth = 0;
    for (const std::string& name : names)
        nameWidth = std::max(nameWidth, name.size());
    std::string text;
    for (std::size_t start = 0; start < length; start += blockWidth) {
        text.clear();
        appendPositionLine(text, nameWidth, start, std::min(length - start, blockWidth));
        for (std::size_t j = 0; j < rows.size(); ++j)
            appendResidueLine(text, names[j], nameWidth, rows[j], start);
        text += '\n';
        out.write(text);
    }
}

} // namespace

int MSFWriter::sequenceChecksum(std::string_view text) {
    bool negative = std::any_of(text.begin(), text.end(), [](char c) { return c < 0; });
    return negative ? checksum<true>(text) : checksum<false>(text);
}

void MSFWriter::visit(Vorn::AlignModel& model) {
    failed = false;
    boost::shared_ptr<Vorn::Alignment> alignment;
    Rows rows;
    unsigned dimension = 0;
    RowsTaken taken = takeRowsToWrite(model, alignment, rows, dimension);
    if (taken == RowsTaken::AlignFailed)
        reportFailure("Failed to get alignment data");
    if (taken != RowsTaken::Some)
        return;
    std::size_t length = rows[0].size();
    bool nucleic = isNucleic(alignment->getSequence(0));
    OutputFile out;
    if (!openFile(out))
        return;
    showGapsAsDots(rows);
    std::vector<int> checks = rowChecks(rows);
    out.write(formatLine(nucleic));
    out.write(summaryLine(length, nucleic, totalCheck(checks)));
    std::vector<std::string> names = uniqueWrittenNames(*alignment, rows.size());
    for (std::size_t j = 0; j < rows.size(); ++j)
        out.write(nameLine(names[j], length, checks[j]));
    out.write("\n//\n\n");
    writeBlocks(out, rows, names, length);
    finishFile(out);
}

} // namespace Zent::Msf
