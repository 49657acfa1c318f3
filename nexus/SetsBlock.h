#ifndef ZENT_NEXUS_SETSBLOCK_H
#define ZENT_NEXUS_SETSBLOCK_H

#include "common/CharacterSets.h"
#include "nexus/BlockReader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Zent::Nexus {

// The CHARSET and CHARPARTITION commands of SETS and ASSUMPTIONS blocks and the CHARSET
// commands of MRBAYES blocks; other commands of these blocks are passed over. A command may
// span lines or share one with others. Commands are kept as text with their line until the
// document has been read, since a SETS block may come before the DATA block that gives
// NCHAR. Nothing in these blocks fails the document: its Failures only stop a block at the
// end of the input.
class SetsBlockReader : public BlockReader {
public:
    explicit SetsBlockReader(Failures& quiet);

    // Whether this reader reads blocks of the name (upper-cased); it then reads that kind's
    // commands.
    bool reads(const std::string& name);

    // Reads the block; the commands complete by then are kept when the input ends inside
    // it, and a set command left unfinished is a warning.
    void readSets(Lines& in);

    // The commands against the document's NCHAR, in the document's order: each one that
    // cannot be kept is dropped with a warning naming its line and why.
    CharacterSets resolve(std::uint32_t nchar) const;

    void clear();

private:
    struct Command {
        std::string text; // from the keyword to before the ';'
        std::size_t line;
    };

    void start() override;
    bool readCommand(Lines& in, std::string& line) override;
    bool endsHere(const std::string& line) const override;

    void takeCommands(std::size_t line);
    void keepCommand(std::string_view text);
    // The command text is one of the set commands this block's kind holds.
    bool holdsSets(std::string_view text) const;

    std::vector<Command> commands;
    std::vector<std::string> notes;
    // The text of a command not ended yet, how far it was searched for its ';', whether the
    // search is inside quotes, and the line the command began on.
    std::string pending;
    std::size_t searched = 0;
    bool quoted = false;
    std::size_t pendingLine = 0;
    std::string blockName;
    bool partitionsToo = true;
};

} // namespace Zent::Nexus

#endif
