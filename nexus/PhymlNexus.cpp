/*
 * Writes host rows as one NEXUS DATA block and refuses to read any: parse sets its problem text
 * and returns false, leaving the rows and the line number untouched.
 */
#include "nexus/PhymlNexus.h"

#include "common/WrittenNames.h"

#include "io/OutputFile.h"

namespace Alnconv {

namespace {

const char* dataTypeOf(const Vorn::Sequence& sequence) {
    if (sequence.isDNA())
        return "DNA";
    return sequence.isRNA() ? "RNA" : "PROTEIN";
}

} // namespace

PhymlNexusSource::PhymlNexusSource()
    : TextSource({"PhymlNexusSource", "NEX", "NEXUS as PhyML reads it", "NEXUS", {"nex"}}) {}

bool PhymlNexusSource::parse(std::string_view, RowSet&, std::string& problem, std::size_t&) const {
    problem = "PhyML's NEXUS layout is only written";
    return false;
}

// The type of the first sequence is declared for the whole matrix, so rows must hold at least one
// sequence.
void PhymlNexusSource::format(const HostRows& rows, Zent::OutputFile& out) const {
    out.write("#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=" + std::to_string(rows.sequences.size()) +
              " NCHAR=" + std::to_string(rows.length) +
              ";\nFORMAT DATATYPE=" + dataTypeOf(*rows.sequences.front()) + ";\nMATRIX\n");
    for (const Vorn::Sequence* sequence : rows.sequences) {
        out.write(Zent::nexusWrittenName(sequence->getName()));
        out.put(' ');
        writePadded(out, sequence->getData(), 0, rows.length);
        out.put('\n');
    }
    out.write(std::string(";\nEND;\n"));
}

} // namespace Alnconv
