# What the MinGW-w64 cross builds share, once the including toolchain file has named its target
# in KANDREL_MINGW_TARGET (x86_64-w64-mingw32, i686-w64-mingw32). The posix thread model is
# required for std::thread.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${KANDREL_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KANDREL_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${KANDREL_MINGW_TARGET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${KANDREL_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Boost is header-only here and must come from a folder that holds nothing but the Boost headers,
# never from the host's /usr/include. Pass -DKANDREL_BOOST_HEADERS=<folder containing boost/>;
# without it the build folder gets such a folder holding a link to the host's Boost headers.
if(NOT KANDREL_BOOST_HEADERS AND EXISTS /usr/include/boost/version.hpp
   AND NOT CMAKE_PROJECT_NAME STREQUAL "CMAKE_TRY_COMPILE")
  set(KANDREL_BOOST_HEADERS ${CMAKE_BINARY_DIR}/boost-headers)
  if(NOT EXISTS ${KANDREL_BOOST_HEADERS}/boost)
    file(MAKE_DIRECTORY ${KANDREL_BOOST_HEADERS})
    file(CREATE_LINK /usr/include/boost ${KANDREL_BOOST_HEADERS}/boost SYMBOLIC)
  endif()
endif()
if(KANDREL_BOOST_HEADERS)
  set(Boost_INCLUDE_DIR ${KANDREL_BOOST_HEADERS} CACHE PATH "" FORCE)
  set(Boost_NO_SYSTEM_PATHS ON CACHE BOOL "" FORCE)
endif()

# One self-contained executable per program: no MinGW runtime DLLs to ship or to find under Wine.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -static")
