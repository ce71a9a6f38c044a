// The backup in the real window: the notice of a backup that could not be read whole, the
// files kept beside it on the close, and the close while the backup is a folder.
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <filesystem>
#include <optional>

#include "../support/Controls.h"
#include "../support/FormHarness.h"
#include "FileSizeLimit.h"
#include "platform/Edit.h"
#include "platform/StringGrid.h"

using lumivex::testing::Control;

using lumivex::testing::FormHarness;

namespace {

// Reads a test data file byte for byte. The size-aware string constructor keeps any NUL bytes, and
// a file that cannot be opened gives an empty string.
std::string TestFile(const char* name) {
    QFile file(QStringLiteral(LUMIVEX_TEST_DATA "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Looks up the backup notice by its object name. The tests take nullptr to mean that no notice was
// shown.
QMessageBox* Notice(const FormHarness& harness) {
    return harness.child<QMessageBox>("BackupNotice");
}

// Lists the damaged copies in the current folder, files only, by their Bak.log.damaged- prefix.
QStringList DamagedCopies() {
    return QDir().entryList({QStringLiteral("Bak.log.damaged-*")}, QDir::Files);
}

}  // namespace

// Lets std::string be a QTest data column type for addColumn and QFETCH below.
Q_DECLARE_METATYPE(std::string)

class BackupWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void backupReadWholeShowsNoNotice();
    void damagedBackupIsToldAndKeptBeside_data();
    void damagedBackupIsToldAndKeptBeside();
    void backupThatCannotBeOpenedGoesToANewFile();
    void closeThatCannotWriteTheBackupOffersAWayOut();
    void closeFromOutsideAsksNothing();
    void utf8BackupLoadsItsLetters();
};

// A backup that reads whole raises no notice. On close the file is left byte for byte as it was
// loaded.
void BackupWindowTest::backupReadWholeShowsNoNotice() {
    const std::string cycle = TestFile("cycle.log");
    FormHarness harness(&cycle);
    QVERIFY(Notice(harness) == nullptr);
    QVERIFY(harness.form->close());
    QCOMPARE(FormHarness::ReadFile(QStringLiteral("Bak.log")), cycle);
    // The close wrote what the file held: nothing was written, and no generation kept.
    QVERIFY(!QFile::exists(QStringLiteral("Bak.log.1")));
    QVERIFY(DamagedCopies().isEmpty());
}

// Each row gives the backup's bytes, a piece of the expected notice text and the grid's row count
// after the load. One QSO or none leaves 2 rows, and six QSOs leave 7.
void BackupWindowTest::damagedBackupIsToldAndKeptBeside_data() {
    QTest::addColumn<std::string>("backup");
    QTest::addColumn<QString>("told");
    QTest::addColumn<int>("rowsLoaded");

    std::string cut = TestFile("cycle.log");
    // The NUL goes in just before the QSO line that starts with 3520, so only the QSO before it
    // can be read, as the notice text expects.
    cut.insert(cut.find("QSO:  3520"), 1, '\0');
    QTest::newRow("NUL byte") << cut << QStringLiteral("a NUL byte cut it short. 1 QSO loaded")
                              << 2;
    std::string random;
    // Each byte is 1 + (i*131+7) % 255, which lies in 1 to 255, so there is never a NUL. For
    // example, i=0 gives 8 and i=1 gives 139. This row tests garbage rather than the NUL case
    // above.
    for (int i = 0; i < 2000; ++i) {
        random += static_cast<char>(1 + (i * 131 + 7) % 255);
    }
    QTest::newRow("random bytes") << random << QStringLiteral("it is no Cabrillo log") << 2;
    // Not "cut short by a NUL byte": the notice names the encoding.
    QTest::newRow("UTF-16") << std::string("S\0T\0A\0R\0T\0-\0O\0F\0-\0L\0O\0G\0:\0", 26)
                            << QStringLiteral("it is no Cabrillo log: it is text in UTF-16") << 2;
    // Each QSO line has ten fields after the tag and no region codes. All 6 are therefore read by
    // field instead of in the writer's layout, and the notice counts them.
    std::string tenTokens = "START-OF-LOG: 3.0\r\nCALLSIGN: OH2ABC\r\n";
    for (int i = 0; i < 6; ++i) {
        tenTokens += "QSO: 3510 CW 2017-09-23 1805 OH2ABC 599 001 OH1AA 599 012\r\n";
    }
    tenTokens += "END-OF-LOG:\r\n";
    QTest::newRow("ten tokens")
        << tenTokens
        << QStringLiteral("6 of its 6 QSOs were in another layout, read by field. 6 QSOs loaded")
        << 7;
}

void BackupWindowTest::damagedBackupIsToldAndKeptBeside() {
    QFETCH(std::string, backup);
    QFETCH(QString, told);
    QFETCH(int, rowsLoaded);
    // The harness is given these bytes as the backup the window loads.
    FormHarness harness(&backup);
    harness.show();
    QVERIFY(harness.errors.empty());
    QMessageBox* notice = Notice(harness);
    QVERIFY(notice != nullptr);
    QVERIFY(notice->isVisible());
    // The notice must not be modal and no modal widget may be up, because the key test below needs
    // the window to take input.
    QVERIFY(!notice->isModal());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY2(notice->text().contains(told), qPrintable(notice->text()));
    // The grid holds what could still be read, even though the backup was damaged.
    QCOMPARE(Control<lumivex::StringGrid>(*harness.form, "SG1")->cells().rowCount(), rowsLoaded);

    // The window takes keys while the notice shows.
    Control<lumivex::Edit>(*harness.form, "CallsignEdit")->setFocus();
    Control<lumivex::Edit>(*harness.form, "CallsignEdit")->selectAll();
    QTest::keyClicks(Control<lumivex::Edit>(*harness.form, "CallsignEdit"), "oh9x");
    // The small letters typed come back in capitals, and the close must write this callsign.
    QCOMPARE(Control<lumivex::Edit>(*harness.form, "CallsignEdit")->text(), std::string("OH9X"));

    QVERIFY(harness.form->close());  // the close goes through while the notice shows
    QVERIFY(!notice->isVisible());
    // Exactly one damaged copy is kept, named with eight digits, a dash and six digits, and it
    // holds the loaded bytes unchanged.
    const QStringList copies = DamagedCopies();
    QCOMPARE(copies.size(), 1);
    QVERIFY(QRegularExpression(QStringLiteral("^Bak\\.log\\.damaged-\\d{8}-\\d{6}$"))
                .match(copies[0])
                .hasMatch());
    QCOMPARE(FormHarness::ReadFile(copies[0]), backup);
    // The loaded bytes also become generation Bak.log.1, while Bak.log gets the log as edited.
    QCOMPARE(FormHarness::ReadFile(QStringLiteral("Bak.log.1")), backup);
    const std::string written = FormHarness::ReadFile(QStringLiteral("Bak.log"));
    QVERIFY(written.find("CALLSIGN: OH9X\r\n") != std::string::npos);
}

void BackupWindowTest::backupThatCannotBeOpenedGoesToANewFile() {
    FormHarness harness;
    // The default window is dropped before the self-link exists, so only the new window below
    // reads the backup.
    harness.form.reset();
    // A link to itself cannot be opened, not even by root.
    std::filesystem::create_symlink("Bak.log", "Bak.log");
    harness.form = std::make_unique<lumivex::MainWindow>();
    QMessageBox* notice = Notice(harness);
    QVERIFY(notice != nullptr);
    QVERIFY2(notice->text().contains(QStringLiteral("Too many levels of symbolic links")),
             qPrintable(notice->text()));
    QVERIFY(notice->text().contains(QStringLiteral("written to Bak.log.new")));

    // The close succeeds by writing Bak.log.new. The link is left in place, and no error box is
    // shown.
    QVERIFY(harness.form->close());
    QVERIFY(std::filesystem::is_symlink("Bak.log"));
    QVERIFY(FormHarness::ReadFile(QStringLiteral("Bak.log.new")).starts_with("START-OF-LOG:"));
    QVERIFY(harness.errors.empty());
}

// The faults that stop the close's write, and every way on that the box offers.
void BackupWindowTest::closeThatCannotWriteTheBackupOffersAWayOut() {
    using Choice = lumivex::MainWindow::BackupFailedChoice;
    // Three ways the close's write of Bak.log fails: a folder in its place, a file size limit, and
    // a current folder that has been removed.
    enum class Fault { FolderNamedBakLog, FullDisk, StartFolderGone };
    struct Case {
        const char* name;
        Fault fault;
        std::vector<Choice> choices;           // the box's answers, in turn
        std::vector<bool> closeWithoutSaving;  // the second question's answers
        std::vector<std::string> saveAs;       // the file dialog's answers ("" cancels)
        bool closes;
        const char* failure;              // what the box says stopped the write
        std::vector<std::string> errors;  // error boxes shown
        const char* saved;                // the file that holds the log, if any
    };
    // Write errors that the box and the error boxes are expected to name.
    const char* const isADirectory = "Cannot create file Bak.log. Is a directory.";
    const char* const tooLarge = "Stream write error. File too large.";
    const Case cases[] = {
        {"stay",
         Fault::FolderNamedBakLog,
         {Choice::Stay},
         {},
         {},
         false,
         isADirectory,
         {},
         nullptr},
        {"close without saving, then no",
         Fault::FolderNamedBakLog,
         {Choice::CloseWithoutSaving, Choice::Stay},
         {false},
         {},
         false,
         isADirectory,
         {},
         nullptr},
        {"close without saving, then yes",
         Fault::FolderNamedBakLog,
         {Choice::CloseWithoutSaving},
         {true},
         {},
         true,
         isADirectory,
         {},
         nullptr},
        {"save as, cancelled",
         Fault::FolderNamedBakLog,
         {Choice::SaveAs, Choice::Stay},
         {},
         {""},
         false,
         isADirectory,
         {},
         nullptr},
        {"save as",
         Fault::FolderNamedBakLog,
         {Choice::SaveAs},
         {},
         {"elsewhere.log"},
         true,
         isADirectory,
         {},
         "elsewhere.log"},
        {"full disk: save as fails too, then close without saving",
         Fault::FullDisk,
         {Choice::SaveAs, Choice::CloseWithoutSaving},
         {true},
         {"elsewhere.log"},
         true,
         tooLarge,
         {tooLarge},
         nullptr},
        {"start folder gone: save as into another folder",
         Fault::StartFolderGone,
         {Choice::SaveAs},
         {},
         {"elsewhere.log"},
         true,
         "Cannot create file Bak.log. No such file or directory.",
         {},
         "elsewhere.log"},
    };
    // Each case runs on a fresh window. The three hooks stand in for the real dialogs, giving the
    // case's answers in turn and counting how many were used.
    for (const Case& c : cases) {
        FormHarness harness;
        harness.show();
        lumivex::MainWindow& form = *harness.form;
        Control<lumivex::Edit>(form, "CallsignEdit")->setText("OH9X");
        std::vector<std::string> messages;
        std::size_t choice = 0;
        std::size_t confirm = 0;
        std::size_t dialog = 0;
        const QString folder = harness.path(QString());
        form.askWhenBackupFails = [&](const std::string& message) {
            messages.push_back(message);
            // Once the scripted answers run out, the box answers Stay. An unplanned extra question
            // then shows up as a count mismatch below.
            return choice < c.choices.size() ? c.choices[choice++] : Choice::Stay;
        };
        form.askCloseWithoutSaving = [&](const std::string&) {
            // An unscripted confirmation answers no.
            return confirm < c.closeWithoutSaving.size() && c.closeWithoutSaving[confirm++];
        };
        form.askSaveFileName = [&](const std::string&) {
            const std::string name = dialog < c.saveAs.size() ? c.saveAs[dialog++] : "";
            // A name is made absolute under the harness folder, since in the StartFolderGone case
            // the current folder no longer exists. An empty answer is passed on as a cancel.
            return name.empty() ? name : (folder + QLatin1Char('/')).toStdString() + name;
        };

        // Holds the size limit only in the FullDisk case. It is lifted right after the close,
        // before the checks.
        std::optional<lumivex::FileSizeLimit> full;
        switch (c.fault) {
            case Fault::FolderNamedBakLog:
                QVERIFY(QDir().mkdir(QStringLiteral("Bak.log")));
                break;
            case Fault::FullDisk:
                full.emplace(100);
                break;
            case Fault::StartFolderGone:
                // Enter a new folder, then remove it from its parent, so the process works in a
                // folder that no longer exists.
                QVERIFY(QDir().mkdir(QStringLiteral("gone")));
                QVERIFY(QDir::setCurrent(QStringLiteral("gone")));
                QVERIFY(QDir(folder).rmdir(QStringLiteral("gone")));
                break;
        }
        const bool closed = form.close();
        full.reset();
        // Return to the harness folder, so the relative names below and the next case resolve
        // there.
        QVERIFY(QDir::setCurrent(folder));

        const QByteArray where = c.name;
        QVERIFY2(closed == c.closes, where.constData());
        QVERIFY2(form.isVisible() == !c.closes, where.constData());
        // The box was asked once per scripted answer, so each answer was used and no more. Only
        // the first message is checked for the failure text.
        QVERIFY2(messages.size() == c.choices.size(), where.constData());
        QVERIFY2(messages[0].starts_with(std::string("The backup cannot be written: ") + c.failure +
                                         " Save the log in another place"),
                 messages[0].c_str());
        QVERIFY2(confirm == c.closeWithoutSaving.size(), where.constData());
        QVERIFY2(harness.errors == c.errors, where.constData());
        // In no case does a regular file named Bak.log appear.
        QVERIFY2(!QFileInfo(QStringLiteral("Bak.log")).isFile(), where.constData());
        if (c.saved) {
            const std::string saved = FormHarness::ReadFile(QLatin1String(c.saved));
            QVERIFY2(saved.find("CALLSIGN: OH9X\r\n") != std::string::npos, where.constData());
        } else {
            QVERIFY2(!QFile::exists(QStringLiteral("elsewhere.log")), where.constData());
        }
        // Any later close of a window left open must not reach these locals captured by reference.
        // They are destroyed before the harness, so a hook that captures nothing takes over.
        if (!c.closes) {
            form.askWhenBackupFails = [](const std::string&) { return Choice::Stay; };
        }
    }
}

// A close from outside (a signal, the session's end) asks nothing: the error is shown and the
// window stays open.
void BackupWindowTest::closeFromOutsideAsksNothing() {
    FormHarness harness;
    harness.show();
    QVERIFY(QDir().mkdir(QStringLiteral("Bak.log")));
    // qFatal aborts the run if this hook is called. The return statement only gives the lambda its
    // return type.
    harness.form->askWhenBackupFails = [](const std::string&) {
        qFatal("asked on a close from outside");
        return lumivex::MainWindow::BackupFailedChoice::Stay;
    };
    // The failed write shows one error box and keeps the window open, without asking anything.
    harness.form->closeFromOutside();
    QVERIFY(harness.form->isVisible());
    QCOMPARE(harness.errors,
             std::vector<std::string>{"Cannot create file Bak.log. Is a directory."});
}

void BackupWindowTest::utf8BackupLoadsItsLetters() {
    // The name is in UTF-8, two bytes for each ä, and such a backup must load without any notice.
    const std::string utf8 =
        "START-OF-LOG: 3.0\r\nCALLSIGN: OH2ABC\r\nNAME: Matti Meik\xc3\xa4l\xc3\xa4inen\r\n"
        "END-OF-LOG:\r\n";
    FormHarness harness(&utf8);
    QVERIFY(Notice(harness) == nullptr);
    // The platform Edit holds each ä as the single byte \xe4, while the QLineEdit of the same name
    // shows the Unicode letters, so both forms are checked.
    QCOMPARE(Control<lumivex::Edit>(*harness.form, "NameEdit")->text(),
             std::string("Matti Meik\xe4l\xe4inen"));
    QCOMPARE(harness.child<QLineEdit>("NameEdit")->text(), QStringLiteral("Matti Meikäläinen"));
}

QTEST_MAIN(BackupWindowTest)
#include "BackupWindowTest.moc"
