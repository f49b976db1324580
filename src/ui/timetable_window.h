#pragma once

#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include "bar/picture_zoom.h"

class QLabel;
class QScrollArea;

namespace kandrel {

class EngineContext;

// The timetable viewer: the picture of the current tour's timetable from the simulator's texture
// folder, at its own size from the top left corner. A larger picture scrolls (scroll bars, or
// dragging it) and zooms (the wheel, "+" and "-"; "F" fits it to the window, "0" gives its own size
// back). An ordinary window, neither on top nor blended.
class TimetableWindow : public QWidget {
  Q_OBJECT

 public:
  explicit TimetableWindow(EngineContext& engine);

  void setUp();
  // Loads the picture the plugin named last; a confirmed schedule reloads it while hidden.
  void loadTimetableImage();

  void zoomIn();
  void zoomOut();
  void fitToWindow();
  void showOwnSize();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Draws the picture at the zoom, keeping the point under `anchor` (view coordinates) in place.
  void applyZoom(QPoint anchor);
  void drag(QPoint to);

  EngineContext& engine_;
  QScrollArea* scrollArea_;
  QLabel* picture_;  // shows the picture at the current zoom
  QPixmap original_;
  PictureZoom zoom_;
  QPoint dragFrom_;
};

}  // namespace kandrel
