// A minimal host of the plug-in: it offers a file to each of the four sources, reads it into
// an alignment model with the source that takes it, and writes the alignment with the source
// that the output's extension names.
#include "frame/MMSAModelSource.h"
#include "frame/MSFModelSource.h"
#include "frame/NexusModelSource.h"
#include "frame/PHYModelSource.h"
#include "frame/Version.h"

#include "VornCommon/OpContext.h"
#include "VornModel/Model.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace {

// Owns one object of each source. The arrays hold pointers to the members, so this object must
// outlive every use of them. Their order is the order of preference, because firstThat stops at
// the first match.
struct Sources {
    Zent::MMSAModelSource msa;
    Zent::MSFModelSource msf;
    Zent::NexusModelSource nexus;
    Zent::PHYModelSource phylip;

    std::array<Vorn::ModelSource*, 4> all() { return {&msa, &msf, &nexus, &phylip}; }
    // The native format is read only.
    std::array<Vorn::ModelSource*, 3> writers() { return {&msf, &nexus, &phylip}; }
};

// Prints a line for each supported format. The last two columns depend on the source and path
// alone, so they repeat on each line of one source. getType must not give null, as it is printed
// with %s.
void describe(const Vorn::ModelSource& source, const char* path) {
    for (const auto& format : source.getSupportedFormats())
        std::printf("%-16s %-3s %-28s handles: %-3s type: \"%s\"\n", source.getName(),
                    format.first.c_str(), format.second.c_str(),
                    source.handles(path) ? "yes" : "no", source.getType(path));
}

// Sources here is a template parameter that hides the struct of that name and stands for an array
// of source pointers. The result points to a source, not into the array, so it stays good after a
// temporary array is gone. It is null when no source passes the test.
template <class Sources, class Test>
Vorn::ModelSource* firstThat(const Sources& sources, Test test) {
    for (Vorn::ModelSource* source : sources)
        if (test(*source))
            return source;
    return nullptr;
}

// Gives back the exit status, so main can report and leave in one statement. The context must be
// the one handed to the call that failed, since its messages are listed.
int failure(const char* what, const char* path, const cmn::OpContext& context) {
    std::fprintf(stderr, "alignhost: %s %s failed\n", what, path);
    for (const std::string& message : context.messages())
        std::fprintf(stderr, "  %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: alignhost INPUT OUTPUT\n"
                             "Reads an alignment (.msa, .msf, .nex, .phy) and writes it as the\n"
                             "output's extension says (.msf, .nex, .phy).\n");
        return 2;
    }
    const char* input = argv[1];
    const char* output = argv[2];
    // The library the host runs with, which may be a later release of the same major version
    // than the headers it was built with.
    static_assert(ZENT_FORMATS_VERSION_MAJOR == 1, "this host is written for zent-formats 1");
    std::printf("zent-formats %s\n", Zent::formatsVersion());

    Sources sources;
    for (const Vorn::ModelSource* source : sources.all())
        describe(*source, input);

    // A source takes a file when it yields the model this host reads into.
    Vorn::ModelSource* from = firstThat(sources.all(), [input](const Vorn::ModelSource& source) {
        return std::strcmp(source.getType(input), Vorn::AlignModel::className) == 0;
    });
    Vorn::ModelSource* to = firstThat(sources.writers(), [output](const Vorn::ModelSource& source) {
        return source.handles(output);
    });
    if (!from || !to) {
        std::fprintf(stderr, "alignhost: no source %s %s\n", from ? "writes" : "reads",
                     from ? output : input);
        return 1;
    }

    Vorn::AlignModel model(input);
    cmn::OpContext context;
    if (!from->retrieve(input, model, &context, nullptr))
        return failure("reading", input, context);
    const auto alignment = model.getAlignment();
    std::printf("read %u sequences of %u columns with %s\n",
                alignment ? alignment->getDimension() : 0, alignment ? alignment->getLength() : 0,
                from->getName());

    if (!to->save(output, model, &context))
        return failure("writing", output, context);
    std::printf("wrote %s with %s\n", output, to->getName());
    return 0;
}
