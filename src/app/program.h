#pragma once

#include <memory>

namespace kandrel {

class AccidentTimers;
class AccidentWindow;
class CodeListWindow;
class DeviceRequestWindow;
class EngineContext;
class FlashWindow;
class InfoBarWindow;
class JobTextWindow;
class MenuPanel;
class ProgramServers;
class SettingsPanel;
class ShowButtonWindow;
class StartWindow;
class TimetableWindow;
class WindowCoordinator;

// What the program made, for its start and end and for tests. Set once and never changed; the
// program owns them all.
struct ProgramParts {
  InfoBarWindow* infoBar = nullptr;
  AccidentWindow* accident = nullptr;
  AccidentTimers* accidentTimers = nullptr;
  FlashWindow* flash = nullptr;
  ShowButtonWindow* showButton = nullptr;
  SettingsPanel* settings = nullptr;
  TimetableWindow* timetable = nullptr;
  ProgramServers* servers = nullptr;
  DeviceRequestWindow* requestWindow = nullptr;
  CodeListWindow* codeList = nullptr;
  MenuPanel* menu = nullptr;
  StartWindow* start = nullptr;
  JobTextWindow* jobText = nullptr;
  WindowCoordinator* coordinator = nullptr;
};

// The composition root: on an engine context, makes the windows, the accident timers and the
// servers in the program's fixed order of twelve steps (info bar first), each step's set-up
// running before the next part exists, and then the coordinator that lets the windows meet. A
// set-up that fails is reported and the start-up goes on. Destroying it deletes them in reverse
// order.
class Program {
 public:
  explicit Program(EngineContext& engine);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  const ProgramParts& parts() const { return parts_; }

 private:
  template <class Step>
  void runStep(Step&& step);

  EngineContext& engine_;
  ProgramParts parts_;
  // In the order they are made, so that they go in reverse.
  std::unique_ptr<InfoBarWindow> infoBar_;
  std::unique_ptr<AccidentWindow> accident_;
  std::unique_ptr<AccidentTimers> accidentTimers_;
  std::unique_ptr<FlashWindow> flash_;
  std::unique_ptr<ShowButtonWindow> showButton_;
  std::unique_ptr<SettingsPanel> settings_;
  std::unique_ptr<TimetableWindow> timetable_;
  std::unique_ptr<ProgramServers> servers_;
  std::unique_ptr<DeviceRequestWindow> requestWindow_;
  std::unique_ptr<CodeListWindow> codeList_;
  std::unique_ptr<MenuPanel> menu_;
  std::unique_ptr<StartWindow> start_;
  std::unique_ptr<JobTextWindow> jobText_;
  std::unique_ptr<WindowCoordinator> coordinator_;
};

}  // namespace kandrel
