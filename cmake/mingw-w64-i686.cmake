# Cross build for 32-bit Windows with MinGW-w64: the simulator is a 32-bit program, and so is the
# stand-in that plays it in the package test.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(KANDREL_MINGW_TARGET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
