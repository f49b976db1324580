#pragma once

#include <memory>

#include <QWidget>

#include "app/window_set.h"

namespace kandrel {

class ServerHost;

// The server window, never shown: it owns the plugin feed (port 4040), the local tool feed (4041)
// and the remote display server (4042), which listen from its creation on.
class TForm2 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm2(AppContext& app);
  ~TForm2() override;

  // Brings up the three servers; a remote "ibisCodes" acts like the menu's IBIS code button.
  void FormCreate();
  // The remote display stops; the two local feeds go on.
  void FormClose();
  // Ends every server and connection; the program calls it on its way out.
  void stopServers();

  ServerHost* servers() { return servers_.get(); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  AppContext& app_;
  std::unique_ptr<ServerHost> servers_;
};

}  // namespace kandrel
