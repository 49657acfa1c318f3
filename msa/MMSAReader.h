#ifndef ZENT_MSA_MMSAREADER_H
#define ZENT_MSA_MMSAREADER_H

#include "io/InputFile.h"
#include "msa/RecordFile.h"

#include "common/FileVisitor.h"

#include "VornModel/Model.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Zent {
namespace Msa {

// Reads a native tagged alignment file into an AlignModel. The model receives the new
// alignment only once the whole file was read, so a failed read leaves it as it was.
class MMSAReader : public FileVisitor<Vorn::AlignModel> {
public:
    MMSAReader(const char* path, cmn::OpContext* context);
    ~MMSAReader() override;

    void visit(Vorn::AlignModel& model) override;

    // The record map of the file last visited.
    const RecordFile& records() const { return recordFile; }

private:
    struct Fields;

    bool report(const InputFile& file, const std::string& message) {
        return recordFile.report(file, message);
    }
    // Reads the fields of an open, mapped file and installs the alignment.
    bool readAlignment(InputFile& file, Vorn::AlignModel& model);
    bool readFields(InputFile& file, Fields& fields);
    bool readScalar(InputFile& file, int tag, const char* message, std::int32_t& value);
    bool residuesPresent(const Fields& fields) const;
    bool affordable(const Fields& fields) const;
    bool readNames(InputFile& file, const Fields& fields, std::vector<std::string>& names);
    bool readRows(InputFile& file, const Fields& fields, const std::vector<std::string>& names,
                  Vorn::Alignment& alignment);

    RecordFile recordFile;
};

} // namespace Msa
} // namespace Zent

#endif
