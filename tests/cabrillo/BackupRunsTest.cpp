// The real program, started and closed two or three times in one folder, in each of the ways
// that once lost an operator's log: its own log read back as another encoding, a generation
// replaced by idle runs, an unreadable backup, a load out of memory, a backup that cannot be
// written, a folder that cannot be locked, and a link named "Bak.log".
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "../support/RunningProgram.h"
#include "../support/Sanitizer.h"

using lumivex::testing::ProgramSetting;
using lumivex::testing::ReadAll;
using lumivex::testing::RunningProgram;

namespace {

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray TestLog(const char* name) {
    return ReadAll(QStringLiteral(LUMIVEX_TEST_DATA "/") + QLatin1String(name));
}

// What one run said on its standard error, and whether it started and closed cleanly.
struct Said {
    bool ended = false;
    QString text;
    // Nothing of the program's own to tell (the platform's warnings aside).
    bool quiet() const { return !text.contains(QLatin1String("Lumivex:")); }
};

// Starts the program, waits until it is ready and closes it as a session's end does.
Said RunOnce(const QString& folder, const QStringList& arguments = {},
             const ProgramSetting& setting = {}) {
    RunningProgram program(folder, arguments, setting);
    Said said;
    said.ended = program.waitUntilReady() && program.terminate();
    said.text = program.errorText();
    return said;
}

void Quietly(const Said& said) {
    QVERIFY2(said.ended && said.quiet(), qPrintable(said.text));
}

// The run ended cleanly, and said each of `texts`.
void Told(const Said& said, const QStringList& texts) {
    QVERIFY2(said.ended, qPrintable(said.text));
    for (const QString& text : texts) {
        QVERIFY2(said.text.contains(text), qPrintable(said.text));
    }
}

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                  QDir::NoDotAndDotDot);
}

// The number of a process that has ended, for the name of a temporary file it left behind.
qint64 EndedProcess() {
    QProcess process;
    process.start(QStringLiteral("true"), {});
    process.waitForFinished();
    return process.processId() != 0 ? process.processId() : 999999;
}

}  // namespace

class BackupRunsTest : public QObject {
    Q_OBJECT
  private slots:
    void ownLogReadsBackAsWritten_data();
    void ownLogReadsBackAsWritten();
    void idleRunsKeepTheLogBeforeAMistakenOpen();
    void unreadableBackupLosesNoRun();
    void loadOutOfMemoryKeepsTheBackup();
    void backupThatCannotBeWrittenKeepsTheWindowOpenOnTermination();
    void folderThatCannotBeLockedIsNotUsedUnasked();
    void linkOfAnotherUserIsNotFollowed();
    void linkOfThisUserIsFollowed();
};

void BackupRunsTest::ownLogReadsBackAsWritten_data() {
    QTest::addColumn<QByteArray>("backup");
    QTest::addColumn<QByteArray>("written");  // lines the first close writes

    // "JOSÉ…" in Windows-1252 is C9 85, which is UTF-8 too; so is "Þª" (DE AA) in a QSO line
    // with blanks inside its values. The lone FF makes the file itself no UTF-8.
    // Its second QSO line fits no layout; without it the log reads whole.
    QByteArray ownLetters = ReadAll(
        QStringLiteral(LUMIVEX_FUZZ_CORPUS "/fuzz_command_line/c9_85_read_back_as_utf8.log"));
    const qsizetype cut = ownLetters.indexOf("QSO:  3510");
    ownLetters.remove(cut, ownLetters.indexOf("END-OF-LOG:") - cut);
    QTest::newRow("Windows-1252 that forms UTF-8")
        << ownLetters << QByteArray("NAME: JOS\xc9\x85\r\n");
    QTest::newRow("UTF-8 of another program")
        << QByteArray(
               "START-OF-LOG: 3.0\r\nCALLSIGN: OH2ABC\r\nNAME: Meik\xc3\xa4l\xc3\xa4inen\r\n"
               "CREATED-BY: another logger\r\nEND-OF-LOG:\r\n")
        << QByteArray("NAME: Meik\xe4l\xe4inen\r\n");
}

