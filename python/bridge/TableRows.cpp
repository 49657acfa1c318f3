#include "python/bridge/TableRows.h"

#include <algorithm>
#include <cstring>
#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace ZentPy {

namespace {

// Freed rows go back to the allocator's free lists, not to the system: handing their pages
// back every so often keeps the peak near one copy of the residues instead of two.
class PageReturner {
public:
    void freed(std::size_t bytes) {
        sinceTrim += bytes;
        if (sinceTrim < trimEvery)
            return;
        sinceTrim = 0;
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    }

private:
    static constexpr std::size_t trimEvery = std::size_t(32) << 20;
    std::size_t sinceTrim = 0;
};

} // namespace

TableRows::TableRows(std::size_t count, std::size_t length)
    // Left uninitialised: the pages are touched only as the rows are written.
    : block(new char[std::max<std::size_t>(count * length, 1)]), rowCount(count), columns(length) {}

TableRows::TableRows(std::vector<SequencePtr> sequences, std::size_t length)
    : sequences(std::move(sequences)), rowCount(this->sequences.size()), columns(length) {}

std::shared_ptr<TableRows> TableRows::inOneBlock(bool release) {
    auto rows = std::make_shared<TableRows>(rowCount, columns);
    PageReturner pages;
    for (std::size_t i = 0; i < rowCount; ++i) {
        if (block) {
            std::memcpy(rows->rowToFill(i), row(i), columns);
            continue;
        }
        const std::string& data = sequences[i]->getData();
        char* filled = rows->rowToFill(i);
        std::memcpy(filled, data.data(), data.size());
        // A shorter row is padded as the host's alignment pads it for the writers.
        std::memset(filled + data.size(), '-', columns - data.size());
        if (!release)
            continue;
        const std::size_t bytes = data.size();
        sequences[i].reset();
        pages.freed(bytes);
    }
    return rows;
}

std::shared_ptr<TableRows> TableRows::selected(const std::vector<std::size_t>& kept) const {
    if (!block) {
        std::vector<SequencePtr> shared;
        for (std::size_t index : kept)
            shared.push_back(sequences[index]);
        return std::make_shared<TableRows>(std::move(shared), columns);
    }
    auto rows = std::make_shared<TableRows>(kept.size(), columns);
    for (std::size_t i = 0; i < kept.size(); ++i)
        std::memcpy(rows->rowToFill(i), row(kept[i]), columns);
    return rows;
}

} // namespace ZentPy
