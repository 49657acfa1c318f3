#ifndef ZENT_TESTS_NEXUS_NEXUSTESTSUPPORT_H
#define ZENT_TESTS_NEXUS_NEXUSTESTSUPPORT_H

#include "VornModel/Model.h"

#include "support/Alignments.h"
#include "support/Positions.h"

#include <boost/shared_ptr.hpp>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace NexusTest {

using Messages = std::vector<std::string>;
using ZentTest::atLine;

using ZentTest::Seq;
using ZentTest::Seqs;
using ZentTest::sequencesOf;

// The outcome of one read through NexusModelSource::retrieve.
struct Reading {
    std::string path;
    bool ok = false;
    Messages messages;
    boost::shared_ptr<Vorn::Alignment> alignment;

    Seqs sequences() const;
    // What a failed read sends: the chain given, then the visit's own message for the path.
    Messages failedWith(Messages chain) const;
};

// A document and what reading it gives: the sequences, or the chain of messages up to the
// document's own (the visit's message for the path follows).
struct DocumentCase {
    const char* title;
    std::string text;
    Seqs sequences;
    Messages chain;
};

inline void PrintTo(const DocumentCase& c, std::ostream* out) {
    *out << c.title;
}

// Reads the case's document and checks the outcome; a failed read leaves no alignment.
void expectReadingOf(const DocumentCase& c);

// The chain of a failed MATRIX: its own messages, then those of the MATRIX command and of
// the DATA block.
Messages matrixChain(Messages inner);

// Writes text to a fresh file and reads it.
Reading readText(const std::string& text);
Reading readPath(const std::string& path);

// The document #NEXUS, a DATA block with the given command lines, the matrix body (its lines
// up to and including the ';') and END.
std::string dataDocument(const std::string& dimensions, const std::string& format,
                         const std::string& matrixBody);

// Replaces every "\n" of text by lineEnd.
std::string withLineEnds(const std::string& text, const std::string& lineEnd);

// A host alignment of the given class holding the sequences (RNA marks nucleic ones as RNA).
boost::shared_ptr<Vorn::Alignment> makeAlignment(Vorn::SequenceClass sequenceClass,
                                                 const Seqs& sequences, bool rna = false);

} // namespace NexusTest

#endif