void BackupRunsTest::ownLogReadsBackAsWritten() {
    QFETCH(QByteArray, backup);
    QFETCH(QByteArray, written);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Bak.log"));
    WriteAll(path, backup);

    Quietly(RunOnce(folder.path()));
    const QByteArray first = ReadAll(path);
    QVERIFY2(first.contains(written), first.constData());
    QVERIFY(!backup.contains("\xde\xaa") || first.contains("\xde\xaa\r\n"));
    QVERIFY(first.contains("CREATED-BY: Lumivex"));
    for (int run = 2; run <= 3; ++run) {
        Quietly(RunOnce(folder.path()));
        QCOMPARE(ReadAll(path), first);
    }
    // The first close changed the log and kept the file before it; the others wrote nothing.
    QCOMPARE(Entries(folder.path()), (QStringList{"Bak.log", "Bak.log.1"}));
    QCOMPARE(ReadAll(path + QStringLiteral(".1")), backup);
}

void BackupRunsTest::idleRunsKeepTheLogBeforeAMistakenOpen() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Bak.log"));
    const QByteArray real = TestLog("cycle.log");  // as the program writes it
    const QByteArray previous = "START-OF-LOG: 3.0\r\nCALLSIGN: OH2OLD\r\nEND-OF-LOG:\r\n";
    WriteAll(path, real);
    WriteAll(path + QStringLiteral(".prev"), previous);  // kept by an earlier version
    WriteAll(folder.filePath(QStringLiteral("other.log")), TestLog("golden.log"));

    // Run 1 opens another log by mistake; runs 2 and 3 only start and close.
    Quietly(RunOnce(folder.path(), {QStringLiteral("other.log")}));
    const QByteArray mistaken = ReadAll(path);
    QVERIFY(mistaken.contains("CALLSIGN: OH2ABC\r\n") && mistaken != real);
    for (int run = 2; run <= 3; ++run) {
        Quietly(RunOnce(folder.path()));
        QCOMPARE(ReadAll(path), mistaken);
        QCOMPARE(ReadAll(path + QStringLiteral(".1")), real);
        QCOMPARE(ReadAll(path + QStringLiteral(".2")), previous);
        QCOMPARE(Entries(folder.path()),
                 (QStringList{"Bak.log", "Bak.log.1", "Bak.log.2", "other.log"}));
    }

    // The way back that README gives: start with the generation, and close.
    Quietly(RunOnce(folder.path(), {QStringLiteral("Bak.log.1")}));
    QCOMPARE(ReadAll(path), real);
    QCOMPARE(ReadAll(path + QStringLiteral(".1")), mistaken);
    QCOMPARE(ReadAll(path + QStringLiteral(".2")), real);
    QCOMPARE(ReadAll(path + QStringLiteral(".3")), previous);
}

void BackupRunsTest::unreadableBackupLosesNoRun() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Bak.log"));
    const QByteArray unreadable = TestLog("golden.log");
    WriteAll(path, unreadable);
    WriteAll(folder.filePath(QStringLiteral("run1.log")), TestLog("cycle.log"));
    // Root reads any file: the program runs as another user, beside root's file of mode 0600.
    ProgramSetting setting;
    if (::geteuid() == 0) {
        if (!lumivex::testing::NobodyCanRun()) {
            QSKIP("run as root, and the user nobody cannot reach the program to run it");
        }
        setting.asNobody = true;
        QVERIFY(QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7777)));
        QVERIFY(QFile::setPermissions(folder.filePath(QStringLiteral("run1.log")),
                                      QFileDevice::Permissions(0x6644)));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    } else {
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
    }

    Told(RunOnce(folder.path(), {QStringLiteral("run1.log")}, setting),
         {QStringLiteral("could not be read (Cannot open file Bak.log. Permission denied)"),
          QStringLiteral("Nothing was loaded")});
    const QByteArray run1 = ReadAll(path + QStringLiteral(".new"));
    QVERIFY(run1.contains("CALLSIGN: OH2ABC/P\r\n"));

    // Runs 2 and 3 load what run 1 wrote beside it, and keep it.
    for (int run = 2; run <= 3; ++run) {
        Told(RunOnce(folder.path(), {}, setting),
             {QStringLiteral("Loaded Bak.log.new instead (4 QSOs)")});
        QCOMPARE(ReadAll(path + QStringLiteral(".new")), run1);
    }
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(ReadAll(path), unreadable);

    // Readable again, the backup is loaded, and the start tells of the newer log beside it.
    QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(0x6644)));
    Told(RunOnce(folder.path(), {}, setting),
         {QStringLiteral("Bak.log.new is newer than Bak.log")});
    QCOMPARE(ReadAll(path + QStringLiteral(".new")), run1);
}

