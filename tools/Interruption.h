#ifndef ZENT_TOOLS_INTERRUPTION_H
#define ZENT_TOOLS_INTERRUPTION_H

namespace Alnconv {

// Makes SIGINT, SIGTERM and SIGHUP remove the new file of a save in progress (the
// converter's own writers' and the plug-in's) before the process ends with the signal's usual
// status. A signal the converter was started ignoring (nohup) stays ignored.
void removeUnfinishedFilesOnSignals();

} // namespace Alnconv

#endif
