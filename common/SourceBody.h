#ifndef ZENT_COMMON_SOURCEBODY_H
#define ZENT_COMMON_SOURCEBODY_H

// The one body of every library format's model source: the four exported ones, whose classes
// stay exactly as the host links them, and the converter's FormatSource. Each member only
// hands on to SourceBody<Format>, where Format is the SourceFormat a format folder declares in
// its <Name>Format.h. Nothing thrown inside leaves a member: a failure of any kind (the
// archive's errors, a host model's, std::bad_alloc) is false, and for retrieve and save a
// message chain too.

#include "common/FormatDescriptor.h"
#include "common/Report.h"

#include "VornModel/Model.h"
#include "VornModel/ModelSource.h"

#include <type_traits>

namespace Zent {

template <class Format> struct SourceBody {
    static constexpr bool writable = !std::is_void_v<typename Format::Writer>;

    static bool handles(const char* path) noexcept {
        try {
            return Format::info.recogniser.handles(path);
        } catch (...) {
            return false;
        }
    }

    static const char* getType(const char* path) noexcept {
        return handles(path) ? Vorn::AlignModel::className : "";
    }

    static Vorn::FormatList getSupportedFormats() noexcept {
        try {
            return Vorn::FormatList{{Format::info.id, Format::info.description}};
        } catch (...) {
            return Vorn::FormatList();
        }
    }

    // Only a reader that selects by name takes the pattern.
    static bool retrieve(const char* path, Vorn::Model& model, cmn::OpContext* context,
                         const char* pattern) noexcept {
        return retrieveWith(path, model, context, pattern, [](typename Format::Reader&) {});
    }

    // As retrieve, with prepare(reader) called before the visit: how a caller inside the
    // project hands a reader what the host's model has no place for.
    template <class Prepare>
    static bool retrieveWith(const char* path, Vorn::Model& model, cmn::OpContext* context,
                             const char* pattern, Prepare prepare) noexcept {
        using Reader = typename Format::Reader;
        try {
            if constexpr (std::is_constructible_v<Reader, const char*, cmn::OpContext*,
                                                  const char*>) {
                Reader reader(path, context, pattern);
                prepare(reader);
                return run(reader, model);
            } else {
                Reader reader(path, context);
                prepare(reader);
                return run(reader, model);
            }
        } catch (...) {
            reportCaught(context, "Failed to read data for URL: ", path);
            return false;
        }
    }

    // A read-only format answers false at once: no message, no file.
    static bool save(const char* path, Vorn::Model& model, cmn::OpContext* context) noexcept {
        if constexpr (writable)
            return saveWith(path, model, context, [](typename Format::Writer&) {});
        else
            return false;
    }

    // A writer that throws has its new file removed as it unwinds; the target stays as it was.
    template <class Prepare>
    static bool saveWith(const char* path, Vorn::Model& model, cmn::OpContext* context,
                         Prepare prepare) noexcept {
        try {
            typename Format::Writer writer(path, context);
            prepare(writer);
            return run(writer, model);
        } catch (...) {
            reportCaught(context, "Failed to write URL: ", path);
            return false;
        }
    }

    // The model's own location, through the source's virtual save.
    template <class Source>
    static bool saveToLocation(Source& source, Vorn::Model& model,
                               cmn::OpContext* context) noexcept {
        if constexpr (writable) {
            try {
                return source.save(model.location.c_str(), model, context);
            } catch (...) {
                reportCaught(context, "Failed to write URL: ", model.location.c_str());
                return false;
            }
        } else {
            return false;
        }
    }

private:
    // One reader or writer through the model's accept(); true unless the visit failed.
    template <class Visitor> static bool run(Visitor& visitor, Vorn::Model& model) {
        model.accept(visitor);
        return !visitor.failed;
    }
};

// The threads a read or write of the converter or the Python module, programs of their own,
// may share a large file's work among (at most the cores there are, and as many as GNU sort
// takes at the most); the exported sources never start one. Four left a 128 MB interleaved
// PHYLIP read waiting on its threads: eight took 0.075 s to 0.047 s.
inline constexpr unsigned converterThreads = 8;

struct AllowConverterThreads {
    template <class Visitor> void operator()(Visitor& visitor) const {
        visitor.threadsAllowed = converterThreads;
    }
};

// A library format's source as the converter and the tests take it from its descriptor: the
// same body as the exported class, without being one, its visits allowed converterThreads.
template <class Format> class FormatSource : public Vorn::ModelSource {
public:
    using Vorn::ModelSource::retrieve;
    using Vorn::ModelSource::save;

    bool handles(const char* path) const override { return SourceBody<Format>::handles(path); }
    const char* getName() const override { return Format::info.description; }
    const char* getType(const char* path) const override {
        return SourceBody<Format>::getType(path);
    }
    Vorn::FormatList getSupportedFormats() const override {
        return SourceBody<Format>::getSupportedFormats();
    }
    bool retrieve(const char* path, Vorn::Model& model, cmn::OpContext* context,
                  const char* pattern) override {
        return SourceBody<Format>::retrieveWith(path, model, context, pattern,
                                                AllowConverterThreads());
    }
    bool save(const char* path, Vorn::Model& model, cmn::OpContext* context) override {
        if constexpr (SourceBody<Format>::writable)
            return SourceBody<Format>::saveWith(path, model, context, AllowConverterThreads());
        else
            return SourceBody<Format>::save(path, model, context);
    }
};

// The descriptor of a library format with what its SourceFormat already tells: its extension,
// its header test, whether it writes, its source. The folder adds the rest.
template <class Format>
FormatDescriptor libraryDescriptor(const char* name, const char* title, const char* about) {
    FormatDescriptor descriptor(name, title, about, {Format::info.recogniser.extension});
    descriptor.headerTest = Format::info.recogniser.content;
    descriptor.writable = SourceBody<Format>::writable;
    descriptor.makeSource = newSource<FormatSource<Format>>;
    return descriptor;
}

} // namespace Zent

// Defines every member of an exported source class once, for all four: the source has no
// state, so copying copies nothing, and each operation is its format's SourceBody.
#define ZENT_DEFINE_MODEL_SOURCE(Source, formatConstant, Format)                                   \
    const char* const Source::formatConstant = Format::info.id;                                    \
    Source::Source() = default;                                                                    \
    Source::Source(const Source&) : Vorn::ModelSource() {}                                         \
    Source& Source::operator=(const Source&) {                                                     \
        return *this;                                                                              \
    }                                                                                              \
    Source::~Source() = default;                                                                   \
    bool Source::handles(const char* path) const {                                                 \
        return SourceBody<Format>::handles(path);                                                  \
    }                                                                                              \
    const char* Source::getName() const {                                                          \
        return #Source;                                                                            \
    }                                                                                              \
    const char* Source::getType(const char* path) const {                                          \
        return SourceBody<Format>::getType(path);                                                  \
    }                                                                                              \
    Vorn::FormatList Source::getSupportedFormats() const {                                         \
        return SourceBody<Format>::getSupportedFormats();                                          \
    }                                                                                              \
    bool Source::retrieve(const char* path, Vorn::Model& model, cmn::OpContext* context,           \
                          const char* pattern) {                                                   \
        return SourceBody<Format>::retrieve(path, model, context, pattern);                        \
    }                                                                                              \
    bool Source::save(const char* path, Vorn::Model& model, cmn::OpContext* context) {             \
        return SourceBody<Format>::save(path, model, context);                                     \
    }                                                                                              \
    bool Source::save(Vorn::Model& model, cmn::OpContext* context) {                               \
        return SourceBody<Format>::saveToLocation(*this, model, context);                          \
    }

#endif
