# Writes a C++ source that holds files as string views, for a program that serves them without
# reading the disk. Run as: cmake -DOUTPUT=<file.cpp> -DHEADER=<include>
#   -DFILES=<the files' paths, ','-separated> -P EmbedFiles.cmake
# The source defines `std::span<const EmbeddedFile> embeddedFiles()`, each file at "/<its name>".
set(body "// Generated from the files it names; edit those, not this.\n")
string(APPEND body "#include \"${HEADER}\"\n\n#include <array>\n\nnamespace kandrel {\nnamespace {\n\n")
string(REPLACE "," ";" FILES "${FILES}")
set(entries "")
set(index 0)
foreach(path IN LISTS FILES)
  cmake_path(GET path FILENAME name)
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR byteCount "${hexLength} / 2")
  # 16 bytes a line, each as \xHH; adjacent literals end every escape before the next one.
  string(REGEX REPLACE "(................................)" "\\1|" hex "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
  string(REPLACE "|" "\"\n    \"" escaped "${escaped}")
  string(APPEND body "constexpr char kFile${index}[] =\n    \"${escaped}\";\n\n")
  string(APPEND entries "    EmbeddedFile{\"/${name}\", {kFile${index}, ${byteCount}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND body "const std::array kFiles{\n${entries}};\n\n}  // namespace\n\n")
string(APPEND body "std::span<const EmbeddedFile> embeddedFiles() { return kFiles; }\n\n}  // namespace kandrel\n")
file(WRITE "${OUTPUT}.tmp" "${body}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
