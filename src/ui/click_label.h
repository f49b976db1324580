#pragma once

#include <QLabel>
#include <QMouseEvent>

namespace kandrel {

// A label that reports a click with the left button, for captions that act as buttons.
class ClickLabel final : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 Q_SIGNALS:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      Q_EMIT clicked();
    }
    QLabel::mouseReleaseEvent(event);
  }
};

}  // namespace kandrel
