#ifndef ZENTPY_TABLEROWS_H
#define ZENTPY_TABLEROWS_H

#include "common/RowSource.h"

#include "VornSeq/Sequence.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <memory>
#include <vector>

namespace ZentPy {

// The residues of a Table, rows of one length: the host sequences a reader made, kept as they
// are, or one block of memory, row after row, as numpy sees it. A read keeps the sequences,
// so that the residues are never copied unless numpy asks for them.
class TableRows : public Zent::RowSource {
public:
    using SequencePtr = boost::shared_ptr<Vorn::Sequence>;

    // Room for count rows of length residues, to be filled through rowToFill.
    TableRows(std::size_t count, std::size_t length);
    // The sequences themselves, none longer than length. Only rows of length residues are
    // rows as they stand: shorter ones must be put in a block, which pads them, before any
    // row is looked at.
    TableRows(std::vector<SequencePtr> sequences, std::size_t length);

    std::size_t count() const override { return rowCount; }
    std::size_t length() const override { return columns; }
    const char* row(std::size_t index) const override {
        return block ? block.get() + index * columns : sequences[index]->getData().data();
    }
    char* rowToFill(std::size_t index) { return block.get() + index * columns; }
    // The rows one after another; null while the rows are the sequences.
    const char* data() const { return block.get(); }

    // The same rows in one block. With release, which only the rows' one holder may ask for,
    // each sequence is let go of once copied, so that the residues are held twice only a few
    // rows at a time.
    std::shared_ptr<TableRows> inOneBlock(bool release);

    // The rows at these indices, in this order; sequences are shared, not copied.
    std::shared_ptr<TableRows> selected(const std::vector<std::size_t>& kept) const;

private:
    std::vector<SequencePtr> sequences;
    std::unique_ptr<char[]> block;
    std::size_t rowCount = 0;
    std::size_t columns = 0;
};

} // namespace ZentPy

#endif
