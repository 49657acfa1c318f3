#ifndef ZENT_COMMON_ROWSOURCE_H
#define ZENT_COMMON_ROWSOURCE_H

#include "common/HostObjects.h"

#include <cstddef>

namespace Zent {

// The rows a writer writes, one per sequence of the alignment it writes, all of one length:
// the host's aligned rows, or rows a caller holds itself, which then need no copy into host
// sequences first.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual std::size_t count() const = 0;
    virtual std::size_t length() const = 0;
    virtual const char* row(std::size_t index) const = 0;
};

// The rows the host's alignment gave, as they are.
class AlignedRows : public RowSource {
public:
    explicit AlignedRows(const Rows& rows) : rows(rows) {}
    std::size_t count() const override { return rows.size(); }
    std::size_t length() const override { return rows.empty() ? 0 : rows.front().size(); }
    const char* row(std::size_t index) const override { return rows[index].data(); }

private:
    const Rows& rows;
};

} // namespace Zent

#endif
