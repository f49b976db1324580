#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace kandrel::tools {

// Headless Chromium driven through chromedriver (the WebDriver protocol over local HTTP), for the
// cockpit's browser test and its pictures. Starts its own chromedriver on a free port and ends it
// with everything it started. Every request waits a bounded time; failures throw
// std::runtime_error with what went wrong.
class BrowserDriver {
 public:
  struct Options {
    std::string chromium = "/usr/bin/chromium";
    std::string chromedriver = "/usr/bin/chromedriver";
    int width = 390;
    int height = 844;
  };

  explicit BrowserDriver(const Options& options);
  ~BrowserDriver();
  BrowserDriver(const BrowserDriver&) = delete;
  BrowserDriver& operator=(const BrowserDriver&) = delete;

  void open(const std::string& url);
  // Runs the script's body in the page and gives its return value.
  nlohmann::json run(const std::string& script);
  void click(const std::string& cssSelector);
  // The cookies the browser holds for the open page's address, those hidden from scripts too.
  nlohmann::json cookies();
  // The page's viewport as a PNG file's bytes.
  std::string screenshotPng();
  // Pages without a background of their own are drawn on nothing from now on, as in a
  // broadcast's browser source: their screenshots keep the transparency.
  void drawOnNothing();

 private:
  nlohmann::json command(const std::string& method, const std::string& path,
                         const nlohmann::json& body = nullptr);

  pid_t driver_ = -1;
  std::uint16_t port_ = 0;
  std::string session_;
};

// Repeats the check until it holds or the wait is over.
bool waitFor(const std::function<bool()>& check, std::chrono::milliseconds wait);

}  // namespace kandrel::tools
