/*
 * Shows the job's text in a scrolling label inside a dark, half-transparent window. The
 * constructor builds the widgets with a placeholder text, setUp sizes the window from the screen
 * and the menu panel, and each show runs onShown, which places the window against the info bar and
 * then loads the text file anew. A close event hands the keyboard back to the simulator.
 */
#include "ui/job_text_window.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <filesystem>
#include <string>

#include "context/engine_context.h"
#include "common/exchange/exchange_files.h"
#include "common/text_file.h"
#include "overlay/panel_placement.h"
#include "ui/control_font.h"
#include "ui/handler_guard.h"
#include "ui/info_bar_window.h"
#include "ui/menu_panel.h"
#include "ui/overlay_window.h"

namespace kandrel {
namespace {

constexpr int kDesignAlpha = 205;

}  // namespace

JobTextWindow::JobTextWindow(AppContext& app) : app_(app) {
  setObjectName(QStringLiteral("jobTextWindow"));
  applyOverlayLook(*this, {Qt::black, kDesignAlpha, WindowFrame::normal});

  scrollArea = new QScrollArea(this);
  scrollArea->setObjectName(QStringLiteral("scrollArea"));
  scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scrollArea->setWidgetResizable(true);
  scrollArea->setFrameShape(QFrame::NoFrame);
  scrollArea->setStyleSheet(QStringLiteral("background: black;"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scrollArea);

  textLabel = new QLabel(QStringLiteral("Kein Auftrag verfügbar."));
  textLabel->setObjectName(QStringLiteral("textLabel"));
  textLabel->setStyleSheet(QStringLiteral("color: white;"));
  setFontPixels(*textLabel, 16);
  textLabel->setWordWrap(true);
  textLabel->setMargin(4);
  // The career application's text is shown as it is, never taken for markup.
  textLabel->setTextFormat(Qt::PlainText);
  textLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  scrollArea->setWidget(textLabel);
}

void JobTextWindow::setUp() {
  const QRect screen = screenArea();
  // The menu's left edge goes into the box, so the menu panel must already have its place when
  // this runs. The window keeps its y here; onShown sets the final position.
  const Box box = jobTextBox({screen.width(), screen.height()}, app_.windows.menu->x());
  resize(box.width, box.height);
  move(box.left, y());
}

void JobTextWindow::onShown() {
  const QWidget& bar = *app_.windows.infoBar;
  const QRect screen = screenArea();
  const Point place =
      jobTextPlace({screen.width(), screen.height()}, {bar.x(), bar.y(), bar.width(), bar.height()},
                   {x(), y(), width(), height()});
  move(place.left, place.top);

  const auto textFile = exchange::exchangePath(app_.engine.programDir, exchange::kJobTextFile);
  std::error_code error;
  // With the error code the check does not throw. A missing or unreachable file leaves the label
  // as it is: the constructor's placeholder, or the text of an earlier show.
  if (!std::filesystem::exists(textFile, error)) return;
  const auto lines = loadTextLines(textFile);
  // An unreadable file gives no lines at all (an empty one gives one): keep the last text then.
  if (lines.empty()) return;
  // Line breaks go between the lines and not after the last: "A" and "B" become "A\nB". front()
  // relies on the check for empty above.
  std::string text = lines.front();
  for (auto line = lines.begin() + 1; line != lines.end(); ++line) text += '\n' + *line;
  textLabel->setText(QString::fromStdString(text));
}

// Runs on a close event. The menu panel hides this window instead, which sends none.
void JobTextWindow::onClosed() { focusSimulator(app_.engine); }

void JobTextWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  runShowHandler(this, app_.engine.language, *event, [this] { onShown(); });
}

void JobTextWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  runGuarded(this, app_.engine.language, [this] { onClosed(); });
}

}  // namespace kandrel
