/*
 * Sets up the black break widget and checks the job file's job kind during setup.
 */
#include "ui/break_window.h"

#include <stdexcept>

#include "context/engine_context.h"
#include "common/exchange/exchange_files.h"
#include "ui/overlay_window.h"

namespace kandrel {

BreakWindow::BreakWindow(AppContext& app) : app_(app) {
  setObjectName(QStringLiteral("breakWindow"));
  setWindowTitle(QStringLiteral("Pause"));
  applyOverlayLook(*this, {Qt::black, 255, WindowFrame::none});
  resize(326, 159);
}

void BreakWindow::setUp() {
  const auto jobFile = exchange::readJobFile(app_.engine.programDir);
  // Without a job file the first test fails and setup passes quietly; only an invalid kind throws,
  // to the caller.
  if (jobFile && jobFile->jobKind.isInvalid()) {
    throw std::runtime_error("auftragInfos.cfg: the job kind on line 4 is no whole number");
  }
}

}  // namespace kandrel
