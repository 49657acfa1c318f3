/*
 * Builds small record files from literal bytes and drives the record layer over them in the order
 * it needs: open, checkHeader, makeFileMap, then readTag or seekTag. A file is the four bytes MMSA
 * followed by records, where a record is a big-endian tag and length of four bytes apiece and then
 * its payload. The map pass turns those headers into offset and length entries, which the later
 * reads depend on. Records keeps file, layer and context together, so a test can compare entries,
 * returned sizes and reported messages after one pass.
 */
#include "msa/RecordFile.h"

#include "support/MsaFileWriter.h"
#include "support/Positions.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Messages = std::vector<std::string>;
using ZentTest::MsaFileWriter;

const char* const readFailed = "IO error while reading from file.";

using Zent::Msa::RecordFile;

// One fixture file opened through a record layer that reports to context.
struct Records {
    // With withContext false the layer gets a null pointer, while the context member still exists,
    // so a test can show that nothing was reported to it.
    explicit Records(const std::string& bytes, bool withContext = true)
        : path(dir.write("records.msa", bytes)), layer(withContext ? &context : nullptr) {
        file.open(path.c_str());
    }
    explicit Records(const MsaFileWriter& writer) : Records(writer.bytes()) {}

    // The order matters: checkHeader leaves the file at byte 4, where the first record header
    // starts, and the && keeps a file with a bad magic from being mapped at all.
    bool map() { return Zent::Msa::checkHeader(file) && layer.makeFileMap(file); }
    // On entry size is the room in the buffer, on return the number of bytes delivered. A negative
    // size gives an empty buffer but is passed on unchanged, so the layer's own handling of it is
    // what gets tested.
    std::string readTag(int tag, std::int32_t& size) {
        std::string buffer(size > 0 ? size : 0, '\0');
        EXPECT_EQ(layer.readTag(file, tag, buffer.data(), size), wantRead) << "tag " << tag;
        return buffer.substr(0, size > 0 ? size : 0);
    }

    // Members are initialised in this order: dir must come before path, whose initialiser writes
    // the file, and context before the layer that points to it. The file, declared after dir, is
    // destroyed before it.
    ZentTest::TempDir dir;
    std::string path;
    cmn::OpContext context;
    RecordFile layer;
    Zent::InputFile file;
    // Result expected from the layer's readTag. Tests of short reads set it to false and can still
    // compare the bytes that did arrive.
    bool wantRead = true;
};

// Offset 0 can stand for an absent tag because the magic and one header put the first possible
// payload at byte 12. Length alone would not do, as an empty record has length 0 too.
bool allAbsent(const RecordFile& records) {
    for (int tag = 0; tag < RecordFile::tagCount; ++tag)
        if (records.entry(tag).offset != 0 || records.entry(tag).length != 0)
            return false;
    return true;
}

TEST(RecordLayer, FromBigEndianReordersTheFileBytes) {
    const unsigned char bytes[4] = {0x12, 0x34, 0x56, 0x78};
    std::int32_t raw;
    // Copying keeps the bytes in file order, so raw holds 0x78563412 on a little-endian host and
    // 0x12345678 on a big-endian one; the result must be the same on both.
    std::memcpy(&raw, bytes, 4);
    EXPECT_EQ(Zent::Msa::fromBigEndian(raw), 0x12345678);
    const unsigned char minusEight[4] = {0xff, 0xff, 0xff, 0xf8};
    std::memcpy(&raw, minusEight, 4);
    EXPECT_EQ(Zent::Msa::fromBigEndian(raw), -8);
}

TEST(RecordLayer, TagHeaderNeedsEightBytes) {
    ZentTest::TempDir dir;
    Zent::InputFile file;
    // The file has 15 bytes: the first header takes 8 and leaves 7, one too few for another. A
    // negative tag is read as it stands, since judging tags is left to the map pass.
    ASSERT_TRUE(file.open(
        dir.write("h", ZentTest::bigEndian(-3) + ZentTest::bigEndian(70000) + "abcdefg").c_str()));
    Zent::Msa::TagHeader header;
    ASSERT_TRUE(header.read(file));
    EXPECT_EQ(header.tag, -3);
    EXPECT_EQ(header.length, 70000);
    EXPECT_FALSE(header.read(file)); // 7 bytes left
}

TEST(RecordLayer, CheckHeaderWantsTheExactMagic) {
    const struct {
        std::string bytes;
        bool good;
    } cases[] = {
        {"MMSA", true},     {"MMSA\0\0\0\0", true},
        {"MMSAMMSA", true}, {"", false},
        {"MMS", false},     {"mmsa", false},
        {"MMSa", false},    {"XMSA", false},
        {"MMSB", false},    {std::string("MM\0A", 4), false},
    };
    for (const auto& c : cases) {
        Records records(c.bytes);
        EXPECT_EQ(Zent::Msa::checkHeader(records.file), c.good) << '"' << c.bytes << '"';
        if (c.good) {
            // Just the magic is consumed, even when more bytes follow as in MMSAMMSA; makeFileMap
            // relies on starting here.
            EXPECT_EQ(records.file.tell(), 4);
        }
    }
}

