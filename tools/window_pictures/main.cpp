// window_pictures <output folder> <language code>
// Starts Kandrel's windows on a program folder with a sample job and saves a PNG picture of each
// window as the screen shows it, named <language code>-<window>.png. Run it under a compositor so
// that the windows' transparency shows over the picture behind them.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "app/program.h"
#include "context/engine_context.h"
#include "platform/fake/fake_desktop.h"
#include "platform/fake/fake_file_version.h"
#include "platform/fake/fake_firewall.h"
#include "platform/fake/fake_global_hotkey.h"
#include "platform/fake/fake_host_system.h"
#include "platform/fake/fake_network_interfaces.h"
#include "platform/fake/fake_screen_watch.h"
#include "platform/fake/fake_simulator_processes.h"
#include "ui/cockpit_window.h"
#include "ui/code_list_window.h"
#include "ui/device_request_window.h"
#include "ui/info_bar_window.h"
#include "ui/job_text_window.h"
#include "ui/menu_panel.h"
#include "ui/qt_user_interface.h"
#include "ui/settings_panel.h"
#include "ui/show_button_window.h"
#include "ui/timetable_window.h"

namespace {

namespace fs = std::filesystem;
using namespace kandrel;

// A PC with a VPN client: the Cockpit window offers both addresses.
std::unique_ptr<platform::NetworkInterfaces> homeAndVpnNetworks() {
  return std::make_unique<platform::FakeNetworkInterfaces>(std::vector<platform::InterfaceAddress>{
      {.address = "127.0.0.1", .adapter = "Loopback", .up = true, .loopback = true},
      {.address = "10.8.0.2", .adapter = "NordLynx", .up = true},
      {.address = "192.168.178.24", .adapter = "Ethernet", .up = true},
      {.address = "fe80::1c2b:3aff:fe4d:5e6f", .adapter = "Ethernet", .ipv6 = true, .up = true}});
}

// Missing parent folders are created first, because an ofstream does not create them. Binary mode
// keeps the \r\n of the sample texts as written on every platform.
void writeFile(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// A job with long names, so that cut-off texts show.
void writeSampleJob(const fs::path& folder, const std::string& languageCode) {
  writeFile(
      folder / "auftragInfos.cfg",
      "linie.hof\r\n" + languageCode + "\r\n40\r\n6\r\n42\r\n3\r\n06:12\r\n\r\n\r\n\r\n0\r\n");
  // The records refer to each other: trip 4201 carries 10, the code of the first terminus, and the
  // 2 in the stop list is the count of stop names after it.
  writeFile(folder / "linie.hof",
            "[addterminus]\r\n10\r\nNürtingen ZOB über Großbettlinger Straße\r\n"
            "[addterminus]\r\n9\r\nDepot\r\n"
            "[infosystem_trip]\r\n4201\r\nFahrt\r\n10\r\n"
            "[infosystem_busstop_list]\r\n2\r\nHauptbahnhof Süd\r\nNürtingen ZOB\r\n");
  writeFile(folder / "auftragText.txt",
            "Fahre Linie 42, Umlauf 3, ab 06:12.\r\nAchte auf die Umleitung in der "
            "Großbettlinger Straße wegen Bauarbeiten bis Freitag.\r\nViel Erfolg!\r\n");
  // A new QImage holds undefined pixels, hence the white fill before drawing. Drawing text needs a
  // running QApplication, so main creates that before it calls this function.
  QImage timetable(900, 600, QImage::Format_RGB32);
  timetable.fill(Qt::white);
  QPainter painter(&timetable);
  painter.drawText(20, 40, QStringLiteral("Fahrplan Linie 42"));
  painter.end();
  // QImage::save does not create folders. The name plan.png must stay the one that main puts into
  // slot::timetableTexture.
  fs::create_directories(folder / "Texture");
  timetable.save(QString::fromStdString((folder / "Texture" / "plan.png").string()));
}

// Stands for the simulator's picture behind the overlay.
QWidget* makeBackground() {
  // The widget has no parent, so the caller owns it and main deletes it at the end.
  auto* background = new QWidget;
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  QPixmap picture(screen.size());
  QPainter painter(&picture);
  QLinearGradient sky(0, 0, screen.width(), screen.height());
  sky.setColorAt(0, QColor(40, 110, 200));
  sky.setColorAt(1, QColor(230, 170, 60));
  painter.fillRect(picture.rect(), sky);
  painter.setPen(QPen(Qt::white, 3));
  // A white line every 80 pixels gives see-through windows something sharp to show: a screen 1920
  // wide gets 24 lines, from x = 0 to x = 1840.
  for (int x = 0; x < screen.width(); x += 80) painter.drawLine(x, 0, x, screen.height());
  // Painting has to end before the pixmap goes into the palette's brush. The pixmap is as large as
  // the screen, so the brush covers the window with one tile and no seam.
  painter.end();
  QPalette palette;
  palette.setBrush(QPalette::Window, picture);
  background->setPalette(palette);
  background->setWindowFlags(Qt::FramelessWindowHint);
  background->setGeometry(screen);
  background->show();
  return background;
}

// Lets the windows and the compositor draw.
void settle() {
  // A local event loop runs for 400 ms, so paint events and the windows' own timers are handled
  // meanwhile. A plain sleep would block both.
  QEventLoop loop;
  QTimer::singleShot(400, &loop, &QEventLoop::quit);
  loop.exec();
}

// The bar as a driver sees it on the road: a confirmed schedule, the live lines and the
// temperatures, which are the widest texts of its right area.
void showLiveValues(EngineContext& engine, InfoBarWindow& bar) {
  LiveValueStore& store = engine.store;
  store.set(slot::clockText, "14:38:02");
  store.set(slot::delay, "-1,9");
  store.set(slot::speed, "47");
  store.set(slot::passengers, "23");
  // The plugin sends the simulator's Windows-1252 bytes.
  store.set(slot::nextStop,
            "Hauptbahnhof S\xFC"
            "d");
  // This literal needs no split: r is no hex digit, so the escape ends after FC. In the next
  // stop's name the d would be read as part of the escape.
  store.set(slot::terminus, "N\xFCrtingen ZOB");
  store.set(slot::temperatureInside, "21.5C");
  store.set(slot::temperatureOutside, "-3.5");
  bar.confirmSchedule();
  for (int tick = 0; tick < 2; ++tick) bar.refresh();
}

// One remote device asks; one was allowed before.
void showOneDeviceAsking(EngineContext& engine) {
  const auto now = std::chrono::steady_clock::now();
  engine.remoteDevices.admits({"192.168.1.30", false}, now - std::chrono::minutes(20));
  engine.approvals.decide(RequestKind::remoteDevice, "192.168.1.30", Decision::allow);
  engine.remoteDevices.admits({"192.168.1.23", false}, now - std::chrono::seconds(10));
}

// Then another remote device and a browser (pairing is paused) ask too; a phone paired with the
// cockpit.
void showSeveralDevicesAsking(EngineContext& engine) {
  const auto now = std::chrono::steady_clock::now();
  engine.remoteDevices.admits({"192.168.1.42", false}, now);
  engine.cockpitPairing.pair("192.168.1.57", engine.cockpitPairing.code(), now);
  engine.approvals.ask(RequestKind::cockpitBrowser, "192.168.1.61", now, nullptr);
}

// A window's control by its object name.
template <class Control>
Control& control(const QWidget& window, const char* name) {
  auto* found = window.findChild<Control*>(QString::fromLatin1(name));
  if (found == nullptr) throw std::logic_error(std::string("no control ") + name);
  return *found;
}

void click(const QWidget& window, const char* button) {
  control<QPushButton>(window, button).click();
}

class PictureTaker {
 public:
  PictureTaker(QString folder, QString language)
      : folder_(std::move(folder)), language_(language) {}

  void take(QWidget& window, const QString& name) {
    window.show();
    window.raise();
    takeAsShown(window, name);
  }

  // The window as it stands, with whatever popup it opened over it.
  void takeAsShown(const QWidget& window, const QString& name) {
    settle();
    const QRect area = window.frameGeometry();
    const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(
        0, area.x(), area.y(), area.width(), area.height());
    const QString file = QDir(folder_).filePath(language_ + "-" + name + ".png");
    if (!picture.save(file)) std::cerr << "cannot write " << file.toStdString() << '\n';
  }

  void takeScreen(const QString& name) {
    settle();
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QDir(folder_).filePath(language_ + "-" + name + ".png"));
  }

 private:
  QString folder_;
  QString language_;
};

}  // namespace

