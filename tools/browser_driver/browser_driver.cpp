/*
 * Starts chromedriver as a child process and steers a headless Chromium through its JSON over HTTP
 * interface. The constructor picks a port, spawns the driver, polls it until it answers and then
 * opens a session. The public calls go through command, which builds the path and turns error
 * replies into exceptions, while exchange beneath it opens a new connection per request. The
 * destructor undoes this in reverse: first the session, then the process group.
 */
#include "browser_driver/browser_driver.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>

extern char** environ;

namespace kandrel::tools {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using namespace std::chrono_literals;

// Covers sending the request and receiving the response together, as exchange sets the expiry
// once, before the write.
constexpr auto kRequestWait = 30s;

// Binding to port 0 lets the system choose an unused port. The acceptor closes on return, which
// leaves the number for chromedriver to bind.
std::uint16_t freePort() {
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor(io, {asio::ip::address_v4::loopback(), 0});
  return acceptor.local_endpoint().port();
}

// One HTTP exchange with chromedriver; nothing when it did not answer in time.
std::optional<std::string> exchange(std::uint16_t port, http::verb method, const std::string& path,
                                    const std::string& body) {
  asio::io_context io;
  beast::tcp_stream stream(io);
  beast::error_code error;
  stream.socket().connect({asio::ip::address_v4::loopback(), port}, error);
  // A refused connection is an ordinary outcome here: while chromedriver is still starting, the
  // constructor's polling sees it as no answer and tries again.
  if (error) return std::nullopt;
  http::request<http::string_body> request{method, path, 11};
  request.set(http::field::host, "127.0.0.1");
  request.set(http::field::content_type, "application/json");
  request.body() = body;
  request.prepare_payload();
  beast::flat_buffer buffer;
  http::response<http::string_body> response;
  bool done = false;
  // The expiry acts on asynchronous operations of the stream alone, which is why a single blocking
  // exchange is written with handlers and io.run().
  stream.expires_after(kRequestWait);
  http::async_write(stream, request, [&](const beast::error_code& writeError, std::size_t) {
    if (writeError) {
      error = writeError;
      done = true;
      return;
    }
    http::async_read(stream, buffer, response,
                     [&](const beast::error_code& readError, std::size_t) {
                       error = readError;
                       done = true;
                     });
  });
  io.run();
  if (!done || error) return std::nullopt;
  // The HTTP status is not looked at; command recognises a failure by the body instead.
  return response.body();
}

// Collects six bits per character and emits a byte as soon as eight are there. For "TWE=", T (19)
// and W (22) give 1238 with 12 bits; shifted right by 4 that is 77, "M", and 4 bits stay. E adds
// six and yields "a". The "=" is not in the alphabet and is skipped, like line breaks, and the 2
// bits left over are dropped.
std::string decodeBase64(const std::string& text) {
  constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  std::uint32_t bits = 0;
  int count = 0;
  for (const char c : text) {
    const std::size_t value = kAlphabet.find(c);
    if (value == std::string_view::npos) continue;
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes.push_back(static_cast<char>((bits >> count) & 0xFF));
    }
  }
  return bytes;
}

}  // namespace

// Runs the check at least once, even with a wait of zero. The time is compared after a failed
// check, so a slow check can stretch the wait by its own duration.
bool waitFor(const std::function<bool()>& check, std::chrono::milliseconds wait) {
  const auto bound = std::chrono::steady_clock::now() + wait;
  while (!check()) {
    if (std::chrono::steady_clock::now() > bound) return false;
    std::this_thread::sleep_for(100ms);
  }
  return true;
}

