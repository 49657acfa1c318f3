#ifndef ZENT_NEXUS_BLOCKREADER_H
#define ZENT_NEXUS_BLOCKREADER_H

#include "io/LineReader.h"
#include "nexus/Failures.h"

#include <string>
#include <string_view>

namespace Zent {
namespace Nexus {

// What every block reader does alike: it is called just after the document reader consumed
// the block's BEGIN line, hands each line of the block to its own command reader and
// returns once it consumed the block's END line. The END test looks at each line as the
// command reader left it, upper-cased or not.
class BlockReader {
public:
    virtual ~BlockReader() = default;

    // False after reporting a failure, the end of input inside the block included.
    bool read(LineReader& in);

protected:
    BlockReader(Failures& failures, const char* endOfInputMessage);

    // A command that names a block or ties it to others: its text may hold any keyword.
    static bool isTitleOrLink(std::string_view line);

    Failures& failures;

private:
    // Called at the BEGIN line, to start the block afresh.
    virtual void start() {}
    // One line of the block; false after reporting a failure.
    virtual bool readCommand(LineReader& in, std::string& line) = 0;
    // Called at the END line: whether the block was complete.
    virtual bool finish() { return true; }

    const char* endOfInputMessage;
};

} // namespace Nexus
} // namespace Zent

#endif
