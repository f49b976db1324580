#pragma once

#include <QWidget>

class QPushButton;

namespace kandrel {

class EngineContext;

// The menu panel: the actions of a running job, opened from the info bar's menu label. What
// concerns other windows it tells by its signals; the minimap, the tour report, the duty roster
// and the help a driver asks for (the log folder, the diagnostics) it does itself.
class MenuPanel : public QWidget {
  Q_OBJECT

 public:
  explicit MenuPanel(EngineContext& engine);

  void setUp();
  // Both finish buttons follow the info bar's finish state.
  void setFinishAllowed(bool allowed);

 Q_SIGNALS:
  void shown();
  void finishClicked();
  void fadeOutClicked();
  void settingsClicked();
  void cockpitClicked();
  void timetableClicked();
  void destinationCodesClicked();
  void ibisCodesClicked();
  // The job text button, when there is no duty roster to open instead.
  void jobTextClicked();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showJobText();
  void closePanel();
  void requestMinimap();
  // Writes the report of the latest journal anew (a running job up to now) and opens it with
  // the system's browser.
  void openTourReport();
  // The folder of "kandrel.log" in the system's file manager.
  void openLogFolder();
  // The diagnostics on the clipboard, and a word that they are there.
  void copyDiagnostics();

  EngineContext& engine_;
  QPushButton* finishButton_ = nullptr;
};

}  // namespace kandrel
