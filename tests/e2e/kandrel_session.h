#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/simulator_stand_in_child.h"
#include "e2e/child_process.h"
#include "e2e/kandrel_ports.h"
#include "e2e/program_folder.h"

namespace kandrel::e2e {

// Kandrel running as a process in a temporary program folder prepared by the career application
// stand-in, with the fake simulator process, the plugin simulator and the career watch around it.
class KandrelSession {
 public:
  // Throws std::runtime_error with a plain reason when something cannot start (a port taken,
  // Kandrel ending early).
  KandrelSession();
  ~KandrelSession();

  const ProgramFolder& folder() const { return folder_; }
  ChildProcess& kandrel() { return *kandrel_; }
  std::string pluginOutput() const { return plugin_->output(); }
  std::string careerOutput() const { return career_->output(); }
  std::string kandrelOutput() const { return kandrel_->output(); }

  // One request on a fresh connection; the reply line, or nothing when none came in time.
  std::optional<std::string> ask(std::uint16_t port, const std::string& request) const;

  // The fake simulator process: end it like a crash, start it again, reach its driver record.
  void killSimulator();
  void startSimulator();
  void setCompletedTours(int tours);
  std::optional<int> completedTours() const;

 private:
  ProgramFolder folder_;
  std::unique_ptr<testing::SimulatorStandInChild> simulator_;
  std::unique_ptr<ChildProcess> kandrel_;
  std::unique_ptr<ChildProcess> plugin_;
  std::unique_ptr<ChildProcess> career_;
};

}  // namespace kandrel::e2e
