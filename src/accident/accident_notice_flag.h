#pragma once

namespace kandrel {

// Whether the not-your-fault notice was already given for the accident being handled. The reader
// object keeps this flag under its lock; accident handling is its only user.
class AccidentNoticeFlag {
 public:
  virtual ~AccidentNoticeFlag() = default;

  virtual bool getAccidentNoticeShown() const = 0;
  virtual void setAccidentNoticeShown(bool shown) = 0;
};

}  // namespace kandrel
