#ifndef ZENT_TESTS_MSF_RECORDINGMODEL_H
#define ZENT_TESTS_MSF_RECORDINGMODEL_H

#include "VornModel/Model.h"

#include <string>
#include <vector>

namespace MsfTest {

// A host model that records every call the reader makes on it, then does what the host
// does.
template <class Base> class RecordingModel : public Base {
public:
    void addSequence(boost::shared_ptr<Vorn::Sequence> sequence) override {
        calls.push_back("add " + sequence->getName());
        Base::addSequence(sequence);
    }
    void setSourceFormat(const std::string& format) override {
        calls.push_back("format " + format);
        Base::setSourceFormat(format);
    }
    void setSourceName(const std::string& name) override {
        calls.push_back("name " + name);
        Base::setSourceName(name);
    }
    std::vector<std::string> calls;
};

using AlignRecorder = RecordingModel<Vorn::AlignModel>;
using SeqRecorder = RecordingModel<Vorn::SeqModel>;

// The calls that keeping each named sequence makes, in order.
inline std::vector<std::string> keptCalls(const std::vector<std::string>& names,
                                          const std::string& archiveName) {
    std::vector<std::string> calls;
    for (const std::string& name : names) {
        calls.push_back("add " + name);
        calls.push_back("format SAL");
        calls.push_back("name " + archiveName);
    }
    return calls;
}

} // namespace MsfTest

#endif
