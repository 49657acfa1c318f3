/*
 * Carries a test document through NexusModelSource::retrieve and gathers the result, the messages
 * and the alignment in one Reading, which expectReadingOf then compares with a case. The other
 * functions build inputs and expected values: documents, message chains and alignments.
 */
#include "NexusTestSupport.h"

#include "frame/NexusModelSource.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace NexusTest {

// Gives an empty list when there is no alignment, so a failed read can be compared without a null
// check first.
Seqs Reading::sequences() const {
    return alignment ? sequencesOf(*alignment) : Seqs();
}

Messages Reading::failedWith(Messages chain) const {
    chain.push_back("Failed to read data for URL: " + path);
    return chain;
}

Reading readPath(const std::string& path) {
    Reading reading;
    reading.path = path;
    // Model and context are new for each read, so no alignment or message carries over from an
    // earlier one.
    Vorn::AlignModel model;
    cmn::OpContext context;
    Zent::NexusModelSource source;
    reading.ok = source.retrieve(path.c_str(), model, &context, nullptr);
    reading.messages = context.messages();
    reading.alignment = model.getAlignment();
    return reading;
}

Reading readText(const std::string& text) {
    // Must outlive the read, hence a local here and not a temporary inside the call.
    ZentTest::TempDir dir;
    return readPath(dir.write("in.nex", text));
}

void expectReadingOf(const DocumentCase& c) {
    Reading reading = readText(c.text);
    // An empty chain means that success is expected.
    if (c.chain.empty()) {
        EXPECT_TRUE(reading.ok);
        EXPECT_EQ(reading.messages, Messages{});
        EXPECT_EQ(reading.sequences(), c.sequences);
    } else {
        EXPECT_FALSE(reading.ok);
        EXPECT_EQ(reading.messages, reading.failedWith(c.chain));
        EXPECT_FALSE(reading.alignment);
    }
}

Messages matrixChain(Messages inner) {
    inner.push_back("Failed to parse MATRIX");
    inner.push_back("Failed to read DATA/CHARACTERS block");
    return inner;
}

std::string dataDocument(const std::string& dimensions, const std::string& format,
                         const std::string& matrixBody) {
    // The matrix body brings its own final line break; the other two parts get theirs here.
    return "#NEXUS\nBEGIN DATA;\n" + dimensions + "\n" + format + "\nMATRIX\n" + matrixBody +
           "END;\n";
}

std::string withLineEnds(const std::string& text, const std::string& lineEnd) {
    std::string result;
    for (char c : text) {
        if (c == '\n')
            result += lineEnd;
        else
            result += c;
    }
    return result;
}

boost::shared_ptr<Vorn::Alignment> makeAlignment(Vorn::SequenceClass sequenceClass,
                                                 const Seqs& sequences, bool rna) {
    using ZentTest::Kind;
    // The rna flag counts for nucleic acid alone and is ignored for other classes.
    const Kind kind = sequenceClass != Vorn::NucleicAcidClass ? Kind::Protein
                      : rna                                   ? Kind::RNA
                                                              : Kind::DNA;
    return ZentTest::makeAlignment(kind, sequences);
}

} // namespace NexusTest
