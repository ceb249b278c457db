// A file's name as the system spells it: bytes, which need not be text. A
// name from a file dialog comes as Qt's text; one from the command line or a
// drop keeps the bytes it came with, so the file it names is the one used.
#pragma once

#include <QString>
#include <string>

namespace ui {

class FileName {
 public:
  FileName() = default;
  // A dialog's name, in the system's encoding of file names.
  FileName(const QString& name);  // NOLINT(google-explicit-constructor)
  static FileName FromBytes(std::string bytes);

  const std::string& Bytes() const { return bytes_; }
  // For Qt's own use (a dialog's preset, a suffix): bytes that are not text
  // become replacement characters, so it never names the file itself.
  QString Text() const;
  bool IsEmpty() const { return bytes_.empty(); }
  // The same file named from the root, where this name is relative to the
  // folder the program runs in.
  FileName Absolute() const;

 private:
  std::string bytes_;
};

}  // namespace ui
