// The backup in the real window: the notice of a backup that could not be read whole, the
// files kept beside it on the close, and the close while the backup is a folder.
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <filesystem>

#include "../support/FormHarness.h"
#include "platform/Edit.h"
#include "platform/StringGrid.h"

using lumivex::testing::FormHarness;

namespace {

std::string TestFile(const char* name) {
    QFile file(QStringLiteral(LUMIVEX_TEST_DATA "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QMessageBox* Notice(const FormHarness& harness) {
    return harness.child<QMessageBox>("BackupNotice");
}

QStringList DamagedCopies() {
    return QDir().entryList({QStringLiteral("Bak.log.damaged-*")}, QDir::Files);
}

}  // namespace

Q_DECLARE_METATYPE(std::string)

class BackupWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void backupReadWholeShowsNoNotice();
    void damagedBackupIsToldAndKeptBeside_data();
    void damagedBackupIsToldAndKeptBeside();
    void backupThatCannotBeOpenedGoesToANewFile();
    void operatorChoosesWhenTheBackupIsAFolder();
    void utf8BackupLoadsItsLetters();
};

void BackupWindowTest::backupReadWholeShowsNoNotice() {
    const std::string cycle = TestFile("cycle.log");
    FormHarness harness(&cycle);
    QVERIFY(Notice(harness) == nullptr);
    QVERIFY(harness.form->close());
    QCOMPARE(FormHarness::ReadFile(QStringLiteral("Bak.log")), cycle);
    QCOMPARE(FormHarness::ReadFile(QStringLiteral("Bak.log.prev")), cycle);
    QVERIFY(DamagedCopies().isEmpty());
}

void BackupWindowTest::damagedBackupIsToldAndKeptBeside_data() {
    QTest::addColumn<std::string>("backup");
    QTest::addColumn<QString>("told");
    QTest::addColumn<int>("rowsLoaded");

    std::string cut = TestFile("cycle.log");
    cut.insert(cut.find("QSO:  3520"), 1, '\0');
    QTest::newRow("NUL byte") << cut << QStringLiteral("a NUL byte cut it short. 1 QSO loaded")
                              << 2;
    std::string random;
    for (int i = 0; i < 2000; ++i) {
        random += static_cast<char>(1 + (i * 131 + 7) % 255);
    }
    QTest::newRow("random bytes") << random << QStringLiteral("it is no Cabrillo log") << 2;
    // Not "cut short by a NUL byte": the notice names the encoding.
    QTest::newRow("UTF-16") << std::string("S\0T\0A\0R\0T\0-\0O\0F\0-\0L\0O\0G\0:\0", 26)
                            << QStringLiteral("it is no Cabrillo log: it is text in UTF-16") << 2;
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
    FormHarness harness(&backup);
    harness.show();
    QVERIFY(harness.errors.empty());
    QMessageBox* notice = Notice(harness);
    QVERIFY(notice != nullptr);
    QVERIFY(notice->isVisible());
    QVERIFY(!notice->isModal());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY2(notice->text().contains(told), qPrintable(notice->text()));
    QCOMPARE(harness.form->SG1->cells().rowCount(), rowsLoaded);

    // The window takes keys while the notice shows.
    harness.form->CallsignEdit->setFocus();
    harness.form->CallsignEdit->selectAll();
    QTest::keyClicks(harness.form->CallsignEdit, "oh9x");
    QCOMPARE(harness.form->CallsignEdit->text(), std::string("OH9X"));

    QVERIFY(harness.form->close());  // the close goes through while the notice shows
    QVERIFY(!notice->isVisible());
    const QStringList copies = DamagedCopies();
    QCOMPARE(copies.size(), 1);
    QVERIFY(QRegularExpression(QStringLiteral("^Bak\\.log\\.damaged-\\d{8}-\\d{6}$"))
                .match(copies[0])
                .hasMatch());
    QCOMPARE(FormHarness::ReadFile(copies[0]), backup);
    QCOMPARE(FormHarness::ReadFile(QStringLiteral("Bak.log.prev")), backup);
    const std::string written = FormHarness::ReadFile(QStringLiteral("Bak.log"));
    QVERIFY(written.find("CALLSIGN: OH9X\r\n") != std::string::npos);
}

void BackupWindowTest::backupThatCannotBeOpenedGoesToANewFile() {
    FormHarness harness;
    harness.form.reset();
    // A link to itself cannot be opened, not even by root.
    std::filesystem::create_symlink("Bak.log", "Bak.log");
    harness.form = std::make_unique<lumivex::TForm1>();
    harness.form->AskCloseWithoutBackup = [](const std::string&) { return false; };
    QMessageBox* notice = Notice(harness);
    QVERIFY(notice != nullptr);
    QVERIFY2(notice->text().contains(QStringLiteral("Too many levels of symbolic links")),
             qPrintable(notice->text()));
    QVERIFY(notice->text().contains(QStringLiteral("written to Bak.log.new")));

    QVERIFY(harness.form->close());
    QVERIFY(std::filesystem::is_symlink("Bak.log"));
    QVERIFY(FormHarness::ReadFile(QStringLiteral("Bak.log.new")).starts_with("START-OF-LOG:"));
    QVERIFY(harness.errors.empty());
}

void BackupWindowTest::operatorChoosesWhenTheBackupIsAFolder() {
    FormHarness harness;
    harness.form.reset();
    QVERIFY(QDir().mkdir(QStringLiteral("Bak.log")));
    harness.form = std::make_unique<lumivex::TForm1>();
    harness.show();
    QMessageBox* notice = Notice(harness);
    QVERIFY(notice != nullptr);
    QVERIFY2(notice->text().contains(QStringLiteral("cannot be used: it is a folder")),
             qPrintable(notice->text()));

    std::vector<std::string> questions;
    bool closeAnyway = false;
    harness.form->AskCloseWithoutBackup = [&](const std::string& question) {
        questions.push_back(question);
        return closeAnyway;
    };
    harness.form->Exit1->trigger();  // "Exit", answered "Stay"
    QVERIFY(harness.form->isVisible());
    QCOMPARE(questions.size(), std::size_t{1});
    QVERIFY(questions[0].starts_with(
        "The backup cannot be written: Cannot create file Bak.log. Is a directory. Close anyway"));
    QVERIFY(harness.errors.empty());

    closeAnyway = true;
    QVERIFY(harness.form->close());  // the close button, answered "Close anyway"
    QCOMPARE(questions.size(), std::size_t{2});
    QVERIFY(QFileInfo(QStringLiteral("Bak.log")).isDir());
}

void BackupWindowTest::utf8BackupLoadsItsLetters() {
    const std::string utf8 =
        "START-OF-LOG: 3.0\r\nCALLSIGN: OH2ABC\r\nNAME: Matti Meik\xc3\xa4l\xc3\xa4inen\r\n"
        "END-OF-LOG:\r\n";
    FormHarness harness(&utf8);
    QVERIFY(Notice(harness) == nullptr);
    QCOMPARE(harness.form->NameEdit->text(), std::string("Matti Meik\xe4l\xe4inen"));
    QCOMPARE(harness.child<QLineEdit>("NameEdit")->text(), QStringLiteral("Matti Meikäläinen"));
}

QTEST_MAIN(BackupWindowTest)
#include "BackupWindowTest.moc"
