# Fails when a window includes another window's header: the windows know none of each other and
# meet only in the coordinator (src/ui/window_coordinator.*) and in the composition root (src/app/),
# which this check leaves alone. A window's header is named for it: "..._window.h" or "..._panel.h".
# Run as: cmake -DSOURCE_DIR=<repository>/src -P window_includes.cmake
cmake_minimum_required(VERSION 3.25)
set(faults "")
file(GLOB sources "${SOURCE_DIR}/ui/*.h" "${SOURCE_DIR}/ui/*.cpp")
foreach(source IN LISTS sources)
  get_filename_component(name "${source}" NAME_WE)
  if(name STREQUAL "window_coordinator")
    continue()
  endif()
  file(STRINGS "${source}" includes REGEX "^#include \"ui/[a-z_0-9]+_(window|panel)\\.h\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"ui/([a-z_0-9]+)\\.h\".*" "\\1" included "${line}")
    if(NOT included STREQUAL name)
      string(APPEND faults "  src/ui/${name}: ${line}\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR
    "A window includes another window (let them meet in the window coordinator):\n${faults}")
endif()
