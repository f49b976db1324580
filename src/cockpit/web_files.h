#pragma once

#include <span>
#include <string_view>

namespace kandrel {

// A file of the cockpit page, compiled into the program from src/cockpit/web/.
struct EmbeddedFile {
  std::string_view path;  // "/index.html"
  std::string_view body;
};

std::span<const EmbeddedFile> embeddedFiles();

// The file served at a request path ("/" is the page itself); nothing for any other path.
const EmbeddedFile* findWebFile(std::string_view path);
std::string_view contentTypeOf(std::string_view path);

}  // namespace kandrel
