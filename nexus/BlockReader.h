#ifndef ZENT_NEXUS_BLOCKREADER_H
#define ZENT_NEXUS_BLOCKREADER_H

#include "nexus/Failures.h"
#include "nexus/Scanner.h"

#include <string>
#include <string_view>

namespace Zent {
namespace Nexus {

// What every block reader does alike: it is called just after the document reader consumed
// the block's BEGIN line, hands each line of the block to its own command reader and
// returns once it consumed the block's END line. The END test takes the line, as the command
// reader left it, in any letter case; TITLE and LINK lines never end a block.
class BlockReader {
public:
    virtual ~BlockReader() = default;

    // False after reporting a failure, the end of input inside the block included.
    bool read(Lines& in);

protected:
    BlockReader(Failures& failures, const char* endOfInputMessage);

    // Joins to line, each after a blank, the lines up to the one holding the command's ';'
    // (writers spread FORMAT over several lines), stopping before a line that begins another
    // command or the block's end.
    static void completeCommand(Lines& in, std::string& line);

    Failures& failures;

private:
    // Called at the BEGIN line, to start the block afresh.
    virtual void start() {}
    // One line of the block; false after reporting a failure.
    virtual bool readCommand(Lines& in, std::string& line) = 0;
    // Called at the END line: whether the block was complete.
    virtual bool finish() { return true; }
    // The line ends the block; a reader whose commands may hold any word decides for itself.
    virtual bool endsHere(const std::string& line) const { return endsBlock(line); }

    const char* endOfInputMessage;
};

} // namespace Nexus
} // namespace Zent

#endif
