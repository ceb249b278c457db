// What can end a command: a typed value with what the user needs to know of
// it. The words a user reads are made by the window layer.
#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace model {

class Error : public std::exception {
 public:
  enum class Kind {
    NotAnInteger,  // text(): the text that is not a signed 32-bit integer
    CannotOpen,    // text(): the file name
    TooLarge,      // text(): the file name; limit(): the most bytes a file may hold
    NoWriter,      // text(): a file name whose suffix names no format that is written
    AccessDenied,  // writing was refused by permissions or a read-only file system
    DiskFull,
    Io,               // osError(): the errno
    TooManyVertices,  // line(): the first line beyond the 99 a network can hold
    NoSuchPartner,    // line(), partner(), vertexCount(): a partner not in the file
  };

  static Error NotAnInteger(std::string_view text) { return {Kind::NotAnInteger, text}; }
  static Error CannotOpen(std::string_view name) { return {Kind::CannotOpen, name}; }
  static Error NoWriter(std::string_view name) { return {Kind::NoWriter, name}; }
  static Error TooLarge(std::string_view name, std::size_t limit) {
    Error e{Kind::TooLarge, name};
    e.limit_ = limit;
    return e;
  }
  // The write failure that errno `error` means.
  static Error FromErrno(int error);
  static Error TooManyVertices(int line) { return {Kind::TooManyVertices, {}, line}; }
  static Error NoSuchPartner(int line, int partner, int vertexCount) {
    return {Kind::NoSuchPartner, {}, line, 0, partner, vertexCount};
  }

  Kind kind() const { return kind_; }
  const std::string& text() const { return text_; }
  int line() const { return line_; }
  int osError() const { return osError_; }
  int partner() const { return partner_; }
  int vertexCount() const { return vertexCount_; }
  std::size_t limit() const { return limit_; }
  // For logs and test output only.
  const char* what() const noexcept override { return "model::Error"; }

 private:
  Error(Kind kind, std::string_view text, int line = 0, int osError = 0, int partner = 0,
        int vertexCount = 0)
      : kind_(kind),
        text_(text),
        line_(line),
        osError_(osError),
        partner_(partner),
        vertexCount_(vertexCount) {}

  Kind kind_;
  std::string text_;
  int line_, osError_, partner_, vertexCount_;
  std::size_t limit_ = 0;
};

}  // namespace model
