#pragma once

#include <QIODevice>

namespace quillon {

// A device over an open file descriptor (not owned). Unlike QFile it keeps the
// error number of a failed read or write, and its error text says what it
// means ("there is no space left on the device"); encoders that report a bare
// "device error" leave the real reason here.
class DescriptorDevice : public QIODevice {
 public:
  DescriptorDevice(int fd, OpenMode mode);
  ~DescriptorDevice() override;

  bool isSequential() const override;
  qint64 size() const override;
  bool seek(qint64 position) override;

  // The error number of the first failed read, write or seek; 0 when none failed.
  int errorNumber() const { return errorNumber_; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 maxSize) override;

 private:
  void Fail(int errorNumber);

  int fd_;
  bool sequential_ = false;
  int errorNumber_ = 0;
};

}  // namespace quillon