void BackupRunsTest::loadOutOfMemoryKeepsTheBackup() {
    if (lumivex::testing::kAddressSanitizer) {
        QSKIP(
            "the sanitizer's allocator ends the process instead of throwing bad_alloc, and "
            "takes more address space than the limit leaves");
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Bak.log"));
    // A line of two megabytes in a file of a terabyte, most of it a hole that takes no disk:
    // the reader makes room for the line to grow to the end of the file, which 8 GB of
    // address space cannot give.
    WriteAll(path, "START-OF-LOG: 3.0\r\nNAME: " + QByteArray(2 << 20, 'x'));
    QVERIFY(QFile::resize(path, qint64{1} << 40));
    WriteAll(path + QStringLiteral(".1"), TestLog("cycle.log"));
    ProgramSetting setting;
    setting.addressSpaceLimit = rlim_t{8} << 30;

    Told(RunOnce(folder.path(), {}, setting),
         {QStringLiteral("could not be loaded (out of memory). A copy is kept as "
                         "Bak.log.damaged-"),
          QStringLiteral("Loaded Bak.log.1 instead (4 QSOs)")});
    QCOMPARE(ReadAll(path + QStringLiteral(".new")), TestLog("cycle.log"));

    Told(RunOnce(folder.path(), {}, setting),
         {QStringLiteral("Loaded Bak.log.new instead (4 QSOs)")});
    QCOMPARE(QFileInfo(path).size(), qint64{1} << 40);
    QCOMPARE(QDir(folder.path()).entryList({QStringLiteral("Bak.log.damaged-*")}).size(), 1);
    QCOMPARE(ReadAll(path + QStringLiteral(".new")), TestLog("cycle.log"));
}

void BackupRunsTest::backupThatCannotBeWrittenKeepsTheWindowOpenOnTermination() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Bak.log"));
    WriteAll(path, TestLog("cycle.log"));
    WriteAll(folder.filePath(QStringLiteral("other.log")), TestLog("golden.log"));
    // A disk that takes no more than 200 bytes in a file, for root as for anyone.
    ProgramSetting full;
    full.fileSizeLimit = 200;
    {
        RunningProgram program(folder.path(), {QStringLiteral("other.log")}, full);
        QVERIFY(program.waitUntilReady());
        program.signal(SIGTERM);
        QTest::qWait(1500);
        QVERIFY(program.running());  // a signal does not ask, and the window stays open
        program.signal(SIGKILL);
        QVERIFY(program.process().waitForFinished(10000));
    }
    QCOMPARE(ReadAll(path), TestLog("cycle.log"));
    QCOMPARE(QDir(folder.path()).entryList({QStringLiteral(".*tmp-*")}, QDir::Hidden | QDir::Files),
             QStringList());

    // With room again, the next run starts with the backup as it was and closes.
    Quietly(RunOnce(folder.path(), {QStringLiteral("other.log")}));
    QVERIFY(ReadAll(path).contains("CALLSIGN: OH2ABC\r\n"));
    QCOMPARE(ReadAll(path + QStringLiteral(".1")), TestLog("cycle.log"));
}

