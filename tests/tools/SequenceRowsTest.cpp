// The rows the converter hands a writer straight from the host's sequences: the sequences'
// own residues where every one holds the alignment's whole length, none where the host would
// pad a shorter one with gaps or has no sequence to give.

#include "tools/SequenceRows.h"

#include "support/Alignments.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ZentTest::Kind;
using ZentTest::makeAlignment;
using ZentTest::Seqs;

TEST(SequenceRows, EvenSequencesGiveTheirOwnResidues) {
    auto alignment = makeAlignment(Kind::DNA, {{"a", "ACGT-"}, {"b", "AC?TT"}, {"c", "acgtn"}});
    const Alnconv::SequenceRows rows(*alignment);
    ASSERT_EQ(rows.count(), 3u);
    EXPECT_EQ(rows.length(), 5u);
    for (unsigned i = 0; i < 3; ++i) {
        const std::string& held = alignment->getSequence(i)->getData();
        EXPECT_EQ(rows.row(i), held.data()) << "row " << i << " is a copy";
        EXPECT_EQ(std::string(rows.row(i), rows.length()), held);
    }
}

TEST(SequenceRows, NoneWhereTheHostWouldPadOrHasNoSequence) {
    struct Case {
        const char* label;
        Seqs seqs;
        bool missing; // a sequence pointer left empty after them
    };
    const Case cases[] = {
        {"ShorterFirst", {{"a", "AC"}, {"b", "ACGT"}}, false},
        {"ShorterLast", {{"a", "ACGT"}, {"b", "ACG"}}, false},
        {"EmptyAmongFull", {{"a", "ACGT"}, {"b", ""}, {"c", "ACGT"}}, false},
        {"MissingSequence", {{"a", "ACGT"}}, true},
    };
    for (const Case& c : cases) {
        auto alignment = makeAlignment(Kind::DNA, c.seqs);
        if (c.missing)
            alignment->appendSequence(boost::shared_ptr<Vorn::Sequence>(), true);
        EXPECT_EQ(Alnconv::SequenceRows(*alignment).count(), 0u) << c.label;
    }
}

} // namespace
