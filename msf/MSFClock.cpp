/*
 * Reads the system clock through a replaceable pointer; localtime_r fills the caller's own struct.
 */
#include "msf/MSFClock.h"

namespace Zent::Msf {

LocalTimeSource msfLocalTime = currentLocalTime;

std::tm currentLocalTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

} // namespace Zent::Msf
