#pragma once

#include <filesystem>
#include <map>
#include <ostream>
#include <string>

namespace kandrel::tools {

// The career application's side of a running drive. Each poll looks at the files Kandrel writes
// into the program folder and tells what it sees; a finished tour ("abschliessen.anfrage") is
// answered with the next job ("neuerAuftrag.anfrage").
class CareerWatch {
 public:
  CareerWatch(std::filesystem::path folder, std::ostream& out);

  void poll();

 private:
  void answerFinishedTour();
  void tellWhenChanged(const std::string& name);
  void takeMarker(const std::string& name, const std::string& meaning);
  void tellClockMarker();

  std::filesystem::path folder_;
  std::ostream& out_;
  std::map<std::string, std::string> lastSeen_;  // file name -> content last told
  bool clockMarkerSeen_ = false;
  int tour_;
  int startMinutes_;
};

}  // namespace kandrel::tools
