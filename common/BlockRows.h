#ifndef ZENT_COMMON_BLOCKROWS_H
#define ZENT_COMMON_BLOCKROWS_H

#include "common/RowSet.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Zent {

// The rows of an alignment laid out in blocks of one line per sequence, the name first, as
// Clustal and Stockholm files are: the first block names the sequences and fixes their order,
// every later block holds each of them once, and the rows of one block grow by the same number
// of columns. Residues are letters, '*' and '?'; the gaps '-', '.' and '~' are kept as '-',
// the host's gap.
class BlockRows {
public:
    enum class Fault { none, newName, repeatedName, missingName, unevenBlock, refusedResidue };

    // Appends the residues to the named row.
    Fault add(std::string_view name, std::string_view residues);
    // Ends the block that the rows added since the last end make; nothing when there are none.
    Fault endBlock();
    // Called at every block's end with the bytes the file has left: once the second block has
    // ended, makes room in every row for the residues that many bytes hold at the second
    // block's residues per byte, and never more than the bytes themselves.
    void expectBytes(std::int64_t remaining);

    bool empty() const { return rows.names.empty(); }
    // The collected rows; valid once the last block has ended.
    Alnconv::RowSet& collected() { return rows; }

    // What the last fault concerns: the row, and the residue it refused or the number of
    // columns the block gave it against the block's first row.
    const std::string& faultName() const { return faulty; }
    char refused() const { return refusedByte; }
    std::size_t faultColumns() const { return faultWidth; }
    std::size_t blockColumns() const { return blockWidth; }
    const std::string& firstName() const { return rows.names[blockFirst]; }

private:
    Fault fail(Fault fault, std::string_view name);
    // Where the row of name is; rows.names.size() when it has none.
    std::size_t find(std::string_view name);
    bool appendResidues(std::vector<char>& row, std::string_view residues);
    // The residues a row takes from the bytes left at the second block's residues per byte.
    std::size_t residuesPerRow(std::int64_t remaining, std::int64_t secondBytes) const;

    Alnconv::RowSet rows;
    std::unordered_map<std::string, std::size_t> rowOf;
    // The block each row last took residues in, counted from 1.
    std::vector<std::size_t> lastBlock;
    std::size_t block = 1;
    std::size_t inBlock = 0; // rows added to the current block
    std::size_t next = 0;    // the row expected next: files keep the first block's order
    std::size_t blockFirst = 0;
    std::size_t blockWidth = 0;
    std::int64_t leftAfterFirst = -1; // the bytes the file had left when the first block ended
    bool reserved = false;
    std::string faulty;
    char refusedByte = 0;
    std::size_t faultWidth = 0;
};

// The failure message of a fault of rows.
std::string faultMessage(const BlockRows& rows, BlockRows::Fault fault);

// A row line split at its blanks (space and tab): the name, the residues, and what follows
// them without its blanks; false when the line holds fewer than two words.
bool splitRowLine(std::string_view line, std::string_view& name, std::string_view& residues,
                  std::string_view& rest);
// Only blanks.
bool isBlankLine(std::string_view line);
// A line as a failure message quotes it: at most 80 bytes, each byte that is not printable
// ASCII shown as \xHH.
std::string quotedLine(std::string_view line);

} // namespace Zent

#endif
