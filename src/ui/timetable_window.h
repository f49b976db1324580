#pragma once

#include <QWidget>

#include "ui/window_set.h"

class QLabel;

namespace kandrel {

// The timetable viewer: the picture of the current tour's timetable from the simulator's texture
// folder, at its own size from the top left corner. An ordinary window, neither on top nor blended.
class TimetableWindow : public QWidget {
  Q_OBJECT

 public:
  explicit TimetableWindow(AppContext& app);

  void setUp();
  void onShown();
  // Loads the picture the plugin named last; the info bar also calls it to reload while hidden.
  void loadTimetableImage();

  QLabel* picture;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  AppContext& app_;
};

}  // namespace kandrel
