// The info bar and the career application stand-in taking turns over two tours: the driver finishes
// a tour, the career application evaluates it and hands out the next job, the driver confirms the
// new schedule, drives and finishes again.
#include <QPushButton>
#include <QTest>
#include <sstream>

#include "bridge/fake_simulator_layout.h"
#include "career_watch.h"
#include "ui/info_bar_window.h"
#include "ui/menu_panel.h"
#include "ui/process_events_until.h"
#include "ui/program_fixture.h"

namespace kandrel {
namespace {

class TourCycleTest : public testing::ProgramFixture {
 protected:
  void completeTours(std::int32_t tours) {
    record_[0] = tours;
    testing::FakeSimulatorLayout::setRecord(*simulator, record_);
    ASSERT_TRUE(testing::processEventsUntil(
        [&] { return std::get<std::int32_t>(engine->reader().getRecordValue(0)) == tours; }));
  }

  void tick(InfoBarWindow& bar) {
    for (int tick = 0; tick < 2; ++tick) bar.refresh();
  }

  driver_record::RecordValues record_ = driver_record::zeroRecord();
};

TEST_F(TourCycleTest, ATourAfterANewJobCanBeFinishedToo) {
  testing::FakeSimulatorLayout::start(*simulator);
  start();
  InfoBarWindow& bar = *set().infoBar;
  bar.show();
  engine->store.set(slot::clockText, "14:38:02");
  engine->store.set(slot::tankLevel, "73.5");
  engine->store.set(slot::temperatureOutside, "3");  // the plugin sends values
  std::ostringstream careerOutput;
  tools::CareerWatch career(folder.path(), careerOutput);
  bar.confirmSchedule();

  completeTours(1);
  QTest::mouseClick(testing::control<QPushButton>(&bar, "finishButton"), Qt::LeftButton);
  ASSERT_TRUE(folder.exists("abschliessen.anfrage"));
  ASSERT_FALSE(testing::control<QPushButton>(&bar, "finishButton")->isEnabled());

  career.poll();
  ASSERT_NE(careerOutput.str().find("new job"), std::string::npos) << careerOutput.str();
  tick(bar);
  EXPECT_FALSE(folder.exists("neuerAuftrag.anfrage"));
  EXPECT_FALSE(folder.exists("buttonenable.anfrage"));
  EXPECT_EQ(bar.bar().jobTour(), "4");
  EXPECT_FALSE(bar.bar().scheduleConfirmed());
  EXPECT_TRUE(testing::control<QPushButton>(&bar, "finishButton")->isEnabled());
  EXPECT_TRUE(testing::control<QPushButton>(set().menu, "finishButton")->isEnabled());

  bar.confirmSchedule();
  tick(bar);
  EXPECT_EQ(testing::control<QLabel>(&bar, "clockLine")->text().left(8),
            QStringLiteral("14:38:02"));
  completeTours(2);
  QTest::mouseClick(testing::control<QPushButton>(set().menu, "finishButton"), Qt::LeftButton);
  EXPECT_TRUE(folder.exists("abschliessen.anfrage"));
  for (const std::string& message : ui.messages()) {
    EXPECT_NE(message, engine->language.text(TextKey::finishFirst));
  }
}

// A new job alone enables finishing: the career application has evaluated the last tour before it
// hands out the next one, even when its "buttonenable.anfrage" never comes.
TEST_F(TourCycleTest, ANewJobEnablesFinishingWithoutTheEnableMarker) {
  testing::FakeSimulatorLayout::start(*simulator);
  start();
  InfoBarWindow& bar = *set().infoBar;
  bar.show();
  completeTours(1);
  QTest::mouseClick(testing::control<QPushButton>(&bar, "finishButton"), Qt::LeftButton);
  ASSERT_FALSE(testing::control<QPushButton>(&bar, "finishButton")->isEnabled());

  folder.write("neuerAuftrag.anfrage", "42\r\n9\r\n16:00\r\n");
  tick(bar);
  EXPECT_TRUE(testing::control<QPushButton>(&bar, "finishButton")->isEnabled());
}

}  // namespace
}  // namespace kandrel