BrowserDriver::BrowserDriver(const Options& options) : port_(freePort()) {
  const std::string portOption = "--port=" + std::to_string(port_);
  // These pointers refer to strings owned by options and portOption, which have to live until
  // posix_spawn returns. The closing nullptr marks the end of the list.
  std::vector<char*> argv{const_cast<char*>(options.chromedriver.c_str()),
                          const_cast<char*>(portOption.c_str()), const_cast<char*>("--silent"),
                          nullptr};
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Its own process group, so that ending it ends the browsers it started too.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  // Group 0 means a new group whose id is the child's own process id; the destructor's kill on
  // -driver_ depends on that.
  posix_spawnattr_setpgroup(&attributes, 0);
  const int failed = posix_spawn(&driver_, argv[0], nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) throw std::runtime_error("cannot start " + options.chromedriver);

  if (!waitFor([&] { return exchange(port_, http::verb::get, "/status", "").has_value(); }, 10s)) {
    throw std::runtime_error("chromedriver did not answer");
  }
  const std::string size = std::to_string(options.width) + "," + std::to_string(options.height);
  // In these nested braces a list made up of pairs that start with a string becomes a JSON object,
  // while the plain list of strings under "args" becomes an array.
  const nlohmann::json capabilities{
      {"capabilities",
       {{"alwaysMatch",
         {{"goog:chromeOptions",
           {{"binary", options.chromium},
            {"args",
             {"--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
              "--hide-scrollbars", "--force-device-scale-factor=1",
              "--window-size=" + size}}}}}}}}};
  // session_ is still empty during this call, so command leaves the path as it is; once it is set,
  // later paths get the session prefix.
  session_ = command("POST", "/session", capabilities)["sessionId"].get<std::string>();
  // The window size counts the browser's own frame and has a minimum width; the page must see
  // exactly the device's viewport.
  command("POST", "/goog/cdp/execute",
          {{"cmd", "Emulation.setDeviceMetricsOverride"},
           {"params",
            {{"width", options.width},
             {"height", options.height},
             {"deviceScaleFactor", 1},
             {"mobile", options.width < options.height}}}});
}

BrowserDriver::~BrowserDriver() {
  // The session is closed while chromedriver can still answer, so that it can shut the browser
  // down itself. A missing answer is ignored.
  if (!session_.empty()) exchange(port_, http::verb::delete_, "/session/" + session_, "");
  if (driver_ > 0) {
    ::kill(-driver_, SIGTERM);
    int status = 0;
    // Reaps the child, which would otherwise remain as a zombie, and blocks until it has ended.
    waitpid(driver_, &status, 0);
  }
}

nlohmann::json BrowserDriver::command(const std::string& method, const std::string& path,
                                      const nlohmann::json& body) {
  const std::string fullPath = session_.empty() ? path : "/session/" + session_ + path;
  const auto answer = exchange(port_, method == "GET" ? http::verb::get : http::verb::post,
                               fullPath, method == "GET" ? std::string() : body.dump());
  if (!answer) throw std::runtime_error("no answer from chromedriver to " + path);
  // With exceptions switched off, unparsable text gives a discarded value, which is not an object
  // and so ends in the throw below with the raw answer.
  const nlohmann::json reply = nlohmann::json::parse(*answer, nullptr, false);
  if (!reply.is_object() || !reply.contains("value")) {
    throw std::runtime_error("chromedriver: " + *answer);
  }
  const nlohmann::json& value = reply["value"];
  // A value of null is a valid result, as for commands that return nothing; an object with an
  // "error" member counts as a failure.
  if (value.is_object() && value.contains("error")) {
    throw std::runtime_error("chromedriver: " + value.value("message", value["error"].dump()));
  }
  return value;
}

void BrowserDriver::open(const std::string& url) { command("POST", "/url", {{"url", url}}); }

nlohmann::json BrowserDriver::run(const std::string& script) {
  return command("POST", "/execute/sync", {{"script", script}, {"args", nlohmann::json::array()}});
}

nlohmann::json BrowserDriver::cookies() { return command("GET", "/cookie"); }

void BrowserDriver::click(const std::string& cssSelector) {
  const nlohmann::json element =
      command("POST", "/element", {{"using", "css selector"}, {"value", cssSelector}});
  // WebDriver returns an element as an object with one member under a fixed key, so the first
  // value is the id. A selector without a match has already thrown in command.
  const std::string id = element.begin().value().get<std::string>();
  command("POST", "/element/" + id + "/click", nlohmann::json::object());
}

void BrowserDriver::drawOnNothing() {
  command("POST", "/goog/cdp/execute",
          {{"cmd", "Emulation.setDefaultBackgroundColorOverride"},
           {"params", {{"color", {{"r", 0}, {"g", 0}, {"b", 0}, {"a", 0}}}}}});
}

std::string BrowserDriver::screenshotPng() {
  return decodeBase64(command("GET", "/screenshot").get<std::string>());
}

}  // namespace kandrel::tools
