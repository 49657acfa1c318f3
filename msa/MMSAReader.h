#ifndef ZENT_MSA_MMSAREADER_H
#define ZENT_MSA_MMSAREADER_H

#include "io/InputFile.h"
#include "msa/RecordFile.h"

#include "common/FileVisitor.h"

#include "VornModel/Model.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Zent {

// Reads a native tagged alignment file into an AlignModel. The model receives the new
// alignment only once the whole file was read, so a failed read leaves it as it was.
class MMSAReader : public FileVisitor<Vorn::AlignModel> {
public:
    static constexpr int tagCount = 12;

    MMSAReader(const char* path, cmn::OpContext* context);
    ~MMSAReader() override;

    void visit(Vorn::AlignModel& model) override;
    bool readAlignment(InputFile& file, Vorn::AlignModel& model);

    // The record layer. Each operation reports its failure to the context and returns false;
    // `failed` is left to visit(). Tags are 0 to 11.

    // One pass from just after the magic to the end of the file, filling fileMap.
    bool makeFileMap(InputFile& file);
    bool hasTag(int tag) const;
    // Positions the file at the first payload byte of the tag.
    bool seekTag(InputFile& file, int tag);
    // size: on entry the buffer's capacity, on return the bytes read. An absent tag reads
    // as nothing.
    bool readTag(InputFile& file, int tag, void* buffer, std::int32_t& size);

    std::array<FileMapEntry, tagCount> fileMap{};

private:
    struct Fields;

    bool report(const std::string& message);
    bool readFields(InputFile& file, Fields& fields);
    bool readScalar(InputFile& file, int tag, const char* message, std::int32_t& value);
    bool residuesPresent(const InputFile& file, const Fields& fields) const;
    bool readNames(InputFile& file, const Fields& fields, std::vector<std::string>& names);
    bool readRows(InputFile& file, const Fields& fields, const std::vector<std::string>& names,
                  Vorn::Alignment& alignment);
};

} // namespace Zent

#endif
