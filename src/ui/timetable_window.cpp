#include "ui/timetable_window.h"

#include <QImageReader>
#include <QLabel>
#include <QPixmap>

#include "app/engine_context.h"
#include "overlay/timetable_picture.h"
#include "ui/handler_guard.h"
#include "ui/overlay_window.h"

namespace kandrel {
namespace {

constexpr QSize kDesignSize{1025, 732};

QString toQString(const std::filesystem::path& path) {
  return QString::fromStdU16String(path.u16string());
}

}  // namespace

TimetableWindow::TimetableWindow(AppContext& app) : app_(app) {
  setObjectName(QStringLiteral("timetableWindow"));
  setWindowTitle(QStringLiteral("Fahrplan"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(kDesignSize);
  picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("picture"));
  picture->setGeometry(rect());
  picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TimetableWindow::setUp() {
  const QRect screen = screenArea();
  move(screen.x() + (screen.width() - width()) / 2, screen.y() + (screen.height() - height()) / 2);
}

void TimetableWindow::onShown() { loadTimetableImage(); }

void TimetableWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  runGuarded(this, [this] { onShown(); });
}

void TimetableWindow::loadTimetableImage() {
  const auto lookup =
      findTimetablePicture(app_.engine.programDir, app_.engine.store.get(slot::timetableTexture));
  if (!lookup.file) {
    app_.engine.userInterface.showModalMessage(lookup.missingMessage);
    return;
  }
  // The reader picks the format by the file name's extension first.
  QImageReader reader(toQString(*lookup.file));
  const QImage image = reader.read();
  if (image.isNull()) {
    app_.engine.userInterface.showModalMessage(unreadablePictureMessage(*lookup.file));
    return;
  }
  picture->setPixmap(QPixmap::fromImage(image));
}

}  // namespace kandrel
