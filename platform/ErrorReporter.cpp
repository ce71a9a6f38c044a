#include "platform/ErrorReporter.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/Encoding.h"
#include "platform/core/Errors.h"

namespace lumivex {

namespace {

ErrorSink& CurrentSink() {
    static ErrorSink sink;
    return sink;
}

void ShowMessageBox(const std::string& text) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), ToQt(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

}  // namespace

void SetErrorSink(ErrorSink sink) {
    CurrentSink() = std::move(sink);
}

void ReportError(std::string_view message) {
    const std::string text = ErrorBoxText(message);
    if (CurrentSink()) {
        CurrentSink()(text);
    } else {
        ShowMessageBox(text);
    }
}

bool RunReportingErrors(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {  // an Error or any other
        ReportError(error.what());
    }
    return false;
}

}  // namespace lumivex
