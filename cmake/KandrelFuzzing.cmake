# kandrel_add_fuzzer(<name> SOURCES <files...> LIBS <targets...>)
# A libFuzzer target built into <build>/fuzz/; scripts/fuzz.sh runs every fuzz_* found there.
function(kandrel_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} kandrel_warnings)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
endfunction()
