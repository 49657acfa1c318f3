#include "tools/Interruption.h"

#include "frame/UnfinishedSaves.h"

#include <signal.h>

#include <initializer_list>

namespace Alnconv {

namespace {

// The new files of the library's writers and of the converter's own go (they share one
// table), then the signal's default action ends the process, so that the caller sees the
// usual status.
extern "C" void removeAndEnd(int signal) {
    Zent::removeUnfinishedSaves();
    struct sigaction original = {};
    original.sa_handler = SIG_DFL;
    sigemptyset(&original.sa_mask);
    sigaction(signal, &original, nullptr);
    raise(signal);
}

} // namespace

void removeUnfinishedFilesOnSignals() {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current;
        if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        struct sigaction handler = {};
        handler.sa_handler = removeAndEnd;
        sigfillset(&handler.sa_mask);
        sigaction(signal, &handler, nullptr);
    }
}

} // namespace Alnconv
