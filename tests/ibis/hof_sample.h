#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A Hof file made up for tests and benchmarks: single destinations, destination lists, trips with
// stop lists of 20 stops and now and then a comment line of several KB, with German letters in
// the names. Lines end with CR LF.
namespace kandrel::testing {

struct HofSample {
  std::string utf8Text;
  std::size_t destinationCount = 0;
  std::size_t tripCount = 0;
};

inline HofSample makeHofSample(std::size_t minimumLineCount) {
  HofSample sample;
  std::size_t lineCount = 0;
  auto line = [&](std::string_view text) {
    sample.utf8Text += text;
    sample.utf8Text += "\r\n";
    ++lineCount;
  };
  line("[friendlyname]");
  line("Stadtbus Süd");
  for (std::size_t block = 0; lineCount < minimumLineCount; ++block) {
    const std::string number = std::to_string(block);
    line("[addterminus]");
    line(number);
    line("Zielort Ärztehaus " + number);
    line("Kurz " + number);
    line("");
    ++sample.destinationCount;
    if (block % 50 == 0) {
      line("[addterminus_list]");
      for (int entry = 0; entry < 20; ++entry) {
        line("\t" + number + "-" + std::to_string(entry) + "\tListenziel Straße " + number +
             "\t0\t");
        ++sample.destinationCount;
      }
      line("[end]");
    }
    if (block % 100 == 0) line("; " + std::string(4000, 'x') + " Größe");
    line("[infosystem_trip]");
    line(std::to_string(100 + block % 900) + "0" + std::to_string(block % 10));
    line("Fahrt " + number);
    line(number);
    line("");
    ++sample.tripCount;
    line("[infosystem_busstop_list]");
    line("20");
    for (int stop = 0; stop < 20; ++stop) line("Haltestelle Königsplatz " + std::to_string(stop));
    line("");
  }
  return sample;
}

// Windows-1252 for text whose characters all lie below U+0100.
inline std::string toWindows1252(std::string_view utf8) {
  std::string bytes;
  bytes.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      bytes += utf8[i];
      continue;
    }
    const auto trail = static_cast<unsigned char>(utf8[++i]);
    bytes += static_cast<char>(((lead & 0x1F) << 6) | (trail & 0x3F));
  }
  return bytes;
}

// UTF-16 little endian with its byte order mark, for text whose characters all lie below U+0800.
inline std::string toUtf16le(std::string_view utf8) {
  std::string bytes = "\xFF\xFE";
  bytes.reserve(2 * utf8.size() + 2);
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    unsigned unit = lead;
    if (lead >= 0x80)
      unit = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu);
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

}  // namespace kandrel::testing
