/*
 * Finds embedded files by comparing the whole request path, and picks their content type from the
 * ending alone.
 */
#include "cockpit/web_files.h"

namespace kandrel {

const EmbeddedFile* findWebFile(std::string_view path) {
  if (path == "/") path = "/index.html";
  for (const EmbeddedFile& file : embeddedFiles()) {
    if (file.path == path) return &file;
  }
  return nullptr;
}

std::string_view contentTypeOf(std::string_view path) {
  if (path.ends_with(".js")) return "text/javascript; charset=utf-8";
  if (path.ends_with(".css")) return "text/css; charset=utf-8";
  if (path.ends_with(".svg")) return "image/svg+xml";
  // Also the answer for "/", which has no ending.
  return "text/html; charset=utf-8";
}

}  // namespace kandrel
