# The ports Kandrel serves, as src/common/service_ports.h defines them, for what is not C++: the
# installer's firewall rules (packaging/windows/) and scripts/run.sh. include() it for
# kandrel_service_ports(), or run it to print one "<port> <role>" a line:
#   cmake -P cmake/KandrelServicePorts.cmake
set(KANDREL_SERVICE_PORTS_HEADER ${CMAKE_CURRENT_LIST_DIR}/../src/common/service_ports.h)

# <ports> := the ports in the header's order; <roles> := what each serves, from its constant's name
# (kPluginFeedPort: "plugin feed").
function(kandrel_service_ports ports roles)
  set(pattern "^inline constexpr std::uint16_t k([A-Za-z]+)Port = ([0-9]+);")
  file(STRINGS ${KANDREL_SERVICE_PORTS_HEADER} lines REGEX "${pattern}")
  set(found_ports "")
  set(found_roles "")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "${pattern}" _ "${line}")
    list(APPEND found_ports ${CMAKE_MATCH_2})
    string(REGEX REPLACE "([a-z])([A-Z])" "\\1 \\2" role "${CMAKE_MATCH_1}")
    string(TOLOWER "${role}" role)
    list(APPEND found_roles "${role}")
  endforeach()
  if(NOT found_ports)
    message(FATAL_ERROR "no port found in ${KANDREL_SERVICE_PORTS_HEADER}")
  endif()
  set(${ports} ${found_ports} PARENT_SCOPE)
  set(${roles} ${found_roles} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  kandrel_service_ports(ports roles)
  foreach(port role IN ZIP_LISTS ports roles)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${port} ${role}")
  endforeach()
endif()
