/*
 * Runs the assembled program inside the test process and checks what the driver would see. A test
 * first sets ports, fakes and exchange files, then calls start(), which moves the fakes into the
 * engine and builds the windows, so later changes to the owned pointers no longer reach the
 * program. Live values go in through engine->store and show on the bar after refresh(); controls
 * are found by object name. Actions posted to the fake user interface wait in the Qt event loop,
 * which is why tests run events before they read ui.messages().
 */
#include <algorithm>
#include <iterator>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "bridge/fake_simulator_layout.h"
#include "cockpit/cockpit_server.h"
#include "server/server_host.h"
#include "ui/accident_timers.h"
#include "ui/accident_window.h"
#include "ui/click_label.h"
#include "ui/flash_window.h"
#include "ui/info_bar_window.h"
#include "ui/menu_panel.h"
#include "ui/process_events_until.h"
#include "ui/program_fixture.h"
#include "app/program_servers.h"
#include "ui/settings_panel.h"
#include "ui/show_button_window.h"

namespace kandrel {
namespace {

using ProgramWindowsTest = testing::ProgramFixture;

// Gives a std::string so that a label compares directly with the language table's texts; a
// ClickLabel passes as well, being a QLabel.
std::string text(const QLabel& label) { return label.text().toStdString(); }

TEST_F(ProgramWindowsTest, StartsWithoutAnyExchangeFile) {
  start();
  const ProgramParts& created = set();
  // The parts have unrelated types, so each pointer is cast to const void* to fit one list.
  for (const void* part :
       {static_cast<const void*>(created.infoBar), static_cast<const void*>(created.accident),
        static_cast<const void*>(created.accidentTimers), static_cast<const void*>(created.flash),
        static_cast<const void*>(created.showButton), static_cast<const void*>(created.settings),
        static_cast<const void*>(created.timetable), static_cast<const void*>(created.servers),
        static_cast<const void*>(created.requestWindow), static_cast<const void*>(created.codeList),
        static_cast<const void*>(created.menu), static_cast<const void*>(created.start),
        static_cast<const void*>(created.jobText), static_cast<const void*>(created.coordinator)}) {
    EXPECT_NE(part, nullptr);
  }
  // An assertion, not an expectation, because the next lines dereference this pointer.
  ASSERT_NE(created.servers->servers(), nullptr);
  // The fixture asks for port 0, which lets the system choose a free one; a number other than 0
  // here shows that the server really listens.
  EXPECT_NE(created.servers->servers()->pluginPort(), 0);
  EXPECT_NE(created.servers->cockpit()->port(), 0);

  created.infoBar->show();
  EXPECT_EQ(text(*testing::control<QLabel>(created.infoBar, "clockLine")),
            engine->language.text(TextKey::startingSimulator));
  EXPECT_EQ(text(*testing::control<QLabel>(created.infoBar, "passengerLine")),
            engine->language.text(TextKey::pressStart));
  EXPECT_EQ(text(*testing::control<ClickLabel>(created.infoBar, "temperatureLine")), "Kandrel");
  EXPECT_TRUE(testing::control<QTimer>(created.infoBar, "refreshTimer")->isActive());
  EXPECT_TRUE(testing::control<QTimer>(created.accidentTimers, "requestTimer")->isActive());
  EXPECT_EQ(firewall->rules().size(), 4u);
  EXPECT_TRUE(ui.messages().empty());
  // A first start on an empty program folder must leave it empty, so nothing is written there
  // before the driver does something.
  EXPECT_EQ(folder.entryCount(), 0u);
}

// A port another program holds; the test's `otherProgram` keeps it until the test ends.
struct TakenPort {
  // Declared before the acceptor, which is constructed on it and has to be destroyed first.
  boost::asio::io_context io;
  // Port 0 takes a free port, and the constructor binds and listens at once. Binding to any()
  // holds that port on all IPv4 addresses of the machine.
  boost::asio::ip::tcp::acceptor otherProgram{
      io, boost::asio::ip::tcp::endpoint(boost::asio::ip::address_v4::any(), 0)};
  std::uint16_t port() const { return otherProgram.local_endpoint().port(); }
};

// One of the three line services' ports, held by another program at start, and how the driver is
// told of it in French.
struct TakenServicePort {
  const char* name;
  // A pointer to member lets one test body put the taken port into whichever field of ServerPorts
  // the parameter names.
  std::uint16_t ServerPorts::*port;
  TextKey service;
  const char* frenchService;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in its reports in place
// of the struct's bytes.
void PrintTo(const TakenServicePort& taken, std::ostream* out) { *out << taken.name; }

class TakenServicePortTest : public testing::ProgramFixture,
                             public ::testing::WithParamInterface<TakenServicePort> {};

TEST_P(TakenServicePortTest, IsReportedOnceInTheJobsLanguageAndTheOtherServersRun) {
  const TakenPort taken;
  // The other two ports stay 0 and so get free ones, which leaves one conflict per run.
  serverPorts.*GetParam().port = taken.port();
  // The second line of the job file selects the language, here French; it must be written before
  // start() reads it.
  folder.write("auftragInfos.cfg", "hof\r\nfra\r\n0\r\n6\r\n42\r\n3\r\n06:12\r\n");
  start();
  set().infoBar->show();
  ASSERT_TRUE(testing::processEventsUntil([&] { return !ui.messages().empty(); }));
  QCoreApplication::processEvents();  // a second report would be waiting by now
  ASSERT_EQ(ui.messages().size(), 1u);
  // The expected text comes from the engine's own language table, so this comparison would hold in
  // whatever language was loaded. The literal French words checked next prove that the job's
  // language was in use.
  EXPECT_EQ(ui.messages()[0],
            engine->language.portUnavailableText(taken.port(), GetParam().service,
                                                 engine->language.text(TextKey::portInUse)));
  EXPECT_NE(ui.messages()[0].find(GetParam().frenchService), std::string::npos);
  const ServerHost& servers = *set().servers->servers();
  const std::uint16_t open[] = {servers.pluginPort(), servers.toolPort(), servers.remotePort()};
  // A service that could not listen reports port 0. One zero among the three means that the taken
  // port stopped its own service and neither of the others.
  EXPECT_EQ(std::count(std::begin(open), std::end(open), std::uint16_t{0}), 1);
  EXPECT_NE(set().servers->cockpit(), nullptr);
}

// The parameter's name becomes the end of the test's name, so it may hold only letters, digits and
// underscores and must differ between parameters.
INSTANTIATE_TEST_SUITE_P(
    LineServices, TakenServicePortTest,
    ::testing::Values(TakenServicePort{"plugin", &ServerPorts::plugin, TextKey::pluginFeedService,
                                       "le plugin du simulateur"},
                      TakenServicePort{"tool", &ServerPorts::tool, TextKey::toolFeedService,
                                       "la requête des programmes locaux"},
                      TakenServicePort{"remote", &ServerPorts::remote,
                                       TextKey::remoteDisplayService, "l'affichage à distance"}),
    [](const ::testing::TestParamInfo<TakenServicePort>& named) { return named.param.name; });

TEST_F(ProgramWindowsTest, TakenCockpitPortCostsOnlyTheCockpit) {
  const TakenPort taken;
  // Set before start(), which copies it into the engine ahead of creating the program.
  cockpitPort = taken.port();
  start();
  set().infoBar->show();
  ASSERT_TRUE(testing::processEventsUntil([&] { return !ui.messages().empty(); }));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0],
            engine->language.portUnavailableText(cockpitPort, TextKey::browserCockpitService,
                                                 engine->language.text(TextKey::portInUse)));
  EXPECT_TRUE(log.has("browser cockpit cannot listen on port " + std::to_string(cockpitPort) +
                      ": address already in use"));
  // Unlike a line service, which stays reachable and reports port 0, the cockpit is a null pointer
  // when it cannot listen; callers have to check it before use.
  EXPECT_EQ(set().servers->cockpit(), nullptr);
  // Without a cockpit server there is no address to invite anyone to.
  EXPECT_EQ(set().servers->cockpitInvitation(), std::nullopt);
  EXPECT_NE(set().servers->servers()->remotePort(), 0);
}

TEST_F(ProgramWindowsTest, BadCameraFileIsReportedOnceTheWindowsAndServersExist) {
  folder.write("blitzer.cfg", "[blitzer]\r\n1\r\n");
  folder.write("auftragInfos.cfg", "hof\r\ndeu\r\n0\r\n6\r\n42\r\n3\r\n06:12\r\n");
  start();
  // The report is posted, and no event has run since start(), so the list is still empty although
  // the log already has the line.
  EXPECT_TRUE(ui.messages().empty()) << "no message may hold the start-up";
  EXPECT_TRUE(log.has("blitzer.cfg: the camera record at line 1 cannot be read"));
  // The bad camera file does not keep the job file from being read: 42 is its fifth line.
  EXPECT_EQ(set().infoBar->bar().jobLine(), "42");
  EXPECT_NE(set().servers->servers(), nullptr);

  // One pass of the event loop delivers the posted report.
  QCoreApplication::processEvents();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_NE(ui.messages()[0].find("blitzer.cfg"), std::string::npos);
}

TEST_F(ProgramWindowsTest, LinesFromTheStoreWithTheirColours) {
  start();
  InfoBarWindow& bar = *set().infoBar;
  bar.show();
  engine->store.set(slot::clockText, "14:38:02");
  engine->store.set(slot::delay, ",");
  engine->store.set(slot::speed, "47");
  engine->store.set(slot::temperatureOutside, "3");
  engine->store.set(slot::temperatureInside, "21.5C");

  // The event loop does not run here, so the bar's own refresh timer cannot fire; these direct
  // calls are the ticks.
  for (int tick = 0; tick < 2; ++tick) bar.refresh();
  // Clock, speed and temperatures are in the store by now, yet the bar asks for the schedule until
  // it is confirmed.
  EXPECT_EQ(text(*testing::control<QLabel>(&bar, "clockLine")),
            engine->language.text(TextKey::setSchedule));
  EXPECT_EQ(text(*testing::control<ClickLabel>(&bar, "temperatureLine")),
            "Set schedule?\nThen click here.");  // the table breaks with CR

  // The click confirms the schedule, after which the store's values replace the question.
  QTest::mouseClick(testing::control<ClickLabel>(&bar, "temperatureLine"), Qt::LeftButton);
  engine->store.set(slot::stopRequest, "1");
  for (int tick = 0; tick < 2; ++tick) bar.refresh();
  // The delay "," holds no digits and adds nothing to the line: the time, "47" with its unit and
  // the stop request follow one another, eight spaces apart.
  EXPECT_EQ(text(*testing::control<QLabel>(&bar, "clockLine")),
            "14:38:02        47 km/h        Stop request");
  EXPECT_EQ(testing::control<QLabel>(&bar, "clockLine")->palette().color(QPalette::WindowText),
            QColor(Qt::yellow));
  // rfind with position 0 finds a match only at the very start, so the result 0 means "begins
  // with"; the rest of the text is left open.
  EXPECT_EQ(text(*testing::control<ClickLabel>(&bar, "temperatureLine"))
                .rfind("Temperature inside: 21", 0),
            0u);

  // The clock, speed and stop request are still set in the store, so this also shows that the
  // accident takes precedence over them in both text and colour.
  engine->accidentSignals.accidentDetected = true;
  for (int tick = 0; tick < 2; ++tick) bar.refresh();
  EXPECT_EQ(text(*testing::control<QLabel>(&bar, "clockLine")), "Crash!");
  EXPECT_EQ(testing::control<QLabel>(&bar, "clockLine")->palette().color(QPalette::WindowText),
            QColor(Qt::red));
}

TEST_F(ProgramWindowsTest, StopNamesFromThePluginAreNeverMarkup) {
  start();
  InfoBarWindow& bar = *set().infoBar;
  bar.show();
  engine->store.set(slot::clockText, "<b>14:38:02</b>");
  engine->store.set(slot::nextStop, "<img src=\"/etc/hosts\">");
  engine->store.set(slot::terminus, "<b>Ende</b>");
  engine->store.set(slot::temperatureOutside, "3");
  // Without a confirmed schedule the bar would show its question and the stop names would not
  // reach the labels.
  bar.confirmSchedule();
  for (int tick = 0; tick < 2; ++tick) bar.refresh();

  // The tags must arrive unchanged, neither stripped nor escaped, since a plain text label shows
  // them as they are.
  EXPECT_NE(text(*testing::control<QLabel>(&bar, "passengerLine")).find("<img src=\"/etc/hosts\">"),
            std::string::npos);
  EXPECT_NE(text(*testing::control<QLabel>(&bar, "passengerLine")).find("<b>Ende</b>"),
            std::string::npos);
  // QLabel::text() returns the same string whether or not it is drawn as markup, so the texts
  // above cannot prove the point alone. A label left at Qt's default, AutoText, would draw such a
  // string as rich text; PlainText rules that out.
  for (const QLabel* line :
       {static_cast<const QLabel*>(testing::control<QLabel>(&bar, "clockLine")),
        static_cast<const QLabel*>(testing::control<QLabel>(&bar, "passengerLine")),
        static_cast<const QLabel*>(testing::control<ClickLabel>(&bar, "temperatureLine"))}) {
    EXPECT_EQ(line->textFormat(), Qt::PlainText) << line->objectName().toStdString();
  }
}

TEST_F(ProgramWindowsTest, LongLinesShrinkToStayWhole) {
  folder.write("auftragInfos.cfg", "linie.hof\r\ndeu\r\n40\r\n");  // long German labels
  start();
  InfoBarWindow& bar = *set().infoBar;
  bar.show();
  // The starting size is pinned so that a font which is small from the beginning cannot pass for
  // one that shrank.
  EXPECT_EQ(testing::control<ClickLabel>(&bar, "temperatureLine")->font().pixelSize(),
            16);  // "Kandrel" fits at the design height
  engine->store.set(slot::clockText, "14:38:02");
  engine->store.set(slot::delay, "-1,9");
  engine->store.set(slot::speed, "47");
  engine->store.set(slot::stopRequest, "1");
  engine->store.set(slot::passengers, "23");
  engine->store.set(slot::nextStop, "Hauptbahnhof Nord");
  engine->store.set(slot::terminus, "Bahnhofstrasse West");
  engine->store.set(slot::temperatureOutside, "-13.5");
  engine->store.set(slot::temperatureInside, "21.5C");
  bar.confirmSchedule();
  for (int tick = 0; tick < 2; ++tick) bar.refresh();

  // These two assertions make sure that the long texts have really arrived; otherwise the width
  // check below could pass on short ones.
  ASSERT_TRUE(text(*testing::control<QLabel>(&bar, "clockLine"))
                  .ends_with(engine->language.text(TextKey::stopRequest)));
  ASSERT_EQ(testing::control<ClickLabel>(&bar, "temperatureLine")->text().count(QLatin1Char('\n')),
            1);  // the two temperatures
  const std::initializer_list<const QLabel*> textAreas{
      testing::control<QLabel>(&bar, "clockLine"), testing::control<QLabel>(&bar, "passengerLine"),
      testing::control<ClickLabel>(&bar, "temperatureLine")};
  for (const QLabel* label : textAreas) {
    // The metrics come from the label's font as it is now, after any shrinking, and each line is
    // measured by itself because the widest one decides.
    const QFontMetrics metrics(label->font());
    for (const QString& line : label->text().split(QLatin1Char('\n'))) {
      EXPECT_LE(metrics.horizontalAdvance(line), label->contentsRect().width())
          << line.toStdString();
    }
  }
}

TEST_F(ProgramWindowsTest, FadingOutAndInRunsTheShowHandlerAgain) {
  start();
  InfoBarWindow& bar = *set().infoBar;
  bar.show();
  engine->store.set(slot::temperatureOutside, "3");
  engine->store.set(slot::clockText, "14:38:02");
  for (int tick = 0; tick < 2; ++tick) bar.refresh();
  // The start-up text has to be gone first, so that finding it again further down can only come
  // from the second show.
  ASSERT_EQ(text(*testing::control<QLabel>(&bar, "clockLine")),
            engine->language.text(TextKey::setSchedule));

  // click() works on the button itself, whether or not the menu is visible.
  testing::control<QPushButton>(set().menu, "fadeOutButton")->click();
  EXPECT_FALSE(bar.isVisible());
  EXPECT_TRUE(set().showButton->isVisible());

  QTest::mouseClick(testing::control<QPushButton>(set().showButton, "showButton"), Qt::LeftButton);
  EXPECT_TRUE(bar.isVisible());
  EXPECT_FALSE(set().showButton->isVisible());
  EXPECT_EQ(text(*testing::control<QLabel>(&bar, "clockLine")),
            engine->language.text(TextKey::startingSimulator));
  // Showing the bar again lists the firewall's rules a second time but adds none: there are still
  // the four of a first start.
  EXPECT_EQ(firewall->listings(), 2);
  EXPECT_EQ(firewall->rules().size(), 4u);
  EXPECT_EQ(simulator->callCounts().focusSimulatorWindow, 2);  // after fading out and in
}

// A firewall that refuses the rules: on Windows the driver is told to run Kandrel as
// administrator; on Wine there is no Windows firewall to ask, so nobody is asked anything.
class RefusingFirewallTest : public testing::ProgramFixture,
                             public ::testing::WithParamInterface<bool> {};

// Runs once as Windows and once as Wine with the same refusing firewall, so the host system alone
// makes the difference.
TEST_P(RefusingFirewallTest, IsTheDriversAffairOnlyOnWindows) {
  const bool onWine = GetParam();
  firewall->failAtRule(0);
  // A Wine version marks the host as Wine and nullopt as Windows. The fake has to be replaced
  // before start() moves it into the services.
  ownedHost_ = std::make_unique<platform::FakeHostSystem>(onWine ? std::optional<std::string>("9.0")
                                                                 : std::nullopt);
  start();
  set().infoBar->show();
  QCoreApplication::processEvents();

  const std::vector<std::string> expected =
      onWine ? std::vector<std::string>{}
             : std::vector{engine->language.text(TextKey::firewallError)};
  // Comparing the whole list also catches a second message on Windows and any message on Wine.
  EXPECT_EQ(ui.messages(), expected);
  // On Wine the firewall is not even listed, so its refusal cannot come up; on Windows it is asked
  // once.
  EXPECT_EQ(firewall->listings(), onWine ? 0 : 1);
  // Checked in both directions: the line must be in the log on Wine and absent on Windows.
  EXPECT_EQ(log.has("the host system's firewall applies"), onWine);
}

INSTANTIATE_TEST_SUITE_P(HostSystems, RefusingFirewallTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& named) {
                           return named.param ? "Wine" : "Windows";
                         });

