// Reads and writes alignments through the library's model sources for the interoperability
// drivers, which compare what we make of a file with what the peers make of it.
//
//   interop_helper read FORMAT FILE [PATTERN]        a JSON report of the model read
//   interop_helper write FORMAT RECIPE FILE            saves the alignment a recipe describes
//   interop_helper convert FORMAT FILE FORMAT FILE   reads one file and saves what it read
//
// FORMAT is msa, msf, nex or phy. The report goes to standard output; the exit status is 0
// when the read or save succeeded, 1 when it failed, 2 on a usage or recipe error.

#include "AlignmentRecipe.h"
#include "JsonReport.h"

#include "frame/ClustalModelSource.h"
#include "frame/MMSAModelSource.h"
#include "frame/MSFModelSource.h"
#include "frame/NexusModelSource.h"
#include "frame/PHYModelSource.h"
#include "frame/StockholmModelSource.h"
#include "stockholm/StockholmFormat.h"

#include "common/SourceBody.h"

#include <exception>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

std::unique_ptr<Vorn::ModelSource> sourceFor(const std::string& format) {
    if (format == "msa")
        return std::make_unique<Zent::MMSAModelSource>();
    if (format == "msf")
        return std::make_unique<Zent::MSFModelSource>();
    if (format == "nex")
        return std::make_unique<Zent::NexusModelSource>();
    if (format == "phy")
        return std::make_unique<Zent::PHYModelSource>();
    if (format == "aln")
        return std::make_unique<Zent::ClustalModelSource>();
    if (format == "sto")
        return std::make_unique<Zent::StockholmModelSource>();
    // The converter's --stockholm-wrap layout.
    if (format == "sto-wrap")
        return std::make_unique<Zent::FormatSource<Zent::Stockholm::WrappedFormat>>();
    throw std::invalid_argument("unknown format: " + format);
}

// Runs one retrieve or save; an exception out of the library is an outcome like a failure.
template <class Call> ZentInterop::Outcome run(Call call) {
    ZentInterop::Outcome outcome;
    try {
        outcome.ok = call();
    } catch (const std::exception& error) {
        outcome.threw = true;
        outcome.exception = error.what();
    }
    return outcome;
}

int finish(const ZentInterop::Outcome& outcome, const cmn::OpContext& context,
           const Vorn::AlignModel& model) {
    ZentInterop::writeReport(std::cout, outcome, context, model);
    return outcome.ok ? 0 : 1;
}

ZentInterop::Outcome retrieve(const std::string& format, const std::string& path,
                              Vorn::AlignModel& model, cmn::OpContext& context,
                              const char* pattern) {
    std::unique_ptr<Vorn::ModelSource> source = sourceFor(format);
    return run([&] { return source->retrieve(path.c_str(), model, &context, pattern); });
}

ZentInterop::Outcome save(const std::string& format, const std::string& path,
                          Vorn::AlignModel& model, cmn::OpContext& context) {
    std::unique_ptr<Vorn::ModelSource> source = sourceFor(format);
    return run([&] { return source->save(path.c_str(), model, &context); });
}

int readCommand(int argc, char** argv) {
    Vorn::AlignModel model(argv[3]);
    cmn::OpContext context;
    ZentInterop::Outcome outcome =
        retrieve(argv[2], argv[3], model, context, argc > 4 ? argv[4] : nullptr);
    return finish(outcome, context, model);
}

int writeCommand(char** argv) {
    Vorn::AlignModel model(argv[4]);
    model.setAlignment(ZentInterop::readAlignmentRecipe(argv[3]));
    cmn::OpContext context;
    return finish(save(argv[2], argv[4], model, context), context, model);
}

// The report is the save's; a failed read is reported as it came and nothing is written.
int convertCommand(char** argv) {
    Vorn::AlignModel model(argv[3]);
    cmn::OpContext context;
    ZentInterop::Outcome outcome = retrieve(argv[2], argv[3], model, context, nullptr);
    if (outcome.ok)
        outcome = save(argv[4], argv[5], model, context);
    return finish(outcome, context, model);
}

int usage() {
    std::cerr << "usage: interop_helper read FORMAT FILE [PATTERN]\n"
                 "       interop_helper write FORMAT RECIPE FILE\n"
                 "       interop_helper convert FORMAT FILE FORMAT FILE\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string command = argc > 1 ? argv[1] : "";
    try {
        if (command == "read" && (argc == 4 || argc == 5))
            return readCommand(argc, argv);
        if (command == "write" && argc == 5)
            return writeCommand(argv);
        if (command == "convert" && argc == 6)
            return convertCommand(argv);
    } catch (const std::exception& error) {
        std::cerr << "interop_helper: " << error.what() << '\n';
        return 2;
    }
    return usage();
}
