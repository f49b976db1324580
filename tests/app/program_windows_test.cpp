/*
 * Runs the program's real windows on top of a fixture that supplies the engine, the folder and
 * fakes for the simulator, firewall and messages. Files that the start has to read are written
 * before start(), which creates the window set; after that, tests change the engine's store or
 * signals, or drop marker files. They then mostly call the timer handlers directly rather than
 * wait for them, and read the result from labels, buttons, timers and the folder. Only where a
 * window's own timer or the reader has to act does a test let the event loop run.
 */
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "accident/unfallu.h"
#include "app/click_label.h"
#include "bridge/fake_simulator_layout.h"
#include "app/program_fixture.h"
#include "overlay/blitzu.h"
#include "overlay/einblendenu.h"
#include "overlay/einstellungenu.h"
#include "overlay/infoleisteu.h"
#include "overlay/infosu.h"
#include "server/serveru.h"
#include "server/server_host.h"

namespace kandrel {
namespace {

using ProgramWindowsTest = testing::ProgramFixture;

std::string text(const QLabel& label) { return label.text().toStdString(); }

TEST_F(ProgramWindowsTest, StartsWithoutAnyExchangeFile) {
  start();
  const WindowSet& created = set();
  // The windows have unrelated types, so casting them to const void* lets one list and one loop
  // check them all.
  for (const void* window :
       {static_cast<const void*>(created.Infoleiste), static_cast<const void*>(created.Unfall),
        static_cast<const void*>(created.Blitz), static_cast<const void*>(created.Einblenden),
        static_cast<const void*>(created.Einstellungen), static_cast<const void*>(created.Fahrplan),
        static_cast<const void*>(created.Form2), static_cast<const void*>(created.IBISListe),
        static_cast<const void*>(created.Infos), static_cast<const void*>(created.Pause),
        static_cast<const void*>(created.Start), static_cast<const void*>(created.AuftragAnzeige)}) {
    EXPECT_NE(window, nullptr);
  }
  // An ASSERT, because the next line dereferences the pointer.
  ASSERT_NE(created.Form2->servers(), nullptr);
  EXPECT_NE(created.Form2->servers()->pluginPort(), 0);

  created.Infoleiste->show();
  EXPECT_EQ(text(*created.Infoleiste->Label2), engine->language.startingSimulatorText());
  EXPECT_EQ(text(*created.Infoleiste->Label4), engine->language.pressStartText());
  EXPECT_EQ(text(*created.Infoleiste->Label5), "Kandrel");
  EXPECT_TRUE(created.Infoleiste->Timer1->isActive());
  EXPECT_TRUE(created.Unfall->Timer1->isActive());
  EXPECT_EQ(firewall->rules().size(), 3u);
  EXPECT_TRUE(ui.messages().empty());
  // A plain start must leave the exchange folder empty, or another program could take a leftover
  // for a request.
  EXPECT_EQ(folder.entryCount(), 0u);
}

TEST_F(ProgramWindowsTest, BadCameraFileIsReportedOnceAndTheStartGoesOn) {
  // The record breaks off after its first value, so the camera list cannot be read. The job file
  // beside it is sound and has to be used all the same: its fifth line, 42, shows up as the job
  // line below.
  folder.write("blitzer.cfg", "[blitzer]\r\n1\r\n");
  folder.write("auftragInfos.cfg", "hof\r\ndeu\r\n0\r\n6\r\n42\r\n3\r\n06:12\r\n");
  start();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_NE(ui.messages()[0].find("blitzer.cfg"), std::string::npos);
  EXPECT_EQ(set().Infoleiste->bar().jobLine(), "42");
  EXPECT_NE(set().Form2->servers(), nullptr);
}

TEST_F(ProgramWindowsTest, LinesFromTheStoreWithTheirColours) {
  start();
  TInfoleiste& bar = *set().Infoleiste;
  bar.show();
  engine->store.set(slot::clockText, "14:38:02");
  // A delay that is nothing but the decimal comma counts as no delay: the line expected further
  // down goes straight from the clock to the speed.
  engine->store.set(slot::delay, ",");
  engine->store.set(slot::speed, "47");
  engine->store.set(slot::temperatureOutside, "3");
  engine->store.set(slot::temperatureInside, "21.5C");

  // Until the driver answers the schedule prompt, it takes the place of the clock and speed,
  // although their values are already in the store.
  for (int tick = 0; tick < 2; ++tick) bar.Timer1Timer();
  EXPECT_EQ(text(*bar.Label2), engine->language.setScheduleText());
  EXPECT_EQ(text(*bar.Label5), "Set schedule?\nThen click here.");  // the table breaks with CR

  // Clicking the prompt answers it; from then on the labels show the live values.
  QTest::mouseClick(bar.Label5, Qt::LeftButton);
  engine->store.set(slot::stopRequest, "1");
  for (int tick = 0; tick < 2; ++tick) bar.Timer1Timer();
  EXPECT_EQ(text(*bar.Label2), "14:38:02        47 km/h        Stop request");
  EXPECT_EQ(bar.Label2->palette().color(QPalette::WindowText), QColor(Qt::yellow));
  // rfind with start position 0 can match only at the beginning, so this is a prefix test that
  // leaves the rest of the label open.
  EXPECT_EQ(text(*bar.Label5).rfind("Temperature inside: 21", 0), 0u);

  // The stop request is still set, so this also shows that the accident outranks it in both text
  // and colour.
  engine->accidentSignals.accidentDetected = true;
  for (int tick = 0; tick < 2; ++tick) bar.Timer1Timer();
  EXPECT_EQ(text(*bar.Label2), "Crash!");
  EXPECT_EQ(bar.Label2->palette().color(QPalette::WindowText), QColor(Qt::red));
}

TEST_F(ProgramWindowsTest, LongLinesShrinkToStayWhole) {
  folder.write("auftragInfos.cfg", "linie.hof\r\ndeu\r\n40\r\n");  // long German labels
  start();
  TInfoleiste& bar = *set().Infoleiste;
  bar.show();
  EXPECT_EQ(bar.Label5->font().pixelSize(), 16);  // "Kandrel" fits at the design height
  // From here the store is filled with long values for the lines, so that the text would overflow
  // the labels if the font stayed at its design height.
  engine->store.set(slot::clockText, "14:38:02");
  engine->store.set(slot::delay, "-1,9");
  engine->store.set(slot::speed, "47");
  engine->store.set(slot::stopRequest, "1");
  engine->store.set(slot::passengers, "23");
  engine->store.set(slot::nextStop, "Hauptbahnhof Nord");
  engine->store.set(slot::terminus, "Bahnhofstrasse West");
  engine->store.set(slot::temperatureOutside, "-13.5");
  engine->store.set(slot::temperatureInside, "21.5C");
  // Answers the schedule prompt, without which the long lines would never be shown.
  bar.Label5Click();
  for (int tick = 0; tick < 2; ++tick) bar.Timer1Timer();

  // These two checks make sure the labels really hold the long texts; otherwise the width test
  // could pass on short ones.
  ASSERT_TRUE(text(*bar.Label2).ends_with(engine->language.stopRequestText()));
  ASSERT_EQ(bar.Label5->text().count(QLatin1Char('\n')), 1);  // the two temperatures
  // A named list keeps its underlying array alive for as long as the variable itself, so the
  // pointers stay valid through the loop.
  const std::initializer_list<const QLabel*> textAreas{bar.Label2, bar.Label4, bar.Label5};
  for (const QLabel* label : textAreas) {
    const QFontMetrics metrics(label->font());
    // A label with a line break is as wide as its widest line, so each line is measured on its
    // own, in the font the label ended up with.
    for (const QString& line : label->text().split(QLatin1Char('\n'))) {
      EXPECT_LE(metrics.horizontalAdvance(line), label->contentsRect().width())
          << line.toStdString();
    }
  }
}

TEST_F(ProgramWindowsTest, FadingOutAndInRunsTheShowHandlerAgain) {
  start();
  TInfoleiste& bar = *set().Infoleiste;
  bar.show();
  engine->store.set(slot::temperatureOutside, "3");
  engine->store.set(slot::clockText, "14:38:02");
  for (int tick = 0; tick < 2; ++tick) bar.Timer1Timer();
  // The bar must have left its starting text first, or finding that text again after fading in
  // would prove nothing.
  ASSERT_EQ(text(*bar.Label2), engine->language.setScheduleText());

  set().Infos->Button7Click();
  EXPECT_FALSE(bar.isVisible());
  EXPECT_TRUE(set().Einblenden->isVisible());

  QTest::mouseClick(set().Einblenden->Button1, Qt::LeftButton);
  EXPECT_TRUE(bar.isVisible());
  EXPECT_FALSE(set().Einblenden->isVisible());
  // The store still holds a clock and a temperature, yet the bar is back at its starting text:
  // showing it resets the state, not just the visibility.
  EXPECT_EQ(text(*bar.Label2), engine->language.startingSimulatorText());
  // One call for each of the two times the bar was shown.
  EXPECT_EQ(firewall->calls(), 2);
  EXPECT_EQ(simulator->callCounts().focusSimulatorWindow, 2);  // after fading out and in
}

TEST_F(ProgramWindowsTest, ShowButtonAsSmallSymbol) {
  start();
  TEinblenden& showButton = *set().Einblenden;
  set().Einstellungen->CheckBox1->setChecked(true);
  // The check box is set before show(), and the size and caption are read after it. The second
  // half repeats this order with the box cleared, to prove that the small form is undone again.
  showButton.show();
  EXPECT_EQ(showButton.width(), 15);
  EXPECT_EQ(showButton.x(), 5);
  EXPECT_EQ(showButton.Button1->text(), "A");

  showButton.hide();
  set().Einstellungen->CheckBox1->setChecked(false);
  showButton.show();
  EXPECT_EQ(showButton.width(), 124);
  EXPECT_EQ(showButton.Button1->text().toStdString(), engine->language.fadeInText());
}

TEST_F(ProgramWindowsTest, FinishRefusedAtEqualCounts) {
  start();
  set().Infoleiste->Button1Click();
  // A refusal consists of the message alone: no request file is written and the button stays
  // usable for another try.
  EXPECT_EQ(ui.messages(), std::vector<std::string>{engine->language.finishFirstText()});
  EXPECT_FALSE(folder.exists("abschliessen.anfrage"));
  EXPECT_TRUE(set().Infoleiste->Button1->isEnabled());
}

TEST_F(ProgramWindowsTest, FinishWritesTheRequestAndWaitsForTheCareerApplication) {
  // The simulator's driver record holds one completed tour, one more than the job's baseline.
  testing::FakeSimulatorLayout::start(*simulator);
  driver_record::RecordValues record = driver_record::zeroRecord();
  record[0] = 1;
  testing::FakeSimulatorLayout::setRecord(*simulator, record);
  start();
  // The record reaches the engine through the reader, not at once, so the test waits up to 10
  // seconds for it. A click before that would still see equal counts and be refused.
  QTRY_COMPARE_WITH_TIMEOUT(std::get<std::int32_t>(engine->reader().getRecordValue(0)), 1, 10000);
  TInfoleiste& bar = *set().Infoleiste;
  bar.show();
  engine->store.set(slot::tankLevel, "73.5");
  QTest::mouseClick(bar.Button1, Qt::LeftButton);
  // The tank level from the store is the first line of the request.
  EXPECT_EQ(folder.read("abschliessen.anfrage"), "73.5\r\n0\r\n");
  // Both finish buttons are locked together, so the request cannot be sent a second time from the
  // other window while the answer is pending.
  EXPECT_FALSE(bar.Button1->isEnabled());
  EXPECT_FALSE(set().Infos->Button6->isEnabled());

  // The answer is an empty file whose mere presence counts. The bar's timer handler deletes it and
  // unlocks both buttons.
  folder.write("buttonenable.anfrage", "");
  for (int tick = 0; tick < 2; ++tick) bar.Timer1Timer();
  EXPECT_FALSE(folder.exists("buttonenable.anfrage"));
  EXPECT_TRUE(bar.Button1->isEnabled());
  EXPECT_TRUE(set().Infos->Button6->isEnabled());
}

TEST_F(ProgramWindowsTest, FlashForEachCameraMarker) {
  start();
  set().Blitz->Timer1->setInterval(1);
  // The second round shows that the flash window can be shown again after it has hidden itself.
  for (int flash = 0; flash < 2; ++flash) {
    folder.write("blitz.blitz", "");
    set().Unfall->Timer1Timer();
    EXPECT_FALSE(folder.exists("blitz.blitz"));
    EXPECT_TRUE(set().Blitz->isVisible());
    // The macro keeps processing events while it waits, which lets the window's own timer,
    // shortened to 1 ms above, fire and hide it.
    QTRY_VERIFY(!set().Blitz->isVisible());
  }
}

TEST_F(ProgramWindowsTest, EndRequestStopsTheBarAndEndsTheLoop) {
  start();
  set().Infoleiste->show();
  set().Unfall->endPause = [](std::chrono::milliseconds) {};
  folder.write("beenden.anfrage", "");
  // A quit asked for before exec() runs has no effect in Qt, and the loop would then never end.
  // The zero timer delays the handler until the loop is running.
  QTimer::singleShot(0, set().Unfall, [this] { set().Unfall->Timer1Timer(); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(folder.exists("beenden.anfrage"));
  EXPECT_FALSE(set().Infoleiste->Timer1->isActive());
}

TEST_F(ProgramWindowsTest, CollisionShowsTheDamagesOnTheBar) {
  folder.write("auftragInfos.cfg", "hof\r\ndeu\r\n0\r\n6\r\n42\r\n3\r\n06:12\r\n");
  start();
  TUnfall& accident = *set().Unfall;
  // The speed goes in before the accident is signalled, so the handler finds it when it evaluates
  // the collision.
  engine->store.set(slot::collisionSpeed, 100.0);
  engine->accidentSignals.accidentDetected = true;

  // The handlers are called in the order in which the timers would follow each other. Timer1 sees
  // the signal and starts Timer2; Timer2 shows and saves the damages and starts Timer5; Timer5
  // clears the signal; Timer4 releases the damage line.
  accident.Timer1Timer();
  EXPECT_TRUE(accident.Timer2->isActive());
  accident.Timer2Timer();
  EXPECT_EQ(text(*set().Infoleiste->Label4).rfind(engine->language.damagesText() + ": ", 0), 0u);
  // While this hold is set the damages keep their place on the bar; it outlasts the accident
  // signal and ends only in the Timer4 handler.
  EXPECT_TRUE(set().Infoleiste->bar().damageLineHold());
  EXPECT_TRUE(folder.exists("schaedenNachFahrt.cfg"));
  EXPECT_TRUE(accident.Timer5->isActive());

  accident.Timer5Timer();
  EXPECT_FALSE(engine->accidentSignals.accidentDetected);
  accident.Timer4Timer();
  EXPECT_FALSE(set().Infoleiste->bar().damageLineHold());
}

}  // namespace
}  // namespace kandrel
