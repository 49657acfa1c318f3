#include "msf/MSFReader.h"

#include "ZentSal/SeqArchive.h"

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

void MSFReader::readInto(Vorn::Model& model) {
    Sal::ISeqArchive archive(path, Sal::SALSource::QUERY, "");
    try {
        while (!archive.atEnd()) {
            boost::shared_ptr<Vorn::Sequence> sequence = Sal::createSequence(archive);
            // A name that does not match moves straight on to the next record.
            while (sequence && !glob.match(sequence->getName()))
                sequence = Sal::createSequence(archive);
            if (!sequence)
                continue;
            model.addSequence(sequence);
            model.setSourceFormat("SAL");
            model.setSourceName(archive.archiveName());
        }
    } catch (...) {
        // The archive may throw when asked past its last record: that is the end of reading.
        if (!archive.atEnd())
            throw;
    }
}

} // namespace Zent::Msf
