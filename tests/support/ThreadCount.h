#ifndef ZENT_TESTS_SUPPORT_THREADCOUNT_H
#define ZENT_TESTS_SUPPORT_THREADCOUNT_H

// What a call runs on: the threads of this process while it runs, as the kernel counts them.

#include <functional>

namespace ZentTest {

// Whether work, run up to tries times, ever ran on more threads than the caller's: a thread
// that lives only a few milliseconds may be missed by one try, so a test that looks for one
// tries again.
bool startsThreads(const std::function<void()>& work, int tries = 1);

} // namespace ZentTest

#endif
