# kandrel_add_engine_library(<name> SOURCES <files...> [DEPS <targets...>])
# One static library per subsystem. Headers are included from src/ ("store/live_value_store.h").
# The engine never sees Qt: nothing here links a Qt target.
function(kandrel_add_engine_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE kandrel_warnings)
  set_property(GLOBAL APPEND PROPERTY KANDREL_ENGINE_LIBRARIES ${name})
endfunction()
