#pragma once

// Thread priority as a service: the threads that serve devices on the network yield the processor
// to the simulator's plugin, whose every wait for a reply is the driver's.
namespace kandrel::platform {

// Puts the calling thread one step below normal priority (Windows: THREAD_PRIORITY_BELOW_NORMAL;
// Linux: the thread's nice value 10). A thread gets its full share while nobody else wants the
// processor; it only yields when threads at normal priority are ready to run. Failing quietly
// leaves the thread at normal priority.
void lowerCurrentThreadPriority() noexcept;

}  // namespace kandrel::platform
