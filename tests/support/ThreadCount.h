#ifndef ZENT_TESTS_SUPPORT_THREADCOUNT_H
#define ZENT_TESTS_SUPPORT_THREADCOUNT_H

// What a call runs on: the threads of this process while it runs, as the kernel counts them.

#include <functional>

namespace ZentTest {

// The threads of this process now; -1 where the kernel does not tell.
int threadCount();

// The most threads the process ran on while work ran, a thread counting them among them. A
// thread that lives only a few milliseconds may be missed: a test that looks for one tries
// again.
int mostThreadsWhile(const std::function<void()>& work);

} // namespace ZentTest

#endif
