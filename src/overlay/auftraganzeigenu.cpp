/*
 * Shows the job's instructions as wrapped text in a scrolling black window. Each time it is shown
 * it moves to just below the bar and reads the text file anew; when the file is missing or gives
 * no lines, the text from before stays, which at first is the German placeholder. Closing it gives
 * the focus back to the simulator.
 */
#include "overlay/auftraganzeigenu.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <filesystem>
#include <string>

#include "app/control_font.h"
#include "app/engine_context.h"
#include "app/handler_guard.h"
#include "app/overlay_window.h"
#include "common/exchange/exchange_files.h"
#include "common/text_file.h"
#include "overlay/infoleisteu.h"
#include "overlay/infosu.h"
#include "overlay/panel_placement.h"

namespace kandrel {
namespace {

constexpr int kDesignAlpha = 205;

}  // namespace

TAuftragAnzeige::TAuftragAnzeige(AppContext& app) : app_(app) {
  setObjectName(QStringLiteral("AuftragAnzeige"));
  applyOverlayLook(*this, {Qt::black, kDesignAlpha, WindowFrame::normal});

  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Lets the label take the width of the view, so its text wraps there. With the horizontal scroll
  // bar off, a wider label would be cut off.
  ScrollBox1->setWidgetResizable(true);
  ScrollBox1->setFrameShape(QFrame::NoFrame);
  ScrollBox1->setStyleSheet(QStringLiteral("background: black;"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ScrollBox1);

  Label1 = new QLabel(QStringLiteral("Kein Auftrag verfügbar."));
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setStyleSheet(QStringLiteral("color: white;"));
  setFontPixels(*Label1, 16);
  Label1->setWordWrap(true);
  Label1->setMargin(4);
  // The career application's text is shown as it is, never taken for markup.
  Label1->setTextFormat(Qt::PlainText);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The label was made without a parent; the scroll area takes ownership of it here.
  ScrollBox1->setWidget(Label1);
}

// Only the left edge and the size are settled here, from the place of the Infos window, which must
// be set before. The top follows the bar and is set at each show.
void TAuftragAnzeige::FormCreate() {
  const QRect screen = screenArea();
  const Box box = jobTextBox({screen.width(), screen.height()}, app_.windows.Infos->x());
  resize(box.width, box.height);
  move(box.left, y());
}

void TAuftragAnzeige::FormShow() {
  const QWidget& bar = *app_.windows.Infoleiste;
  move(x(), bar.y() + bar.height());

  const auto jobText = exchange::exchangePath(app_.engine.programDir, exchange::kJobTextFile);
  // With an error code, exists() does not throw; a failed check gives false and the old text
  // stays.
  std::error_code error;
  if (!std::filesystem::exists(jobText, error)) return;
  const auto lines = LoadTextLines(jobText);
  // An unreadable file gives no lines at all (an empty one gives one): keep the last text then.
  if (lines.empty()) return;
  std::string text = lines.front();
  // Line breaks go between the lines only: "A", "", "B" becomes "A\n\nB" with no break at the end.
  // A file with one empty line blanks the label.
  for (auto line = lines.begin() + 1; line != lines.end(); ++line) text += '\n' + *line;
  Label1->setText(QString::fromStdString(text));
}

void TAuftragAnzeige::FormClose() { focusSimulator(app_.engine); }

void TAuftragAnzeige::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  runGuarded(this, [this] { FormShow(); });
}

void TAuftragAnzeige::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  runGuarded(this, [this] { FormClose(); });
}

}  // namespace kandrel