TEST_F(ProgramWindowsTest, ShowButtonAsSmallSymbol) {
  start();
  ShowButtonWindow& showButton = *set().showButton;
  testing::control<QCheckBox>(set().settings, "smallSymbolBox")->setChecked(true);
  showButton.show();
  EXPECT_EQ(showButton.width(), 15);
  EXPECT_EQ(showButton.x(), 5);
  EXPECT_EQ(testing::control<QPushButton>(&showButton, "showButton")->text(), "A");

  // The box changes while the button is hidden, so the checks below cover the look it takes when
  // it is next shown.
  showButton.hide();
  testing::control<QCheckBox>(set().settings, "smallSymbolBox")->setChecked(false);
  showButton.show();
  EXPECT_EQ(showButton.width(), 124);
  EXPECT_EQ(testing::control<QPushButton>(&showButton, "showButton")->text().toStdString(),
            engine->language.text(TextKey::fadeIn));
}

TEST_F(ProgramWindowsTest, FinishRefusedAtEqualCounts) {
  start();
  testing::control<QPushButton>(set().infoBar, "finishButton")->click();
  EXPECT_EQ(ui.messages(), std::vector<std::string>{engine->language.text(TextKey::finishFirst)});
  // A refused request leaves no file behind, and the button stays enabled so that the driver can
  // try again later.
  EXPECT_FALSE(folder.exists("abschliessen.anfrage"));
  EXPECT_TRUE(testing::control<QPushButton>(set().infoBar, "finishButton")->isEnabled());
}

