#pragma once

#include <chrono>

#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>

namespace kandrel::testing {

// The bound of every wait on the event loop: generous, since it only ends a failing run.
inline constexpr std::chrono::milliseconds kEventWaitLimit{10000};

// Runs the event loop until the condition holds or the limit has passed. The caller asserts the
// result (ASSERT_TRUE), so a wait that runs out fails the test: Qt's own QTRY_ and QCOMPARE
// macros only return from the test body, which GoogleTest then counts as passed.
template <class Condition>
::testing::AssertionResult processEventsUntil(Condition condition,
                                              std::chrono::milliseconds limit = kEventWaitLimit) {
  if (QTest::qWaitFor(condition, static_cast<int>(limit.count())))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "the condition did not hold within " << limit.count() << " ms";
}

}  // namespace kandrel::testing
