#include "NexusTestSupport.h"

#include "frame/NexusModelSource.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace NexusTest {

Seqs sequencesOf(const Vorn::Alignment& alignment) {
    Seqs seqs;
    for (unsigned i = 0; i < alignment.getDimension(); ++i) {
        boost::shared_ptr<Vorn::Sequence> sequence = alignment.getSequence(i);
        seqs.push_back(Seq{sequence->getName(), sequence->getData()});
    }
    return seqs;
}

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
    Vorn::AlignModel model;
    cmn::OpContext context;
    Zent::NexusModelSource source;
    reading.ok = source.retrieve(path.c_str(), model, &context, nullptr);
    reading.messages = context.messages();
    reading.alignment = model.getAlignment();
    return reading;
}

Reading readText(const std::string& text) {
    ZentTest::TempDir dir;
    return readPath(dir.write("in.nex", text));
}

void expectReadingOf(const DocumentCase& c) {
    Reading reading = readText(c.text);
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
    auto alignment = Vorn::Alignment::create(sequenceClass, 0);
    for (const Seq& seq : sequences) {
        boost::shared_ptr<Vorn::Sequence> sequence;
        if (sequenceClass == Vorn::NucleicAcidClass) {
            auto nucleic = Vorn::NASequence::create(boost::shared_ptr<Vorn::TraceData>());
            nucleic->setRNA(rna, true);
            sequence = nucleic;
        } else {
            sequence = Vorn::AASequence::create();
        }
        sequence->setName(seq.name);
        sequence->appendData(seq.residues.data(), static_cast<unsigned>(seq.residues.size()));
        alignment->appendSequence(sequence, true);
    }
    return alignment;
}

} // namespace NexusTest
