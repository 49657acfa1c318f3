/*
 * Collects the set commands of SETS, ASSUMPTIONS and MRBAYES blocks as text and turns them into
 * column sets later. reads picks the block and must accept it before readSets runs; lines then
 * gather in pending, takeCommands cuts them at each ';', and keepCommand stores the set commands
 * with their line numbers. Commands and notes add up over several blocks until clear. resolve
 * parses them once the number of columns is known, which '.', ALL and the range checks need, and a
 * bad command costs a warning rather than the whole result.
 */
#include "nexus/SetsBlock.h"

#include "nexus/Scanner.h"
#include "nexus/SetSyntax.h"

namespace Zent::Nexus {

namespace {

// However the file nests its sets, it holds no more ranges than this in all.
constexpr std::size_t rangeBudget = 1000000;

// The command's first word, upper-cased.
std::string keywordOf(std::string_view text) {
    // Stopping at '*', '=', '(' and an apostrophe too finds the keyword in "CHARSET*a=1". Folding
    // keeps the length, which resolve relies on to cut the keyword off.
    std::string word(text.substr(0, text.find_first_of(" \t\n\v\f\r*=('")));
    toUpper(word);
    return word;
}

std::size_t rangeCount(const CharacterPartition& partition) {
    std::size_t count = 0;
    for (const CharacterSet& part : partition.parts)
        count += part.ranges.size();
    return count;
}

bool nameTaken(const std::vector<CharacterSet>& sets, const std::string& name) {
    std::string wanted = name;
    toUpper(wanted);
    for (const CharacterSet& set : sets) {
        std::string held = set.name;
        toUpper(held);
        if (held == wanted)
            return true;
    }
    return false;
}

std::string dropped(const char* kind, const std::string& name, std::size_t line,
                    const std::string& why) {
    std::string what = name.empty() ? std::string(kind) : std::string(kind) + " '" + name + "'";
    return what + " on line " + std::to_string(line) + " is dropped: " + why;
}

} // namespace

SetsBlockReader::SetsBlockReader(Failures& quiet)
    : BlockReader(quiet, "Unexpected EOF while reading a SETS block") {}

// Expects the name in upper case. A CHARPARTITION in a MRBAYES block is passed over, as
// partitionsToo is false there.
bool SetsBlockReader::reads(const std::string& name) {
    if (name != "SETS" && name != "ASSUMPTIONS" && name != "MRBAYES")
        return false;
    blockName = name;
    partitionsToo = name != "MRBAYES";
    return true;
}

void SetsBlockReader::readSets(Lines& in) {
    const std::size_t blockLine = in.lineNumber();
    if (!read(in) && holdsSets(pending))
        notes.push_back("the input ends inside the " + blockName + " block of line " +
                        std::to_string(blockLine) + ": its sets after the last ';' are dropped");
}

// Resets only the state of the unfinished command; the commands of earlier blocks stay.
void SetsBlockReader::start() {
    pending.clear();
    searched = 0;
    quoted = false;
}

bool SetsBlockReader::readCommand(Lines& in, std::string& line) {
    if (isTitleOrLink(line))
        return true;
    // Nothing is waiting, so the next command begins on this line at the earliest and takes its
    // number.
    if (trim(pending).empty()) {
        pending.clear();
        searched = 0;
        pendingLine = in.lineNumber();
    }
    pending += line;
    // Stands for the line break, so that "1" ending one line and "2-5" starting the next do not
    // join into "12-5".
    pending += ' ';
    takeCommands(in.lineNumber());
    return true;
}

// Sets are named freely ("legend", "append"), so the block ends at its END or ENDBLOCK
// command, not at the first "END" of a line; a set command before it on the line is kept.
bool SetsBlockReader::endsHere(const std::string& line) const {
    bool inQuotes = false;
    std::size_t begin = 0;
    // Going one step past the last character makes the line's end close a command too, so an END
    // without ';' is found. In "CHARSET legend = 1-3; end;" the first keyword is CHARSET and the
    // second END.
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] == '\'')
            inQuotes = !inQuotes;
        if (i < line.size() && (line[i] != ';' || inQuotes))
            continue;
        const std::string keyword =
            keywordOf(trim(std::string_view(line).substr(begin, i - begin)));
        if (keyword == "END" || keyword == "ENDBLOCK")
            return true;
        begin = i + 1;
    }
    return false;
}

// Each ';' outside quotes ends a command; the text after the last one waits for the next
// line, which may begin on this one.
void SetsBlockReader::takeCommands(std::size_t line) {
    std::size_t begin = 0;
    // searched and quoted carry over between calls, so each character is looked at once however
    // many lines a command spans.
    for (; searched < pending.size(); ++searched) {
        char c = pending[searched];
        if (c == '\'')
            quoted = !quoted;
        if (c != ';' || quoted)
            continue;
        keepCommand(std::string_view(pending).substr(begin, searched - begin));
        begin = searched + 1;
        pendingLine = line;
    }
    pending.erase(0, begin);
    // Keeps searched on the same character after the erase: with 16 characters scanned and 12
    // erased, it becomes 4, the length of what is left.
    searched -= begin;
}

bool SetsBlockReader::holdsSets(std::string_view text) const {
    const std::string keyword = keywordOf(trim(text));
    return keyword == "CHARSET" || (partitionsToo && keyword == "CHARPARTITION");
}

void SetsBlockReader::keepCommand(std::string_view text) {
    if (holdsSets(text))
        commands.push_back({std::string(trim(text)), pendingLine});
}

// Changes nothing in the reader, so it can be called again, with another nchar if need be.
CharacterSets SetsBlockReader::resolve(std::uint32_t nchar) const {
    CharacterSets sets;
    sets.warnings = notes;
    std::size_t ranges = 0;
    auto keep = [&](const char* kind, const std::string& name, std::size_t line,
                    std::string problem, std::size_t count) {
        // A set that would pass the budget is dropped without being counted, so a smaller one may
        // still fit: at 999990 ranges a set of 20 is refused and a later one of 5 is kept.
        if (problem.empty() && ranges + count > rangeBudget)
            problem =
                "the sets of the file hold more than " + std::to_string(rangeBudget) + " ranges";
        if (!problem.empty())
            sets.warnings.push_back(dropped(kind, name, line, problem));
        ranges += problem.empty() ? count : 0;
        return problem.empty();
    };
    // Commands are taken in file order and a set is added only after its own parse, so it can name
    // just the sets kept before it; naming a dropped set is an unknown name.
    for (const Command& command : commands) {
        std::string keyword = keywordOf(command.text);
        std::string_view rest = std::string_view(command.text).substr(keyword.size());
        if (keyword == "CHARSET") {
            CharacterSet set;
            std::string problem = parseCharset(rest, nchar, sets.sets, set);
            // The first set of a name wins, in any letter case; a dropped set leaves its name
            // free.
            if (problem.empty() && nameTaken(sets.sets, set.name))
                problem = "a set of that name comes before it";
            if (keep("character set", set.name, command.line, problem, set.ranges.size()))
                sets.sets.push_back(std::move(set));
        } else {
            CharacterPartition partition;
            std::string problem = parseCharpartition(rest, nchar, sets.sets, partition);
            if (keep("character partition", partition.name, command.line, problem,
                     rangeCount(partition)))
                sets.partitions.push_back(std::move(partition));
        }
    }
    return sets;
}

void SetsBlockReader::clear() {
    commands.clear();
    notes.clear();
    start();
}

} // namespace Zent::Nexus
