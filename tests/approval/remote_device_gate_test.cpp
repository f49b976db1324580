/*
 * Tests RemoteDeviceGate together with a real ApprovalBook. admits either serves a device or
 * refuses it, and an unknown device's request goes into the book; the driver's decision there
 * comes back to the gate, which then serves the address or keeps refusing it. An allowed address
 * is added to the list handed to the save function. Taking a permission away calls the onNarrowed
 * callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "approval/remote_device_gate.h"
#include "common/log/memory_log.h"

namespace kandrel {
namespace {

using namespace std::chrono_literals;
using Clock = RemoteDeviceGate::Clock;

const Clock::time_point t0 = Clock::time_point{} + 1h;

// gate_ is declared last and so destroyed first, while the book, the log and the members its
// callbacks write to still exist.
class RemoteDeviceGateTest : public ::testing::Test {
 protected:
  // Replaces any earlier gate. The saved lists and narrowings collect in the fixture, where a test
  // can count them.
  RemoteDeviceGate& makeGate(std::vector<std::string> allowed = {}, bool allowEvery = false) {
    gate_.emplace(
        book, std::move(allowed), allowEvery,
        [this](const std::vector<std::string>& addresses) { saved.push_back(addresses); }, log);
    gate_->onNarrowed([this] { ++narrowings; });
    return *gate_;
  }
  static DeviceAddress device(std::string text) { return {std::move(text), false}; }

  ApprovalBook book;
  MemoryLog log;
  std::vector<std::vector<std::string>> saved;
  int narrowings = 0;

 private:
  std::optional<RemoteDeviceGate> gate_;
};

TEST_F(RemoteDeviceGateTest, WhoIsServedWithoutAsking) {
  const struct {
    DeviceAddress address;
    std::vector<std::string> allowed;
    bool allowEvery;
    bool served;
  } cases[] = {
      {{"127.0.0.1", true}, {}, false, true},
      {device("192.168.1.23"), {}, false, false},
      {device("192.168.1.23"), {"192.168.1.23"}, false, true},
      {device("192.168.1.24"), {"192.168.1.23"}, false, false},
      {device("192.168.1.24"), {"192.168.1.23"}, true, true},
  };
  for (const auto& c : cases) {
    ApprovalBook fresh;
    // No save function is needed, because no request is decided here and the list stays as given.
    RemoteDeviceGate gate(fresh, c.allowed, c.allowEvery, {});
    EXPECT_EQ(gate.admits(c.address, t0), c.served) << c.address.text;
    // Serving and asking exclude each other: the list is empty exactly when the device was served.
    EXPECT_EQ(fresh.waiting().empty(), c.served) << c.address.text << ": asked or not";
  }
}

TEST_F(RemoteDeviceGateTest, TheDriversAllowIsKeptAndServed) {
  RemoteDeviceGate& gate = makeGate({"10.0.0.7"});
  EXPECT_FALSE(gate.admits(device("192.168.1.23"), t0));
  // The second attempt finds its request already waiting, so the list stays at one entry.
  EXPECT_FALSE(gate.admits(device("192.168.1.23"), t0 + 1s));
  ASSERT_EQ(book.waiting().size(), 1u);
  EXPECT_EQ(book.waiting()[0].address, "192.168.1.23");

  // Deciding in the book is enough; the gate learns of it through the callback it left with the
  // request.
  ASSERT_TRUE(book.decide(RequestKind::remoteDevice, "192.168.1.23", Decision::allow));
  EXPECT_TRUE(gate.admits(device("192.168.1.23"), t0 + 2s));
  // One save with the whole list, the earlier address first, not just the new one.
  EXPECT_EQ(saved, (std::vector<std::vector<std::string>>{{"10.0.0.7", "192.168.1.23"}}));
  EXPECT_TRUE(log.has("remote display: the driver allowed 192.168.1.23"));
  EXPECT_TRUE(
      log.has("remote display: refused a connection from 192.168.1.23 (not allowed yet, "
              "the driver is asked)"));

  // Forgetting saves the shortened list and counts as a narrowing. It is not a refusal, so the
  // next connection puts a new request into the book.
  gate.forget("192.168.1.23");
  EXPECT_FALSE(gate.serves(device("192.168.1.23")));
  EXPECT_EQ(saved.back(), std::vector<std::string>{"10.0.0.7"});
  EXPECT_EQ(narrowings, 1);
  EXPECT_FALSE(gate.admits(device("192.168.1.23"), t0 + 3s));
  EXPECT_EQ(book.waiting().size(), 1u) << "a forgotten device is asked about again";
}

TEST_F(RemoteDeviceGateTest, ARefusedDeviceIsNotAskedAboutAgainInThisRun) {
  RemoteDeviceGate& gate = makeGate();
  gate.admits(device("192.168.1.66"), t0);
  ASSERT_TRUE(book.decide(RequestKind::remoteDevice, "192.168.1.66", Decision::refuse));
  // Two minutes on, a waiting request would have expired, but the refusal still holds. It is not
  // saved, as the empty list of saves shows, and so lasts only as long as the gate.
  EXPECT_FALSE(gate.admits(device("192.168.1.66"), t0 + 2min));
  EXPECT_TRUE(book.waiting().empty());
  EXPECT_TRUE(saved.empty());
  EXPECT_TRUE(log.has("remote display: the driver refused 192.168.1.66"));
  EXPECT_TRUE(log.has("refused a connection from 192.168.1.66 (refused by the driver)"));
}

TEST_F(RemoteDeviceGateTest, SwitchingAllowEveryDeviceOffNarrows) {
  RemoteDeviceGate& gate = makeGate({}, true);
  EXPECT_TRUE(gate.admits(device("192.168.1.23"), t0));
  // The device was served only through this switch and never entered the allowed list, so it loses
  // access now. Switching back on widens access and leaves the count of narrowings at 1.
  gate.allowEveryDevice(false);
  EXPECT_EQ(narrowings, 1);
  EXPECT_FALSE(gate.serves(device("192.168.1.23")));
  gate.allowEveryDevice(true);
  EXPECT_EQ(narrowings, 1);
  EXPECT_TRUE(log.has("remote display: every device on the network is served"));
}

// "Never ask": an unknown device is refused without a request; the allowed ones stay served.
TEST_F(RemoteDeviceGateTest, NeverAskRefusesUnknownDevicesWithoutAsking) {
  RemoteDeviceGate& gate = makeGate({"192.168.1.5"});
  // Set on the book, not on the gate: it stops new requests but does not touch the gate's allowed
  // list.
  book.neverAsk(true);
  EXPECT_FALSE(gate.admits(device("192.168.1.23"), t0));
  EXPECT_TRUE(book.waiting().empty());
  EXPECT_TRUE(
      log.has("refused a connection from 192.168.1.23 (not allowed, the driver asked not "
              "to be asked)"));
  EXPECT_TRUE(gate.admits(device("192.168.1.5"), t0));
}

// A flood of connections leaves a few lines a minute and the count of the rest.
TEST_F(RemoteDeviceGateTest, RefusedConnectionsAreNotedWithoutFloodingTheLog) {
  RemoteDeviceGate& gate = makeGate();
  // 1000 connections from 50 addresses within one second, so all of them fall into the same minute
  // of the log.
  for (int i = 0; i < 1000; ++i) {
    gate.admits(device("10.0.3." + std::to_string(i % 50)), t0 + std::chrono::milliseconds(i));
  }
  EXPECT_EQ(log.events().size(), RefusalLog::kLinesPerMinute);
  gate.admits(device("10.0.3.1"), t0 + 1min);
  const auto events = log.events();
  // The first refusal of the next minute writes two lines: the count of those left out, 1000 less
  // the 10 written, and then its own.
  ASSERT_EQ(events.size(), RefusalLog::kLinesPerMinute + 2);
  EXPECT_EQ(events[RefusalLog::kLinesPerMinute],
            "remote display: refused 990 more connections in the minute before");
  EXPECT_EQ(book.waiting().size(), 1u) << "the others stopped asking a minute ago";
}

}  // namespace
}  // namespace kandrel
