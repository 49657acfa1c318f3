#include "msf/MSFReader.h"

#include "ZentSal/SeqArchive.h"

#include <vector>

namespace Zent::Msf {

MSFReader::MSFReader(const char* path, cmn::OpContext* context, const char* pattern)
    : FileVisitor(path, context), glob(pattern ? pattern : "*") {}

MSFReader::~MSFReader() = default;

void MSFReader::visit(Vorn::AlignModel& model) {
    readInto(model);
}

void MSFReader::visit(Vorn::SeqModel& model) {
    readInto(model);
}

// The sequences reach the model only once the archive has handed out its last record, so a
// failing archive leaves the model as it was.
void MSFReader::readInto(Vorn::Model& model) {
    Sal::ISeqArchive archive(path, Sal::SALSource::QUERY, "");
    std::vector<boost::shared_ptr<Vorn::Sequence>> kept;
    try {
        while (!archive.atEnd()) {
            boost::shared_ptr<Vorn::Sequence> sequence = Sal::createSequence(archive);
            // A name that does not match moves straight on to the next record.
            while (sequence && !glob.match(sequence->getName()))
                sequence = Sal::createSequence(archive);
            if (sequence)
                kept.push_back(sequence);
        }
    } catch (...) {
        // The archive may throw when asked past its last record: that is the end of reading.
        if (!archive.atEnd())
            throw;
    }
    for (const boost::shared_ptr<Vorn::Sequence>& sequence : kept) {
        model.addSequence(sequence);
        model.setSourceFormat("SAL");
        model.setSourceName(archive.archiveName());
    }
}

} // namespace Zent::Msf
