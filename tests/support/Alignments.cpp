/*
 * Turns plain names and residues into host sequences, alignments and models, and reads them back
 * into the same plain form. Building goes from modelOf through makeAlignment to makeSequence, one
 * sequence at a time in list order; reading goes from contentOf to sequencesOf, so a test can
 * compare both ends with ==.
 */
#include "support/Alignments.h"

#include <ostream>

namespace ZentTest {

const char* kindName(Kind kind) {
    return kind == Kind::Protein ? "protein" : kind == Kind::DNA ? "DNA" : "RNA";
}

Kind kindOf(const Vorn::Sequence& sequence) {
    if (sequence.isProtein())
        return Kind::Protein;
    // DNA is the fallback: a sequence that sets none of the three flags also counts as DNA.
    return sequence.isRNA() ? Kind::RNA : Kind::DNA;
}

void PrintTo(const Seq& seq, std::ostream* out) {
    *out << "{\"" << seq.name << "\", \"" << seq.residues << "\"}";
}

boost::shared_ptr<Vorn::Sequence> makeSequence(Kind kind, const Seq& seq) {
    boost::shared_ptr<Vorn::Sequence> sequence;
    if (kind == Kind::Protein) {
        sequence = Vorn::AASequence::create();
    } else {
        auto nucleic = Vorn::NASequence::create(boost::shared_ptr<Vorn::TraceData>());
        nucleic->setRNA(kind == Kind::RNA, true);
        sequence = nucleic;
    }
    sequence->setName(seq.name);
    // The size is passed along with the pointer, so the residues need no terminating zero.
    sequence->appendData(seq.residues.data(), static_cast<unsigned>(seq.residues.size()));
    return sequence;
}

boost::shared_ptr<Vorn::Alignment> makeAlignment(Kind kind, const Seqs& seqs) {
    auto alignment = Vorn::Alignment::create(
        kind == Kind::Protein ? Vorn::ProteinClass : Vorn::NucleicAcidClass, 0);
    for (const Seq& seq : seqs)
        alignment->appendSequence(makeSequence(kind, seq), true);
    return alignment;
}

Vorn::AlignModel modelOf(const Seqs& seqs, Kind kind) {
    Vorn::AlignModel model("unused");
    model.setAlignment(makeAlignment(kind, seqs));
    return model;
}

Seqs sequencesOf(const Vorn::Alignment& alignment) {
    Seqs seqs;
    for (unsigned i = 0; i < alignment.getDimension(); ++i) {
        auto sequence = alignment.getSequence(i);
        seqs.push_back({sequence->getName(), sequence->getData()});
    }
    return seqs;
}

Seqs contentOf(const Vorn::AlignModel& model) {
    auto alignment = model.getAlignment();
    // A model without an alignment and one with an empty alignment both give an empty list.
    return alignment ? sequencesOf(*alignment) : Seqs{};
}

} // namespace ZentTest
