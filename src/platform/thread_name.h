#pragma once

// Thread names as a service: each thread Kandrel starts names itself, so that a debugger, a
// profiler or the system's thread list tells the plugin feed from the reader.
namespace kandrel::platform {

// Names the calling thread (Windows: SetThreadDescription, looked up at run time, as older systems
// lack it; Linux: pthread_setname_np, which keeps 15 bytes). Failing quietly leaves it unnamed.
void nameCurrentThread(const char* name) noexcept;

}  // namespace kandrel::platform
