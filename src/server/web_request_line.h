#pragma once

#include <string_view>

namespace kandrel {

// Whether a line looks like part of an HTTP request: a request line ("POST / HTTP/1.1": a method,
// a target and the version) or one of the header lines every browser sends ("Host: ...").
// A web page the driver opens may send such a request to any port of this computer; the line
// ports end that connection before any of its lines is taken as a command.
bool looksLikeWebRequest(std::string_view line);

}  // namespace kandrel