TEST_F(ProgramWindowsTest, FinishWritesTheRequestAndWaitsForTheCareerApplication) {
  // The simulator's driver record holds one completed tour, one more than the job's baseline.
  testing::FakeSimulatorLayout::start(*simulator);
  driver_record::RecordValues record = driver_record::zeroRecord();
  record[0] = 1;
  testing::FakeSimulatorLayout::setRecord(*simulator, record);
  start();
  // The reader picks up the record in its own time. Clicking before the 1 has arrived would find
  // equal counts, and the request would be refused as in the test before.
  ASSERT_TRUE(testing::processEventsUntil(
      [&] { return std::get<std::int32_t>(engine->reader().getRecordValue(0)) == 1; }));
  InfoBarWindow& bar = *set().infoBar;
  bar.show();
  engine->store.set(slot::tankLevel, "73.5");
  QTest::mouseClick(testing::control<QPushButton>(&bar, "finishButton"), Qt::LeftButton);
  // The tank level from the store is the first line of the request, as the text it was set to.
  EXPECT_EQ(folder.read("abschliessen.anfrage"), "73.5\r\n0\r\n");
  // The bar and the menu each have a finish button; both are disabled while the request is open
  // and both come back with the answer.
  EXPECT_FALSE(testing::control<QPushButton>(&bar, "finishButton")->isEnabled());
  EXPECT_FALSE(testing::control<QPushButton>(set().menu, "finishButton")->isEnabled());

  // The file's existence is the whole message, so it is empty; a refresh of the bar takes it,
  // deletes it and enables the buttons.
  folder.write("buttonenable.anfrage", "");
  for (int tick = 0; tick < 2; ++tick) bar.refresh();
  EXPECT_FALSE(folder.exists("buttonenable.anfrage"));
  EXPECT_TRUE(testing::control<QPushButton>(&bar, "finishButton")->isEnabled());
  EXPECT_TRUE(testing::control<QPushButton>(set().menu, "finishButton")->isEnabled());
}

