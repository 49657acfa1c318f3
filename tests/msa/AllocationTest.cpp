// No buffer or table is sized from a count that the file cannot back: while a hostile file
// is read, every single allocation stays small, whatever its header claims.

#include "frame/MMSAModelSource.h"

#include "support/MsaFileWriter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <new>

namespace {

bool watching = false;
std::size_t largest = 0;

} // namespace

void* operator new(std::size_t size) {
    if (watching)
        largest = std::max(largest, size);
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

using ZentTest::MsaFileWriter;

MsaFileWriter small() {
    return MsaFileWriter::alignment({"a", "b"}, {"ACDE", "FGHI"});
}

// The largest single allocation made while the file is read.
std::size_t largestAllocation(const MsaFileWriter& writer, bool& result) {
    ZentTest::TempDir dir;
    const std::string path = writer.write(dir, "hostile.msa");
    Vorn::AlignModel model;
    cmn::OpContext context;
    Zent::MMSAModelSource source;
    largest = 0;
    watching = true;
    result = source.retrieve(path.c_str(), model, &context, nullptr);
    watching = false;
    return largest;
}

TEST(NativeReaderMemory, HeaderCountsNeverSizeAnAllocation) {
    const std::size_t bound = 1 << 20; // the input block and small change
    const struct {
        const char* what;
        MsaFileWriter file;
        bool result;
    } cases[] = {
        {"largest counts", small().setInt(4, INT_MAX).setInt(5, INT_MAX), false},
        {"many one-column rows", small().setInt(4, INT_MAX).setInt(5, 1), false},
        {"one huge row claimed by a cut-short record",
         small().setInt(4, 1).setInt(5, INT_MAX).claim(7, INT_MAX).moveToEnd(7), false},
        {"many rows claimed by a cut-short record",
         small().setInt(4, 1 << 24).setInt(5, 1).claim(7, INT_MAX).moveToEnd(7), false},
        {"no rows of a huge length", small().setInt(4, 0).setInt(5, INT_MAX), true},
        {"huge stride", small().setInt(6, INT_MAX), false},
        {"huge record of an unused tag", small().add(9, INT_MAX, "x"), true},
    };
    for (const auto& c : cases) {
        bool result = !c.result;
        EXPECT_LT(largestAllocation(c.file, result), bound) << c.what;
        EXPECT_EQ(result, c.result) << c.what;
    }
}

} // namespace
