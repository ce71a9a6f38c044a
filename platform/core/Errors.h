// The one error type of the program and the exact texts it carries.
//
// Handlers do not return error codes: a failed conversion or file operation throws an Error,
// which abandons the rest of the handler; what was done before it stays done. The window
// layer catches it and hands its text to the error reporter.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace lumivex {

namespace ErrorMsg {
inline constexpr std::string_view InvalidInteger = "'%s' is not a valid integer value";
inline constexpr std::string_view CannotOpenFile = "Cannot open file %s";
inline constexpr std::string_view CannotCreateFile = "Cannot create file %s";
inline constexpr std::string_view StreamWriteError = "Stream write error";
}  // namespace ErrorMsg

// Replaces the first "%s" of `pattern` with `argument`.
std::string FormatMessage(std::string_view pattern, std::string_view argument);

// The text of an error box: the message with a full stop appended when its last character
// comes after "." in code order (a letter or a digit, for instance).
std::string ErrorBoxText(std::string_view message);

// Message bytes are single-byte text, like every other text of the cores.
class Error : public std::runtime_error {
  public:
    explicit Error(std::string message) : std::runtime_error(std::move(message)) {}
};

class ConversionError : public Error {
  public:
    using Error::Error;
};

// A file operation that failed. A message that names a file keeps the name apart as well: the
// name is in the file system's own encoding, not single-byte text, and the error box shows it
// as the file system spells it.
class FileError : public Error {
  public:
    explicit FileError(std::string message) : Error(std::move(message)) {}
    // `pattern` holds one "%s", where the message names `fileName`.
    FileError(std::string_view pattern, std::string fileName)
        : Error(FormatMessage(pattern, fileName)),
          pattern_(pattern),
          fileName_(std::move(fileName)) {}

    // Empty when the message names no file.
    const std::string& pattern() const { return pattern_; }
    const std::string& fileName() const { return fileName_; }

  private:
    std::string pattern_;
    std::string fileName_;
};

}  // namespace lumivex