TEST_F(ProgramWindowsTest, FlashForEachCameraMarker) {
  start();
  // One millisecond in place of the window's own interval keeps the test short.
  testing::control<QTimer>(set().flash, "flashTimer")->setInterval(1);
  // The second round shows that the window can flash again after it has hidden itself.
  for (int flash = 0; flash < 2; ++flash) {
    folder.write("blitz.blitz", "");
    set().accidentTimers->watchRequests();
    EXPECT_FALSE(folder.exists("blitz.blitz"));
    // No event has run since the marker was taken, so the timer cannot have hidden the window yet.
    EXPECT_TRUE(set().flash->isVisible());
    ASSERT_TRUE(testing::processEventsUntil([&] { return !set().flash->isVisible(); }));
  }
}

TEST_F(ProgramWindowsTest, EndRequestStopsTheBarAndEndsTheLoop) {
  start();
  set().infoBar->show();
  folder.write("beenden.anfrage", "");
  // The request has to be handled inside exec(), because ending a loop that has not been entered
  // has no effect. The zero timer runs as soon as the loop starts.
  QTimer::singleShot(0, set().accidentTimers, [this] { set().accidentTimers->watchRequests(); });
  // A loop the request does not end is ended here, with another code.
  QTimer bound;
  bound.setSingleShot(true);
  QObject::connect(&bound, &QTimer::timeout, [] { QApplication::exit(1); });
  bound.start(10000);
  // Code 0 means that the request ended the loop; the time limit above would give 1.
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(folder.exists("beenden.anfrage"));
  EXPECT_FALSE(testing::control<QTimer>(set().infoBar, "refreshTimer")->isActive());
}

