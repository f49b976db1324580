#pragma once

#include <QWidget>

namespace kandrel {

class EngineContext;

// The start window ("Form1"), created in its place of the creation order and never shown: a
// stand-in whose button would show the speed the plugin sent.
class StartWindow : public QWidget {
  Q_OBJECT

 public:
  explicit StartWindow(EngineContext& engine);

 private:
  void showSpeed();

  EngineContext& engine_;
};

}  // namespace kandrel
