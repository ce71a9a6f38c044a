#include "platform/ErrorReporter.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>

#include "platform/Encoding.h"
#include "platform/core/Errors.h"

namespace lumivex {

namespace {

ErrorSink& CurrentSink() {
    static ErrorSink sink;
    return sink;
}

void ShowMessageBox(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

// The sink takes single-byte text: a character of a file name that the code page lacks
// reaches it as "?", while the box shows the name whole.
void Show(const QString& text) {
    if (CurrentSink()) {
        CurrentSink()(FromQt(text));
    } else {
        ShowMessageBox(text);
    }
}

// The message around the file name is single-byte text; the name is decoded as the file
// system encodes names. The full stop follows the same rule as for any other message.
QString BoxTextNamingFile(const FileError& error) {
    const std::string_view pattern = error.pattern();
    const std::size_t at = pattern.find("%s");
    QString text = ToQt(pattern.substr(0, at)) +
                   QFile::decodeName(QByteArray::fromStdString(error.fileName())) +
                   ToQt(pattern.substr(at + 2));
    if (!text.isEmpty() && text.back().unicode() > u'.') {
        text += u'.';
    }
    return text;
}

}  // namespace

void SetErrorSink(ErrorSink sink) {
    CurrentSink() = std::move(sink);
}

void ReportError(std::string_view message) {
    Show(ToQt(ErrorBoxText(message)));
}

bool RunReportingErrors(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const FileError& error) {
        if (error.pattern().find("%s") != std::string::npos) {
            Show(BoxTextNamingFile(error));
        } else {
            ReportError(error.what());
        }
    } catch (const std::exception& error) {  // an Error or any other
        ReportError(error.what());
    }
    return false;
}

}  // namespace lumivex
