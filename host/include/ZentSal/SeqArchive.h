#ifndef ZENT_SAL_SEQARCHIVE_H
#define ZENT_SAL_SEQARCHIVE_H

#include "VornSeq/Sequence.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <stdexcept>
#include <string>

// The sequence-archive library: opens a file of sequences (MSF) as an archive of records and
// turns each record into a host sequence.
#define SAL_API __attribute__((visibility("default")))

namespace Sal {

// Where an archive's records come from and how it is opened.
class SAL_API SALSource {
public:
    // A file named by the user, read as it stands.
    static const char* const QUERY;

    enum OpenMode { READ = 0 };
};

// Everything the archive rejects: a file it cannot open or read, a file that is not MSF (a
// NUL byte ahead of the "//" line among them), a line of a pipe or device longer than
// 256 MiB, a check value or length that disagrees with the header, a call past the last
// record. The message names the file and, where there is one, the sequence or the line.
class SAL_API ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ISeqArchive;

// Hands out the next record as a host sequence: amino acids or nucleic acids as the file
// says, nucleic acids flagged RNA when they hold U and no T. Throws ArchiveError when no
// record remains.
SAL_API boost::shared_ptr<Vorn::Sequence> createSequence(ISeqArchive& archive);

class SAL_API SeqArchive {
public:
    SeqArchive(const SeqArchive&) = delete;
    SeqArchive& operator=(const SeqArchive&) = delete;
    virtual ~SeqArchive();

    // True once every record has been handed out.
    bool atEnd() const { return endReached; }
    // The file's name, without its directories.
    const std::string& archiveName() const { return name; }

protected:
    // Opens, parses and checks the whole archive; throws ArchiveError on any fault. A
    // sequence whose own "Len:" states it shorter than the alignment's "MSF:" gets gaps after
    // its residues up to that length, where another sequence fills it. The format text may be
    // empty (found from the file) or "MSF".
    SeqArchive(const std::string& location, const std::string& source, SALSource::OpenMode mode,
               const std::string& format);

private:
    friend boost::shared_ptr<Vorn::Sequence> createSequence(ISeqArchive& archive);

    struct Records;
    std::unique_ptr<Records> records;
    std::string name;
    bool endReached = false;
};

// An archive opened for reading.
class SAL_API ISeqArchive : public SeqArchive {
public:
    ISeqArchive(const std::string& location, const std::string& source, const std::string& format)
        : SeqArchive(location, source, SALSource::READ, format) {}
};

} // namespace Sal

#endif
