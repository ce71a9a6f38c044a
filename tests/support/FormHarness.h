// A main window for widget tests: started in a fresh temporary folder (where it looks for and
// writes its backup), with error boxes captured instead of shown, the file dialogs cancelled,
// the questions before replacing a file and before saving a log with errors answered yes, and
// a backup that cannot be written answered "Stay", until a test answers them itself.
#pragma once

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "Controls.h"
#include "app/MainWindow.h"
#include "platform/ErrorReporter.h"

namespace lumivex::testing {

class FormHarness {
  public:
    // `backup`, when given, is written as "Bak.log" (bytes as they stand) before the start.
    explicit FormHarness(const std::string* backup = nullptr) : previous_(QDir::currentPath()) {
        QDir::setCurrent(folder_.path());
        if (backup) {
            WriteFile("Bak.log", *backup);
        }
        SetErrorSink([this](const std::string& text) { errors.push_back(text); });
        form = std::make_unique<MainWindow>();
        form->askOpenFileName = [] { return std::string(); };
        form->askSaveFileName = [](const std::string&) { return std::string(); };
        form->askReplaceFile = [](const std::string&) { return true; };
        form->askSaveWithErrors = [](const std::string&) { return true; };
        form->askWhenBackupFails = [](const std::string&) {
            return MainWindow::BackupFailedChoice::Stay;
        };
        form->askCloseWithoutSaving = [](const std::string&) { return false; };
    }

    ~FormHarness() {
        if (form) {
            form->hide();
            form.reset();
        }
        SetErrorSink({});
        QDir::setCurrent(previous_);
    }

    FormHarness(const FormHarness&) = delete;
    FormHarness& operator=(const FormHarness&) = delete;

    // Shows the window and waits until it can take keys.
    void show() {
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()) ||
                QTest::qWaitForWindowExposed(form.get()));
    }

    QString path(const QString& name) const { return folder_.filePath(name); }

    static void WriteFile(const QString& name, const std::string& bytes);
    static std::string ReadFile(const QString& name);

    template <typename Widget>
    Widget* child(const char* name) const {
        return form->findChild<Widget*>(QLatin1String(name));
    }

    std::vector<std::string> errors;
    std::unique_ptr<MainWindow> form;

  private:
    QString previous_;
    QTemporaryDir folder_;
};

inline void FormHarness::WriteFile(const QString& name, const std::string& bytes) {
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

inline std::string FormHarness::ReadFile(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The name "Save As..." proposes now, as its dialog is asked with it; the dialog is cancelled,
// so nothing is saved.
inline std::string ProposedSaveName(MainWindow& form) {
    std::string proposed;
    const auto ask = std::move(form.askSaveFileName);
    form.askSaveFileName = [&proposed](const std::string& name) {
        proposed = name;
        return std::string();
    };
    Control<QAction>(form, "Save1")->trigger();
    form.askSaveFileName = ask;
    return proposed;
}

}  // namespace lumivex::testing
