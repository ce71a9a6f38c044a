// The program's default error handler: every error that ends a handler goes through here.
//
// The default shows a message box with an error icon, captioned with the application's title.
// Tests replace it to read the message without a modal box.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lumivex {

// Receives the box text, full stop already appended, as single-byte text. A file name in the
// text arrives converted like any widget text: a character the code page lacks becomes "?",
// while the box itself shows the name as the file system spells it.
using ErrorSink = std::function<void(const std::string&)>;

// Installs `sink` in place of the message box; an empty sink restores the message box.
void SetErrorSink(ErrorSink sink);

// Shows an error message through the current sink.
void ReportError(std::string_view message);

// Runs `action`, reporting any error it throws. Returns false when it threw. A FileError that
// names a file is shown with the name decoded as the file system encodes names.
bool RunReportingErrors(const std::function<void()>& action);

}  // namespace lumivex
