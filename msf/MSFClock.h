#ifndef ZENT_MSF_MSFCLOCK_H
#define ZENT_MSF_MSFCLOCK_H

#include <ctime>

namespace Zent::Msf {

// The local date and time the MSF writer stamps on a file, read once per file. Tests point
// it at a fixed moment; the library itself never changes it.
using LocalTimeSource = std::tm (*)();
extern LocalTimeSource msfLocalTime;

// The computer's local time now.
std::tm currentLocalTime();

} // namespace Zent::Msf

#endif
