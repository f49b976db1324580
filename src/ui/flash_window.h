#pragma once

#include <QWidget>

class QTimer;

namespace kandrel {

class EngineContext;

// The speed camera flash: a red veil over the whole screen for 200 ms.
class FlashWindow : public QWidget {
  Q_OBJECT

 public:
  explicit FlashWindow(EngineContext& engine);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void endFlash();

  EngineContext& engine_;
  QTimer* flashTimer_;
};

}  // namespace kandrel
