#ifndef ALNCONV_TEXTSOURCE_H
#define ALNCONV_TEXTSOURCE_H

#include "common/RowSet.h"

#include "VornModel/ModelSource.h"

#include <string>
#include <string_view>
#include <vector>

namespace Zent {
class OutputFile;
}

namespace Alnconv {

// What tells one of the converter's own text formats from the others.
struct TextFormat {
    const char* sourceName;              // getName()
    const char* id;                      // the format id of getSupportedFormats()
    const char* description;             // its description
    const char* dataName;                // names the format in "Failed to read ... data for URL: "
    std::vector<const char*> extensions; // whole extensions, compared without regard to case
};

// A source for a plain-text alignment format of the converter's own, built like the
// library's: retrieve() reads the whole file and parses it into named rows, then installs
// the alignment; save() writes the model's aligned rows. Failures reach the context as a
// chain of messages, innermost first, ending with the one that names the file.
class TextSource : public Vorn::ModelSource {
public:
    explicit TextSource(TextFormat format);

    using Vorn::ModelSource::retrieve;
    using Vorn::ModelSource::save;

    bool handles(const char* path) const override;
    const char* getName() const override;
    const char* getType(const char* path) const override;
    Vorn::FormatList getSupportedFormats() const override;
    bool retrieve(const char* path, Vorn::Model& model, cmn::OpContext* context,
                  const char* pattern) override;
    bool save(const char* path, Vorn::Model& model, cmn::OpContext* context) override;

    // The text after the path's last '.' is one of the format's extensions.
    bool matchesExtension(const char* path) const;
    // The file's first bytes look like this format; false unless a format knows better.
    virtual bool matchesContent(const char* path) const;

    // Reads the whole text into rows; on failure problem says why and line is the line the
    // reading stopped in.
    virtual bool parse(std::string_view text, RowSet& rows, std::string& problem,
                       std::size_t& line) const = 0;
    virtual void format(const HostRows& rows, Zent::OutputFile& out) const = 0;

    const TextFormat& textFormat() const { return info; }

private:
    TextFormat info;
};

// Writes count bytes of the row from start, and '-' for those past the end of its data.
void writePadded(Zent::OutputFile& out, const std::string& data, std::size_t start,
                 std::size_t count);

} // namespace Alnconv

#endif
