/*
 * A window shows the job's instructions in one word-wrapped label inside a vertical scroll area.
 * The constructor puts a placeholder sentence into the label, and it stays until a showing finds a
 * text file that yields lines. The show handler first emits the signal that lets a listener place
 * the window, then loads the file, so the text is read at showing and not at construction. Closing
 * hands the focus back to the simulator.
 */
#include "ui/job_text_window.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <filesystem>
#include <string>

#include "bar/panel_placement.h"
#include "common/exchange/exchange_files.h"
#include "common/text_file.h"
#include "context/engine_context.h"
#include "ui/control_font.h"
#include "ui/handler_guard.h"
#include "ui/overlay_look.h"

namespace kandrel {
namespace {

constexpr int kDesignAlpha = 205;

}  // namespace

JobTextWindow::JobTextWindow(EngineContext& engine) : engine_(engine) {
  setObjectName(QStringLiteral("jobTextWindow"));
  applyOverlayLook(*this, {Qt::black, kDesignAlpha, WindowFrame::normal});

  auto* scrollArea = new QScrollArea(this);
  scrollArea->setObjectName(QStringLiteral("scrollArea"));
  scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The label follows the width of the viewport, which lets its word wrap work; with the
  // horizontal bar off, wider text could not be reached.
  scrollArea->setWidgetResizable(true);
  scrollArea->setFrameShape(QFrame::NoFrame);
  scrollArea->setStyleSheet(QStringLiteral("background: black;"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scrollArea);

  textLabel_ = new QLabel(QStringLiteral("Kein Auftrag verfügbar."));
  textLabel_->setObjectName(QStringLiteral("textLabel"));
  textLabel_->setStyleSheet(QStringLiteral("color: white;"));
  setFontPixels(*textLabel_, 16);
  textLabel_->setWordWrap(true);
  textLabel_->setMargin(4);
  // The career application's text is shown as it is, never taken for markup.
  textLabel_->setTextFormat(Qt::PlainText);
  textLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  scrollArea->setWidget(textLabel_);
}

void JobTextWindow::setUp(int menuLeft) {
  const QRect screen = screenArea();
  const Box box = jobTextBox({screen.width(), screen.height()}, menuLeft);
  resize(box.width, box.height);
  // Only the horizontal position is set here; the window keeps its current top.
  move(box.left, y());
}

void JobTextWindow::onShown() {
  Q_EMIT shown();

  const auto textFile = exchange::exchangePath(engine_.programDir, exchange::kJobTextFile);
  // With an error code, a failing check counts as "no such file" instead of throwing, and the
  // label keeps its text.
  std::error_code error;
  if (!std::filesystem::exists(textFile, error)) return;
  const auto lines = loadTextLines(textFile);
  // An unreadable file gives no lines at all (an empty one gives one): keep the last text then.
  if (lines.empty()) return;
  // Line breaks go between the lines only: "A", "B" becomes "A\nB", with none added at the end.
  std::string text = lines.front();
  for (auto line = lines.begin() + 1; line != lines.end(); ++line) text += '\n' + *line;
  textLabel_->setText(QString::fromStdString(text));
}

void JobTextWindow::onClosed() { focusSimulator(engine_); }

void JobTextWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  runShowHandler(this, engine_.language, *event, [this] { onShown(); });
}

void JobTextWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  runGuarded(this, engine_.language, [this] { onClosed(); });
}

}  // namespace kandrel
