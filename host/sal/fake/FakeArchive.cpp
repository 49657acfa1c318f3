/*
 * Plays scripted records through the archive interface without opening a file, and logs the calls
 * made. The script and the log are shared by all archives, so script() has to run before an
 * archive is opened: the constructor takes its own copy of the records.
 */
#include "ZentSalFake/FakeArchive.h"

#include "ZentSal/SeqArchive.h"

#include <stdexcept>

namespace SalFake {

namespace {

std::vector<Record> scripted;
Calls log;

} // namespace

// An archive still open keeps its old records, but its later calls count in the fresh log.
void script(std::vector<Record> records) {
    scripted = std::move(records);
    log = Calls();
}

const Calls& calls() {
    return log;
}

} // namespace SalFake

namespace Sal {

const char* const SALSource::QUERY = "query";

struct SeqArchive::Records {
    std::vector<SalFake::Record> script;
    std::size_t next = 0;
};

SeqArchive::SeqArchive(const std::string& location, const std::string& source,
                       SALSource::OpenMode mode, const std::string& format)
    : records(new Records{SalFake::scripted}), name("fake:" + location) {
    // Each opening overwrites these arguments, while the counters add up.
    SalFake::log.location = location;
    SalFake::log.source = source;
    SalFake::log.mode = mode;
    SalFake::log.format = format;
    ++SalFake::log.opened;
    endReached = records->script.empty();
}

SeqArchive::~SeqArchive() {
    ++SalFake::log.closed;
}

boost::shared_ptr<Vorn::Sequence> createSequence(ISeqArchive& archive) {
    SeqArchive& base = archive;
    SeqArchive::Records& records = *base.records;
    // Counted first, so calls that throw or return an empty pointer are included.
    ++SalFake::log.created;
    if (records.next >= records.script.size())
        throw ArchiveError("fake archive: no record left");
    const SalFake::Record& record = records.script[records.next++];
    base.endReached = records.next == records.script.size();
    if (record.kind == SalFake::Record::Throws)
        throw std::runtime_error(record.name);
    if (record.kind == SalFake::Record::Nothing)
        return boost::shared_ptr<Vorn::Sequence>();
    boost::shared_ptr<Vorn::Sequence> sequence = Vorn::AASequence::create();
    sequence->setName(record.name);
    sequence->appendData("MKV", 3);
    return sequence;
}

} // namespace Sal