TEST_F(ProgramWindowsTest, CollisionShowsTheDamagesOnTheBar) {
  folder.write("auftragInfos.cfg", "hof\r\ndeu\r\n0\r\n6\r\n42\r\n3\r\n06:12\r\n");
  start();
  AccidentTimers& accident = *set().accidentTimers;
  engine->store.set(slot::collisionSpeed, 100.0);
  // Set by hand, in place of an accident found in the simulator's values.
  engine->accidentSignals.accidentDetected = true;

  // The watcher notices the signal and starts the evaluation timer; the test then calls the
  // evaluation itself instead of waiting for it.
  accident.watchRequests();
  EXPECT_TRUE(testing::control<QTimer>(&accident, "evaluationTimer")->isActive());
  accident.evaluateAccident();
  EXPECT_EQ(text(*testing::control<QLabel>(set().infoBar, "passengerLine"))
                .rfind(engine->language.text(TextKey::damages) + ": ", 0),
            0u);
  // The hold keeps the damages on the passenger line; it is set together with the damage file and
  // the timer that is to end it.
  EXPECT_TRUE(set().infoBar->bar().damageLineHold());
  EXPECT_TRUE(folder.exists("schaedenNachFahrt.cfg"));
  EXPECT_TRUE(testing::control<QTimer>(&accident, "holdTimer")->isActive());

  // The accident signal and the hold on the line end in separate steps, again called directly in
  // place of their timers.
  accident.endAccident();
  EXPECT_FALSE(engine->accidentSignals.accidentDetected);
  accident.releaseDamageLine();
  EXPECT_FALSE(set().infoBar->bar().damageLineHold());
}

}  // namespace
}  // namespace kandrel
