# One place for the compiler warnings; every target links kandrel_warnings PRIVATE.
add_library(kandrel_warnings INTERFACE)
if(MSVC)
  target_compile_options(kandrel_warnings INTERFACE /W4 /permissive-)
  if(KANDREL_WARNINGS_AS_ERRORS)
    target_compile_options(kandrel_warnings INTERFACE /WX)
  endif()
else()
  target_compile_options(kandrel_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wconversion -Wsign-conversion
    -Wnull-dereference -Wimplicit-fallthrough)
  if(MINGW)
    # MinGW's GCC 12 reports null dereferences inside its own inlined stream buffers, and at -O3
    # overlapping copies inside std::string's own inlined replace and insert (false alarms).
    target_compile_options(kandrel_warnings INTERFACE -Wno-null-dereference -Wno-restrict)
  endif()
  if(KANDREL_WARNINGS_AS_ERRORS)
    target_compile_options(kandrel_warnings INTERFACE -Werror)
  endif()
endif()
