/*
 * Builds a black, frameless 326 by 159 window; its FormCreate step reads the job file in the
 * program folder.
 */
#include "overlay/pauseu.h"

#include <stdexcept>

#include "app/engine_context.h"
#include "app/overlay_window.h"
#include "common/exchange/exchange_files.h"

namespace kandrel {

TPause::TPause(AppContext& app) : app_(app) {
  setObjectName(QStringLiteral("Pause"));
  setWindowTitle(QStringLiteral("Pause"));
  applyOverlayLook(*this, {Qt::black, 255, WindowFrame::none});
  resize(326, 159);
}

void TPause::FormCreate() {
  const auto jobFile = exchange::readJobFile(app_.engine.programDir);
  // When readJobFile yields nothing the check is skipped; only an invalid job kind throws.
  if (jobFile && jobFile->jobKind.isInvalid()) {
    throw std::runtime_error("auftragInfos.cfg: the job kind on line 3 is no whole number");
  }
}

}  // namespace kandrel
