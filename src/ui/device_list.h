#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QWidget>

class QVBoxLayout;

namespace kandrel {

class EngineContext;

// The driver's list of devices in the Cockpit window: the requests that wait (Allow, Refuse), the
// paired browsers with their address, since when and when last seen, and the allowed remote
// devices (each with Forget). Rebuilt only when what it shows changed, so a button stays put
// under the pointer. A button is named for its role and address ("allowButton@192.168.1.23",
// "forgetDeviceButton@192.168.1.23", a browser's with its number:
// "forgetBrowserButton@10.0.0.2#3").
class DeviceList : public QWidget {
  Q_OBJECT

 public:
  DeviceList(EngineContext& engine, QWidget* owner);

  // Reads the approval book, the pairing book and the remote device gate anew; true when the rows
  // changed.
  bool refresh();

 private:
  struct Action {
    QString caption;
    QString name;
    std::function<void()> run;
  };
  struct Row {
    QString text;
    std::vector<Action> actions;
  };
  struct Section {
    QString heading;
    std::vector<Row> rows;
  };

  std::vector<Section> sections() const;
  Section waitingRequests() const;
  Section pairedBrowsers() const;
  Section allowedRemoteDevices() const;
  void rebuild(const std::vector<Section>& sections);

  EngineContext& engine_;
  QVBoxLayout* layout_;
  QStringList shown_;  // what the rows show now, to tell a change
};

}  // namespace kandrel
