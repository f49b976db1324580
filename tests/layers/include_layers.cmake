# Fails when a source file under src/ includes a folder it may not stand on. Each folder sits in
# one row, lowest first; a file includes its own folder and the folders of lower rows only, so that
# every arrow between folders points down and no subsystem includes another's.
# Run as: cmake -DSOURCE_DIR=<repository>/src -P include_layers.cmake
cmake_minimum_required(VERSION 3.25)
set(rows
  platform
  common
  store,state,approval,i18n,ibis
  bridge,accident,server,bar,cockpit,report
  context
  ui
  app)

set(lower "")
set(faults "")
foreach(row IN LISTS rows)
  string(REPLACE "," ";" folders "${row}")
  foreach(folder IN LISTS folders)
    set(allowed ${lower} ${folder})
    file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    foreach(source IN LISTS sources)
      file(STRINGS "${source}" includes REGEX "^#include \"[a-z_0-9]+/")
      foreach(line IN LISTS includes)
        string(REGEX REPLACE "^#include \"([a-z_0-9]+)/.*" "\\1" included "${line}")
        if(NOT included IN_LIST allowed)
          file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
          string(APPEND faults "  src/${shown}: ${line}\n")
        endif()
      endforeach()
    endforeach()
  endforeach()
  list(APPEND lower ${folders})
endforeach()

file(GLOB folders_on_disk LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
foreach(folder IN LISTS folders_on_disk)
  if(IS_DIRECTORY "${SOURCE_DIR}/${folder}" AND NOT folder IN_LIST lower)
    string(APPEND faults "  src/${folder}/ sits in no row: give it one in this file\n")
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes against the layers (docs/architecture.md):\n${faults}")
endif()
