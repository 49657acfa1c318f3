/*
 * Writes the result of one read or save straight to the stream as a single line of JSON, working
 * down from the report to the alignment, its sequences and its phylogeny data. A missing alignment
 * or missing phylogeny data becomes null, so it can be told from an empty one. Names, residues,
 * messages and exception texts pass through jsonString, which keeps the output plain ASCII.
 */
#include "JsonReport.h"

#include <cstdio>

namespace ZentInterop {

namespace {

const char* kindOf(const Vorn::Sequence& sequence) {
    if (sequence.isProtein())
        return "protein";
    if (sequence.isRNA())
        return "rna";
    return sequence.isDNA() ? "dna" : "none";
}

// The comma goes before each item except the first, so three items give [a,b,c] and an empty list
// gives []. The callback must write exactly one JSON value.
template <class List, class Write>
void writeList(std::ostream& out, const List& items, Write write) {
    out << '[';
    bool first = true;
    for (const auto& item : items) {
        if (!first)
            out << ',';
        first = false;
        write(item);
    }
    out << ']';
}

void writePhyData(std::ostream& out, const boost::shared_ptr<Vorn::PhyData>& phy) {
    if (!phy) {
        out << "null";
        return;
    }
    out << "{\"set\":" << (phy->isSet() ? "true" : "false")
        << ",\"tree\":" << jsonString(phy->getTreeString())
        << ",\"newick\":" << jsonString(phy->getNewickTreeString()) << ",\"selected\":";
    writeList(out, phy->getSelSeqInd(), [&](std::int32_t index) { out << index; });
    out << '}';
}

void writeAlignment(std::ostream& out, const boost::shared_ptr<Vorn::Alignment>& alignment) {
    if (!alignment) {
        out << "null";
        return;
    }
    out << "{\"class\":"
        << (alignment->getSequenceClass() == Vorn::ProteinClass ? "\"protein\"" : "\"nucleic\"")
        << ",\"sequences\":";
    // The alignment gives out its sequences by index, while writeList needs something to iterate
    // over, so the pointers are gathered first.
    std::vector<boost::shared_ptr<Vorn::Sequence>> sequences;
    for (unsigned i = 0; i < alignment->getDimension(); ++i)
        sequences.push_back(alignment->getSequence(i));
    writeList(out, sequences, [&](const boost::shared_ptr<Vorn::Sequence>& sequence) {
        out << "{\"name\":" << jsonString(sequence->getName())
            << ",\"residues\":" << jsonString(sequence->getData()) << ",\"kind\":\""
            << kindOf(*sequence) << "\"}";
    });
    out << ",\"phydata\":";
    writePhyData(out, alignment->getPhyData());
    out << '}';
}

} // namespace

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // Where char is signed, byte 0xe9 would be negative without this cast, and %04x would
        // print more than four digits for it.
        unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void writeReport(std::ostream& out, const Outcome& outcome, const cmn::OpContext& context,
                 const Vorn::AlignModel& model) {
    out << "{\"ok\":" << (outcome.ok ? "true" : "false") << ",\"messages\":";
    writeList(out, context.messages(),
              [&](const std::string& message) { out << jsonString(message); });
    // "ok" is what the call returned and "failed" is the flag in the context, so the report shows
    // it when the two disagree. The exception is null unless one was thrown, which keeps a thrown
    // exception with empty text visible.
    out << ",\"failed\":" << (context.hasFailed() ? "true" : "false")
        << ",\"exception\":" << (outcome.threw ? jsonString(outcome.exception) : "null")
        << ",\"alignment\":";
    writeAlignment(out, model.getAlignment());
    out << ",\"sourceFormat\":" << jsonString(model.getSourceFormat())
        << ",\"sourceName\":" << jsonString(model.getSourceName()) << "}\n";
}

} // namespace ZentInterop
