#pragma once

#include <QWidget>

#include "ui/window_set.h"

class QPushButton;

namespace kandrel {

class CockpitWindow;

// The menu panel: the actions of a running job, opened from the info bar's menu label.
class MenuPanel : public QWidget {
  Q_OBJECT

 public:
  explicit MenuPanel(AppContext& app);

  void setUp();
  void onShown();

  void toggleDestinationCodes();
  void toggleIbisCodes();
  void showTimetable();
  void showJobText();
  void closePanel();
  void finishTour();
  void fadeOut();
  void toggleSettings();
  void requestMinimap();
  void showCockpit();
  // Writes the report of the latest journal anew (a running job up to now) and opens it with
  // the system's browser.
  void openTourReport();
  // For a driver asking for help: the folder of "kandrel.log" in the system's file manager, and
  // the diagnostics on the clipboard.
  void openLogFolder();
  void copyDiagnostics();

  QWidget* leftPanel;
  QPushButton* finishButton;
  QPushButton* fadeOutButton;
  QPushButton* settingsButton;
  QPushButton* cockpitButton;
  QPushButton* tourReportButton;
  QPushButton* logFolderButton;
  QPushButton* closeButton;
  QWidget* rightPanel;
  QPushButton* timetableButton;
  QPushButton* destinationCodesButton;
  QPushButton* ibisCodesButton;
  QPushButton* jobTextButton;
  QPushButton* minimapButton;
  QPushButton* diagnosticsButton;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The code list window shows one of its two grids; the buttons switch between them.
  void toggleCodeList(QWidget& grid, QWidget& otherGrid);

  AppContext& app_;
  // Made at the first click on cockpitButton.
  CockpitWindow* cockpit_ = nullptr;
};

}  // namespace kandrel
