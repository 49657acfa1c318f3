// The library alone, as a host calls it: one first read of INPUT, and with OUTPUT one save of
// that alignment. Prints the wall time of each call in seconds, so that process start, the
// converter and the loading of the libraries are not counted.
//
//   zent-read-write INPUT [OUTPUT]
#include "frame/ClustalModelSource.h"
#include "frame/MMSAModelSource.h"
#include "frame/MSFModelSource.h"
#include "frame/NexusModelSource.h"
#include "frame/PHYModelSource.h"
#include "frame/StockholmModelSource.h"

#include "VornCommon/OpContext.h"
#include "VornModel/Model.h"

#include <array>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

struct Sources {
    Zent::MMSAModelSource msa;
    Zent::MSFModelSource msf;
    Zent::NexusModelSource nexus;
    Zent::PHYModelSource phylip;
    Zent::ClustalModelSource clustal;
    Zent::StockholmModelSource stockholm;

    // The native format is read only, so it comes last: a written name never picks it.
    Vorn::ModelSource* handling(const char* path) {
        for (Vorn::ModelSource* source :
             std::array<Vorn::ModelSource*, 6>{&msf, &nexus, &phylip, &clustal, &stockholm, &msa})
            if (source->handles(path))
                return source;
        return nullptr;
    }
};

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

int failure(const char* what, const char* path, const cmn::OpContext& context) {
    std::fprintf(stderr, "zent-read-write: %s %s failed\n", what, path);
    for (const std::string& message : context.messages())
        std::fprintf(stderr, "  %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: zent-read-write INPUT [OUTPUT]\n");
        return 2;
    }
    Sources sources;
    Vorn::ModelSource* reader = sources.handling(argv[1]);
    Vorn::ModelSource* writer = argc == 3 ? sources.handling(argv[2]) : nullptr;
    if (!reader || (argc == 3 && (!writer || writer == &sources.msa))) {
        std::fprintf(stderr, "zent-read-write: no source for %s\n", argv[argc - 1]);
        return 2;
    }
    Vorn::AlignModel model;
    cmn::OpContext context;
    Clock::time_point start = Clock::now();
    if (!reader->retrieve(argv[1], model, &context, nullptr))
        return failure("reading", argv[1], context);
    std::printf("retrieve %.6f\n", secondsSince(start));
    if (writer) {
        start = Clock::now();
        if (!writer->save(argv[2], model, &context))
            return failure("writing", argv[2], context);
        std::printf("save %.6f\n", secondsSince(start));
    }
    return 0;
}
