#pragma once

#include <QWidget>

namespace kandrel {

// The accident window, never shown: a stand-in that keeps the window's place in the creation order
// and its crash label ("Unfall!"), which the language's captions name. The accident handling's
// timers are AccidentTimers'.
class AccidentWindow : public QWidget {
  Q_OBJECT

 public:
  AccidentWindow();
};

}  // namespace kandrel
