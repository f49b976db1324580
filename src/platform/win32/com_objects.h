#pragma once

#include <string>
#include <utility>

#include "platform/win32/windows_api.h"
// Win32 headers that need <windows.h> first.
#include <oleauto.h>

namespace kandrel::platform {

// Owns one reference to a COM interface and releases it once. Move-only.
template <typename Interface>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) {
      reset();
      pointer_ = std::exchange(other.pointer_, nullptr);
    }
    return *this;
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ~ComPtr() { reset(); }

  Interface* get() const { return pointer_; }
  Interface* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

  // For the out-parameter of a call that hands over a reference.
  Interface** put() {
    reset();
    return &pointer_;
  }
  void** putVoid() { return reinterpret_cast<void**>(put()); }

  void reset() {
    if (pointer_ != nullptr) pointer_->Release();
    pointer_ = nullptr;
  }

 private:
  Interface* pointer_ = nullptr;
};

// Owns a BSTR, the string type of automation calls.
class OleText {
 public:
  explicit OleText(const std::wstring& text)
      : text_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
  OleText() = default;
  OleText(const OleText&) = delete;
  OleText& operator=(const OleText&) = delete;
  ~OleText() { SysFreeString(text_); }

  BSTR get() const { return text_; }
  // For the out-parameter of a call that hands over a string.
  BSTR* put() {
    SysFreeString(text_);
    text_ = nullptr;
    return &text_;
  }
  std::wstring value() const {
    return text_ == nullptr ? std::wstring() : std::wstring(text_, SysStringLen(text_));
  }

 private:
  BSTR text_ = nullptr;
};

}  // namespace kandrel::platform
