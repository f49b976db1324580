#pragma once

#include <QtGlobal>

namespace kandrel::testing {

// Window tests draw on Qt's offscreen platform, so that they run the same with a display or
// without one; a platform the environment names (QT_QPA_PLATFORM=xcb to watch them) is kept.
// Called before the test program makes its application object.
inline void useOffscreenPlatformUnlessNamed() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace kandrel::testing
