#pragma once

#include <filesystem>
#include <vector>

#include "platform/desktop.h"

namespace kandrel::platform {

// Records the documents it was asked to open instead of opening them.
class FakeDesktop final : public Desktop {
 public:
  struct OpenedDocument {
    std::filesystem::path document;
    NativeWindow owner = 0;
  };

  void openDocument(const std::filesystem::path& document, NativeWindow owner) override;

  const std::vector<OpenedDocument>& openedDocuments() const { return opened_; }

 private:
  std::vector<OpenedDocument> opened_;
};

}  // namespace kandrel::platform
