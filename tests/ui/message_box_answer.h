#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace kandrel::testing {

// Answers the next modal message box as soon as it is open; returns its text through `text`.
inline void answerNextMessageBox(QMessageBox::StandardButton answer, QString* text = nullptr) {
  QTimer::singleShot(0, qApp, [answer, text] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr) << "no message box open";
    if (text) *text = box->text();
    box->button(answer)->click();
  });
}

}  // namespace kandrel::testing