int main(int argumentCount, char** arguments) {
  if (argumentCount != 3) {
    std::cerr << "usage: window_pictures <output folder> <language code>\n";
    return 2;
  }
  QApplication application(argumentCount, arguments);
  const QString language = QString::fromLocal8Bit(arguments[2]);
  const fs::path programDir =
      fs::temp_directory_path() / ("kandrel-pictures-" + language.toStdString());
  fs::remove_all(programDir);
  writeSampleJob(programDir, language.toStdString());

  QWidget* background = makeBackground();
  QtUserInterface ui;
  PlatformServices services{std::make_unique<platform::FakeSimulatorProcesses>(),
                            std::make_unique<platform::FakeFirewall>(),
                            std::make_unique<platform::FakeDesktop>(),
                            std::make_unique<platform::FakeFileVersion>(),
                            std::make_unique<platform::FakeGlobalHotkey>(),
                            std::make_unique<platform::FakeHostSystem>(),
                            std::make_unique<platform::FakeScreenWatch>(),
                            homeAndVpnNetworks()};
  EngineContext engine(programDir, std::move(services), ui);
  engine.serverPorts = {0, 0, 0};
  engine.cockpitPort = 0;
  engine.store.set(slot::timetableTexture, "plan.png");
  {
    const Program program(engine);
    const ProgramParts& set = program.parts();
    control<QTimer>(*set.codeList, "readTimer").setInterval(0);
    PictureTaker pictures(QString::fromLocal8Bit(arguments[1]), language);

    pictures.take(*set.infoBar, QStringLiteral("info_bar"));
    showLiveValues(engine, *set.infoBar);
    pictures.take(*set.infoBar, QStringLiteral("info_bar-live"));
    // The plugin silent for longer than the bar waits: both lines grey.
    engine.store.notePluginLine(std::chrono::steady_clock::now() - std::chrono::seconds(5));
    set.infoBar->refresh();
    pictures.take(*set.infoBar, QStringLiteral("info_bar-stale"));
    engine.store.notePluginLine(std::chrono::steady_clock::now());
    for (int tick = 0; tick < 2; ++tick) set.infoBar->refresh();
    pictures.take(*set.menu, QStringLiteral("menu_panel"));
    pictures.take(*set.settings, QStringLiteral("settings_panel"));
    pictures.take(*set.jobText, QStringLiteral("job_text"));
    pictures.takeScreen(QStringLiteral("screen"));
    set.settings->hide();
    set.jobText->hide();

    // The bar at the bottom of the screen: menu and job text open above it.
    const int barTop =
        QGuiApplication::primaryScreen()->geometry().height() - set.infoBar->height();
    engine.overlaySettings.setTop(barTop);
    pictures.take(*set.jobText, QStringLiteral("job_text-bar_at_bottom"));
    pictures.takeScreen(QStringLiteral("screen-bar_at_bottom"));
    set.jobText->hide();
    engine.overlaySettings.setTop(0);

    click(*set.menu, "ibisCodesButton");
    pictures.take(*set.codeList, QStringLiteral("code_list-trips"));
    click(*set.menu, "destinationCodesButton");
    pictures.take(*set.codeList, QStringLiteral("code_list-destinations"));
    set.codeList->hide();

    pictures.take(*set.timetable, QStringLiteral("timetable"));
    set.timetable->hide();

    showOneDeviceAsking(engine);
    DeviceRequestWindow& request = *set.requestWindow;
    request.showRequest();
    pictures.take(request, QStringLiteral("device_request"));
    // Several ask at once: no window, one line on the bar.
    showSeveralDevicesAsking(engine);
    request.showRequest();
    set.infoBar->render();
    pictures.take(*set.infoBar, QStringLiteral("info_bar-devices_ask"));
    click(*set.menu, "cockpitButton");
    CockpitWindow& cockpit = *set.menu->findChild<CockpitWindow*>();
    pictures.take(cockpit, QStringLiteral("cockpit_window"));
    // This computer's two addresses, the list open for the driver's choice.
    auto& addresses = control<QComboBox>(cockpit, "cockpitAddressBox");
    addresses.showPopup();
    pictures.takeAsShown(cockpit, QStringLiteral("cockpit_window-addresses"));
    addresses.hidePopup();
    cockpit.hide();
    // The browser's turn, once the driver decided on both remote devices.
    for (const char* device : {"192.168.1.23", "192.168.1.42"}) {
      engine.approvals.decide(RequestKind::remoteDevice, device, Decision::refuse);
    }
    request.showRequest();
    set.infoBar->render();
    pictures.take(request, QStringLiteral("browser_request"));
    control<QTimer>(request, "checkTimer").stop();
    request.hide();

    click(*set.menu, "fadeOutButton");
    pictures.take(*set.showButton, QStringLiteral("show_button"));
    set.showButton->hide();
    engine.overlaySettings.setSmallSymbol(true);
    pictures.take(*set.showButton, QStringLiteral("show_button-small"));

    engine.stopReader();
  }
  delete background;
  return 0;
}
