/*
 * Shows the picture of the current timetable in a window of fixed size. Showing the window looks
 * the file up from the store's timetable texture, reads it and puts it in the label.
 * loadTimetableImage can also be called directly, without a showing, and a failed lookup or read
 * ends in a modal message.
 */
#include "overlay/fahrplanu.h"

#include <QImageReader>
#include <QLabel>
#include <QPixmap>

#include "app/engine_context.h"
#include "app/handler_guard.h"
#include "app/overlay_window.h"
#include "overlay/timetable_picture.h"

namespace kandrel {
namespace {

constexpr QSize kDesignSize{1025, 732};

QString toQString(const std::filesystem::path& path) {
  // Going through UTF-16 keeps umlauts in folder names intact whatever the system's code page.
  return QString::fromStdU16String(path.u16string());
}

}  // namespace

TFahrplan::TFahrplan(AppContext& app) : app_(app) {
  setObjectName(QStringLiteral("Fahrplan"));
  setWindowTitle(QStringLiteral("Fahrplan"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  // Must come before the label takes rect() below, which would otherwise be the default size.
  setFixedSize(kDesignSize);
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(rect());
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TFahrplan::FormCreate() {
  const QRect screen = screenArea();
  // On a 1920 by 1080 area at 0,0 this gives 447,174.
  move(screen.x() + (screen.width() - width()) / 2, screen.y() + (screen.height() - height()) / 2);
}

void TFahrplan::FormShow() { loadTimetableImage(); }

void TFahrplan::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  runGuarded(this, [this] { FormShow(); });
}

void TFahrplan::loadTimetableImage() {
  const auto lookup =
      findTimetablePicture(app_.engine.programDir, app_.engine.store.get(slot::timetableTexture));
  if (!lookup.file) {
    app_.engine.userInterface.showModalMessage(lookup.missingMessage);
    return;
  }
  // The reader picks the format by the file name's extension first.
  QImageReader reader(toQString(*lookup.file));
  const QImage picture = reader.read();
  if (picture.isNull()) {
    app_.engine.userInterface.showModalMessage(unreadablePictureMessage(*lookup.file));
    return;
  }
  // Reached with a readable picture only, so after a failure the label keeps the previous one.
  Image1->setPixmap(QPixmap::fromImage(picture));
}

}  // namespace kandrel