void BackupRunsTest::folderThatCannotBeLockedIsNotUsedUnasked() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Bak.log"));
    WriteAll(path, TestLog("cycle.log"));
    QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(0x6666)));
    // A folder that can be entered and written but not read cannot be locked. Root reads it
    // all the same: the program runs as another user then.
    ProgramSetting setting;
    setting.asNobody = ::geteuid() == 0;
    if (setting.asNobody && !lumivex::testing::NobodyCanRun()) {
        QSKIP("run as root, and the user nobody cannot reach the program to run it");
    }
    QVERIFY(QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x3333)));
    {
        RunningProgram program(folder.path(), {QStringLiteral("/dev/null")}, setting);
        QVERIFY(program.process().waitForFinished(30000));
        QCOMPARE(program.process().exitCode(), EXIT_FAILURE);
        const QString told = program.errorText();
        QVERIFY2(told.contains(QStringLiteral("cannot be locked (Permission denied)")) &&
                     told.contains(QStringLiteral("Go on without the lock?")) &&
                     told.contains(QStringLiteral("ends without touching the folder")),
                 qPrintable(told));
    }
    QVERIFY(QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7777)));
    QCOMPARE(Entries(folder.path()), QStringList{"Bak.log"});
    QCOMPARE(ReadAll(path), TestLog("cycle.log"));

    Quietly(RunOnce(folder.path(), {QStringLiteral("/dev/null")}, setting));
    QVERIFY(ReadAll(path) != TestLog("cycle.log"));  // the empty log of /dev/null
    QCOMPARE(ReadAll(path + QStringLiteral(".1")), TestLog("cycle.log"));
}

void BackupRunsTest::linkOfAnotherUserIsNotFollowed() {
    if (::geteuid() != 0) {
        QSKIP("only root can make a link that belongs to another user");
    }
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const QString path = folder.filePath(QStringLiteral("Bak.log"));
    const QString target = elsewhere.filePath(QStringLiteral("their.log"));
    WriteAll(target, TestLog("golden.log"));
    QVERIFY(QFile::link(target, path));
    QCOMPARE(::lchown(QFile::encodeName(path).constData(), lumivex::testing::kNobody,
                      lumivex::testing::kNobody),
             0);
    WriteAll(folder.filePath(QStringLiteral("mine.log")), TestLog("cycle.log"));

    Told(RunOnce(folder.path(), {QStringLiteral("mine.log")}),
         {QStringLiteral("Bak.log is a symbolic link that belongs to another user, so it is "
                         "not followed"),
          QStringLiteral("Nothing was loaded")});
    QCOMPARE(ReadAll(path + QStringLiteral(".new")), TestLog("cycle.log"));

    Told(RunOnce(folder.path()), {QStringLiteral("Loaded Bak.log.new instead (4 QSOs)")});
    QCOMPARE(ReadAll(target), TestLog("golden.log"));
    QVERIFY(QFileInfo(path).isSymLink());
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"their.log"});
}

void BackupRunsTest::linkOfThisUserIsFollowed() {
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const QString path = folder.filePath(QStringLiteral("Bak.log"));
    const QString target = elsewhere.filePath(QStringLiteral("contest.log"));
    QVERIFY(QFile::link(target, path));  // names a file that is not there yet
    const QString stale =
        elsewhere.filePath(QStringLiteral(".contest.log.tmp-%1-0").arg(EndedProcess()));
    WriteAll(stale, "left by a kill during a save");
    WriteAll(folder.filePath(QStringLiteral("mine.log")), TestLog("cycle.log"));

    Quietly(RunOnce(folder.path(), {QStringLiteral("mine.log")}));
    QVERIFY(QFileInfo(path).isSymLink());
    QCOMPARE(ReadAll(target), TestLog("cycle.log"));
    QVERIFY(!QFile::exists(stale));

    Quietly(RunOnce(folder.path()));
    QVERIFY(QFileInfo(path).isSymLink());
    QCOMPARE(ReadAll(target), TestLog("cycle.log"));
    QCOMPARE(Entries(folder.path()), (QStringList{"Bak.log", "mine.log"}));
}

QTEST_GUILESS_MAIN(BackupRunsTest)
#include "BackupRunsTest.moc"
