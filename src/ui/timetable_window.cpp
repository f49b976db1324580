/*
 * Shows a picture in a scroll area that can be zoomed and dragged. original_ keeps the loaded
 * picture unscaled, and each zoom scales that one anew, so repeated zooming costs no sharpness. A
 * zoom key or the wheel first changes zoom_ and then calls applyZoom(), which redraws the label
 * and sets the scroll bars; a drag moves the scroll bars alone. Keys reach the window itself,
 * while wheel and mouse come through the filter on the viewport.
 */
#include "ui/timetable_window.h"

#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "bar/timetable_picture.h"
#include "common/path_text.h"
#include "context/engine_context.h"
#include "ui/handler_guard.h"
#include "ui/overlay_look.h"

namespace kandrel {
namespace {

constexpr QSize kDesignSize{1025, 732};

QString toQString(const std::filesystem::path& path) {
  return QString::fromStdU16String(path.u16string());
}

}  // namespace

TimetableWindow::TimetableWindow(EngineContext& engine) : engine_(engine) {
  setObjectName(QStringLiteral("timetableWindow"));
  setWindowTitle(QStringLiteral("Fahrplan"));
  // CustomizeWindowHint drops the default title bar, so just the parts listed here appear; a
  // maximize button would make no sense with the fixed size.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(kDesignSize);
  scrollArea_ = new QScrollArea(this);
  scrollArea_->setObjectName(QStringLiteral("scrollArea"));
  scrollArea_->setGeometry(rect());
  scrollArea_->setFrameShape(QFrame::NoFrame);
  scrollArea_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  picture_ = new QLabel;
  picture_->setObjectName(QStringLiteral("picture"));
  picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  scrollArea_->setWidget(picture_);
  // Qt runs the filter installed last first, so the window gets the wheel before the scroll area
  // can scroll with it.
  scrollArea_->viewport()->installEventFilter(this);
  scrollArea_->viewport()->setCursor(Qt::OpenHandCursor);
}

void TimetableWindow::setUp() {
  const QRect screen = screenArea();
  move(screen.x() + (screen.width() - width()) / 2, screen.y() + (screen.height() - height()) / 2);
}

void TimetableWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  runShowHandler(this, engine_.language, *event, [this] { loadTimetableImage(); });
}

// Both failures return before original_, zoom_ or the label is touched, so a picture loaded
// earlier stays usable. Before the first success original_ is null and applyZoom() does nothing.
void TimetableWindow::loadTimetableImage() {
  const auto lookup =
      findTimetablePicture(engine_.programDir, engine_.store.get(slot::timetableTexture));
  if (!lookup.file) {
    engine_.userInterface.showModalMessage(
        engine_.language.textWith(TextKey::timetableMissing, lookup.missingPath));
    return;
  }
  // The reader picks the format by the file name's extension first.
  QImageReader reader(toQString(*lookup.file));
  const QImage image = reader.read();
  if (image.isNull()) {
    engine_.userInterface.showModalMessage(
        engine_.language.textWith(TextKey::pictureUnreadable, pathText(*lookup.file)));
    return;
  }
  // A new picture starts at its own size at its top left corner.
  original_ = QPixmap::fromImage(image);
  zoom_.reset();
  picture_->setPixmap(original_);
  picture_->adjustSize();
  scrollArea_->horizontalScrollBar()->setValue(0);
  scrollArea_->verticalScrollBar()->setValue(0);
}

// The keys have no pointer position to go by, so they zoom about the middle of the view.
void TimetableWindow::zoomIn() {
  zoom_.zoomIn();
  applyZoom(scrollArea_->viewport()->rect().center());
}

void TimetableWindow::zoomOut() {
  zoom_.zoomOut();
  applyZoom(scrollArea_->viewport()->rect().center());
}

void TimetableWindow::fitToWindow() {
  const QSize view = scrollArea_->viewport()->size();
  zoom_.fit(original_.width(), original_.height(), view.width(), view.height());
  applyZoom({});
}

void TimetableWindow::showOwnSize() {
  zoom_.reset();
  applyZoom({});
}

void TimetableWindow::applyZoom(QPoint anchor) {
  if (original_.isNull()) return;
  QScrollBar& across = *scrollArea_->horizontalScrollBar();
  QScrollBar& down = *scrollArea_->verticalScrollBar();
  // zoom_ already holds the new factor here, so the old one is read off the label: 1500 pixels
  // shown of an original 1000 wide give 1.5.
  const double before = picture_->pixmap().isNull()
                            ? 1.0
                            : static_cast<double>(picture_->pixmap().width()) / original_.width();
  // The point under the anchor in unscaled picture pixels. Scrolled to (200, 0) at factor 1 with
  // the anchor at (100, 50) it is (300, 50); at factor 1.5 the corner becomes (350, 25), which
  // puts that point under the anchor again.
  const QPointF pointed = (QPointF(across.value(), down.value()) + anchor) / before;
  const double factor = zoom_.factor();
  picture_->setPixmap(factor == 1.0
                          ? original_
                          : original_.scaled(original_.size() * factor, Qt::KeepAspectRatio,
                                             Qt::SmoothTransformation));
  // Has to come before the scroll bars are set: the label's new size gives them their new range,
  // and a value outside the range is cut to its nearest end.
  picture_->adjustSize();
  const QPointF corner = pointed * factor - anchor;
  across.setValue(static_cast<int>(corner.x()));
  down.setValue(static_cast<int>(corner.y()));
}

void TimetableWindow::drag(QPoint to) {
  // The picture follows the hand, so the scroll bars go the other way: from x 100 to 130, a value
  // of 200 becomes 170. Each move counts from the last one, not from the press.
  const QPoint moved = to - dragFrom_;
  dragFrom_ = to;
  QScrollBar& across = *scrollArea_->horizontalScrollBar();
  QScrollBar& down = *scrollArea_->verticalScrollBar();
  across.setValue(across.value() - moved.x());
  down.setValue(down.value() - moved.y());
}

void TimetableWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Plus:
    // On many keyboards "+" is the shifted "=", so the key works without Shift as well.
    case Qt::Key_Equal:
      zoomIn();
      return;
    case Qt::Key_Minus:
      zoomOut();
      return;
    case Qt::Key_F:
      fitToWindow();
      return;
    case Qt::Key_0:
      showOwnSize();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

bool TimetableWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != scrollArea_->viewport()) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Wheel: {
      const auto* wheel = static_cast<QWheelEvent*>(event);
      // A purely sideways turn is left to the scroll area; any other is used up here, or it would
      // scroll the picture as well as zoom it.
      if (wheel->angleDelta().y() == 0) return false;
      if (wheel->angleDelta().y() > 0) {
        zoom_.zoomIn();
      } else {
        zoom_.zoomOut();
      }
      applyZoom(wheel->position().toPoint());
      return true;
    }
    case QEvent::MouseButtonPress:
      dragFrom_ = static_cast<QMouseEvent*>(event)->position().toPoint();
      scrollArea_->viewport()->setCursor(Qt::ClosedHandCursor);
      return true;
    case QEvent::MouseMove:
      if (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton) {
        drag(static_cast<QMouseEvent*>(event)->position().toPoint());
      }
      return true;
    case QEvent::MouseButtonRelease:
      scrollArea_->viewport()->setCursor(Qt::OpenHandCursor);
      return true;
    default:
      return false;
  }
}

}  // namespace kandrel