TEST(RecordLayer, MagicAloneMapsNothing) {
    Records records("MMSA");
    EXPECT_TRUE(records.map());
    EXPECT_TRUE(allAbsent(records.layer));
    for (int tag = 0; tag < RecordFile::tagCount; ++tag)
        EXPECT_FALSE(records.layer.hasTag(tag));
    EXPECT_TRUE(records.context.messages().empty());
}

TEST(RecordLayer, MapsEachTagToItsPayload) {
    // The tags are out of order on purpose, as entries go by tag and not by position. 11 is the
    // highest tag with an entry; 12 is already outside the map.
    Records records(MsaFileWriter().add(5, "abcd").add(0, "xyz").add(11, "0123456789"));
    ASSERT_TRUE(records.map());
    EXPECT_EQ(records.layer.entry(5).offset, 12);
    EXPECT_EQ(records.layer.entry(5).length, 4);
    // 12 is the magic plus the first header, 4 the payload of tag 5 and 8 the next header, which
    // gives 24. Tag 11 follows at 24 + 3 + 8 = 35.
    EXPECT_EQ(records.layer.entry(0).offset, 12 + 4 + 8);
    EXPECT_EQ(records.layer.entry(0).length, 3);
    EXPECT_EQ(records.layer.entry(11).offset, 12 + 4 + 8 + 3 + 8);
    EXPECT_TRUE(records.layer.hasTag(0));
    EXPECT_FALSE(records.layer.hasTag(1));
    std::int32_t size = 64;
    EXPECT_EQ(records.readTag(11, size), "0123456789");
}

TEST(RecordLayer, LaterRecordOfATagReplacesTheEarlier) {
    Records records(MsaFileWriter().add(3, "first").add(3, "second!"));
    ASSERT_TRUE(records.map());
    EXPECT_EQ(records.layer.entry(3).length, 7);
    std::int32_t size = 64;
    EXPECT_EQ(records.readTag(3, size), "second!");
}

// A tag outside 0 to 11 gets no entry, but its length must still be used to skip the payload, or
// the pass would take payload bytes for the next header. The four strangers fill 48 bytes, so tag
// 2 has its payload at 60.
TEST(RecordLayer, TagsOutsideTheMapAreSteppedOver) {
    Records records(MsaFileWriter()
                        .add(12, "aaaa")
                        .add(4096, "bbbb")
                        .add(INT_MIN, "cccc")
                        .add(-1, "dddd")
                        .add(2, "ok"));
    ASSERT_TRUE(records.map());
    for (int tag = 0; tag < RecordFile::tagCount; ++tag)
        if (tag != 2) {
            EXPECT_EQ(records.layer.entry(tag).offset, 0) << "tag " << tag;
        }
    std::int32_t size = 2;
    EXPECT_EQ(records.readTag(2, size), "ok");
}

// An empty record has a real offset but length 0, and hasTag answers by the length. Reading it
// succeeds with size 0, just like reading an absent tag.
TEST(RecordLayer, EmptyRecordIsMappedButHasNoTag) {
    Records records(MsaFileWriter().add(4, "").add(6, "x"));
    ASSERT_TRUE(records.map());
    EXPECT_EQ(records.layer.entry(4).offset, 12);
    EXPECT_EQ(records.layer.entry(4).length, 0);
    EXPECT_FALSE(records.layer.hasTag(4));
    std::int32_t size = 4;
    EXPECT_EQ(records.readTag(4, size), "");
    EXPECT_EQ(size, 0);
    EXPECT_TRUE(records.context.messages().empty());
}

// One to seven bytes cannot hold a header, so they count as the end of the file and not as an
// error.
TEST(RecordLayer, ShortTailEndsThePassNormally) {
    for (std::size_t tail = 1; tail <= 7; ++tail) {
        MsaFileWriter writer;
        writer.add(1, "abcd").tail(std::string(tail, '\x7f'));
        Records records(writer);
        EXPECT_TRUE(records.map()) << tail << " bytes";
        EXPECT_EQ(records.layer.entry(1).length, 4);
        EXPECT_TRUE(records.context.messages().empty());
    }
}

TEST(RecordLayer, CutShortLastRecordMapsAndReadsWhatIsThere) {
    // The record states 100 bytes but holds 10. Its payload starts at 4 + 8 + 4 + 8 = 24 and the
    // file ends at 34. The map keeps the stated length, so the shortage first shows when the
    // payload is read.
    Records records(MsaFileWriter().add(1, "abcd").add(9, 100, "0123456789"));
    ASSERT_TRUE(records.map());
    EXPECT_EQ(records.layer.entry(9).length, 100);
    EXPECT_TRUE(records.layer.hasTag(9));
    records.wantRead = false;
    std::int32_t size = 100;
    EXPECT_EQ(records.readTag(9, size), "0123456789");
    EXPECT_EQ(size, 10);
    // Where the read stopped: the end of the file.
    EXPECT_EQ(records.context.messages(), ZentTest::atByte(34, {readFailed}));
    EXPECT_EQ(records.context.failCalls(), 2);
}

TEST(RecordLayer, ReadTagTakesTheSmallerOfRecordAndBuffer) {
    Records records(MsaFileWriter().add(8, "ABCDEFGHIJKL"));
    ASSERT_TRUE(records.map());
    std::int32_t size = 4;
    EXPECT_EQ(records.readTag(8, size), "ABCD");
    EXPECT_EQ(size, 4);
    size = 64;
    // The second read starts again at A and not at E, because readTag goes back to the mapped
    // offset. size is set anew before the call, since the previous one overwrote it.
    EXPECT_EQ(records.readTag(8, size), "ABCDEFGHIJKL");
    EXPECT_EQ(size, 12);
    size = -5; // never a read with a negative count
    EXPECT_EQ(records.readTag(8, size), "");
    EXPECT_EQ(size, 0);
    EXPECT_TRUE(records.context.messages().empty());
}

TEST(RecordLayer, AbsentTagReadsAsNothingButCannotBeSought) {
    Records records(MsaFileWriter().add(1, "abcd"));
    ASSERT_TRUE(records.map());
    std::int32_t size = 4;
    EXPECT_EQ(records.readTag(3, size), "");
    EXPECT_EQ(size, 0);
    EXPECT_TRUE(records.context.messages().empty());
    EXPECT_FALSE(records.layer.seekTag(records.file, 3));
    // Byte 16 is the end of the file, 4 + 8 + 4, where the map pass left it.
    EXPECT_EQ(records.context.messages(), ZentTest::atByte(16, {"IO error (missing tag)"}));
    EXPECT_TRUE(records.context.hasFailed());
    // A reported failure does not block later seeks. The seek lands on the payload at 12, past the
    // header at 4.
    EXPECT_TRUE(records.layer.seekTag(records.file, 1));
    EXPECT_EQ(records.file.tell(), 12);
}

TEST(RecordLayer, NegativeLengthNeverMovesThePassBackwards) {
    // The bad header occupies bytes 16 to 23. Adding -8 to 24 would lead back to that same header
    // and loop forever; INT_MIN would point before the file. Tags 3 and 12 cover a mapped and a
    // skipped record, since both are stepped over by their length.
    for (std::int32_t length : {-8, -1, INT_MIN}) {
        for (std::int32_t tag : {3, 12}) {
            MsaFileWriter writer;
            writer.add(1, "abcd").add(tag, length, "").add(5, "wxyz");
            Records records(writer);
            EXPECT_FALSE(records.map()) << "length " << length;
            // The pass stops right after the header of the negative length.
            EXPECT_EQ(records.context.messages(), ZentTest::atByte(24, {readFailed}));
            EXPECT_EQ(records.layer.entry(1).length, 4);
        }
    }
}

// The return values and the delivered bytes are the same as with a context; just the reports are
// missing.
TEST(RecordLayer, WithoutContextFailuresAreSilent) {
    MsaFileWriter writer;
    writer.add(1, "abcd").add(9, 100, "0123456789");
    Records records(writer.bytes(), false);
    ASSERT_TRUE(records.map());
    EXPECT_FALSE(records.layer.seekTag(records.file, 3));
    records.wantRead = false;
    std::int32_t size = 100;
    EXPECT_EQ(records.readTag(9, size), "0123456789");
    EXPECT_TRUE(records.context.messages().empty());
    EXPECT_EQ(records.context.failCalls(), 0);

    Records backwards(MsaFileWriter().add(1, -8, "").bytes(), false);
    EXPECT_FALSE(backwards.map());
    EXPECT_EQ(backwards.context.failCalls(), 0);
}

std::string header(std::int32_t tag, std::int32_t length) {
    return ZentTest::bigEndian(tag) + ZentTest::bigEndian(length);
}

TEST(RecordLayer, OffsetsBeyondFourGigabytes) {
    ZentTest::TempDir dir;
    const std::string path = dir.write("far.msa", "MMSA");
    // Two lengths of INT_MAX push the last payload to 28 + 2 * 2147483647 = 4294967322, which cut
    // to 32 bits would be 26. The 64-bit type keeps 2 * hole from overflowing int.
    const std::int64_t hole = INT_MAX;
    ASSERT_TRUE(ZentTest::writeAt(path, 4, header(9, INT_MAX)));
    ASSERT_TRUE(ZentTest::writeAt(path, 12 + hole, header(10, INT_MAX)));
    ASSERT_TRUE(ZentTest::writeAt(path, 20 + 2 * hole, header(3, 4) + "far!"));
    cmn::OpContext context;
    RecordFile layer(&context);
    Zent::InputFile file;
    ASSERT_TRUE(file.open(path.c_str()));
    ASSERT_TRUE(Zent::Msa::checkHeader(file) && layer.makeFileMap(file));
    EXPECT_EQ(layer.entry(3).offset, 28 + 2 * hole);
    char payload[4];
    std::int32_t size = 4;
    ASSERT_TRUE(layer.readTag(file, 3, payload, size));
    EXPECT_EQ(std::string(payload, 4), "far!");
    EXPECT_TRUE(context.messages().empty());
}

} // namespace
