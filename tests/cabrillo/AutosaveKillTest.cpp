// The real program, typed into and then killed with SIGKILL, as a power cut or a crash would end
// it: with "Autosave" checked the QSOs typed before the autosave delay are in its backup, and the
// next start finds them; unchecked, the backup stays the one of the last close.
//
// The program runs on Qt's VNC platform, which ships with Qt itself: the test connects to it as
// a VNC viewer and sends real mouse clicks and key strokes, so nothing in the program knows it
// is being tested. Where to click comes from the same window laid out in this process.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QMenuBar>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstdio>
#include <iterator>
#include <memory>
#include <vector>

#include "../support/FormHarness.h"
#include "../support/RunningProgram.h"
#include "platform/Edit.h"
#include "platform/MenuItem.h"

namespace {

using lumivex::testing::Control;
using lumivex::testing::ReadAll;

// The program's own delays: a write starts at the latest eight seconds after a change, and
// has ten to reach the disk.
constexpr int kAutosaveDelayMs = 10000;
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr quint32 kKeyReturn = 0xff0d;

// A TCP port that nothing listens on at the moment.
int FreePort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(probe);
    return port;
}

// Where the operator clicks, in screen coordinates, taken from the window laid out here.
struct ClickPoints {
    QPoint logInputTab;
    QPoint loggingWindowBox;
    QPoint callEdit;
    QPoint setupMenu;
    QPoint autosaveItem;
};

ClickPoints LaidOutClickPoints() {
    lumivex::testing::FormHarness harness;
    harness.show();
    lumivex::MainWindow& form = *harness.form;
    const auto centre = [](QWidget* widget) {
        return widget->mapToGlobal(widget->rect().center());
    };
    ClickPoints points;
    QTabBar* tabs = Control<QTabWidget>(form, "PageControl1")->tabBar();
    points.logInputTab = tabs->mapToGlobal(tabs->tabRect(1).center());
    Control<QTabWidget>(form, "PageControl1")->setCurrentIndex(1);
    QApplication::processEvents();
    auto* loggingWindowBox = Control<QCheckBox>(form, "CBLogon");
    points.loggingWindowBox =
        loggingWindowBox->mapToGlobal(QPoint(8, loggingWindowBox->height() / 2));
    // The logging window's edits have their places once it shows, as after the click above.
    loggingWindowBox->click();
    QApplication::processEvents();
    points.callEdit = centre(Control<lumivex::Edit>(form, "CallEdit"));
    QMenuBar* bar = form.menuBar();
    points.setupMenu = bar->mapToGlobal(
        bar->actionGeometry(Control<QMenu>(form, "Setup1")->menuAction()).center());
    Control<QMenu>(form, "Setup1")
        ->popup(bar->mapToGlobal(
            bar->actionGeometry(Control<QMenu>(form, "Setup1")->menuAction()).bottomLeft()));
    QApplication::processEvents();
    points.autosaveItem =
        Control<QMenu>(form, "Setup1")
            ->mapToGlobal(Control<QMenu>(form, "Setup1")
                              ->actionGeometry(Control<lumivex::CheckMenuItem>(form, "Autosave1"))
                              .center());
    Control<QMenu>(form, "Setup1")->hide();
    return points;
}

// The points as the programs under test lay them out: the platform decides the screen's size and
// the desktop font, which the window follows, so they are taken in a copy of this test started
// on the same VNC platform.
ClickPoints PointsOnTheProgramsPlatform() {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("vnc:size=%1x%2:port=%3")
                                                              .arg(kScreenWidth)
                                                              .arg(kScreenHeight)
                                                              .arg(FreePort()));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--click-points")});
    ClickPoints points;
    if (!child.waitForFinished(30000)) {
        return points;
    }
    const QList<QByteArray> numbers = child.readAllStandardOutput().simplified().split(' ');
    QPoint* const targets[] = {&points.logInputTab, &points.loggingWindowBox, &points.callEdit,
                               &points.setupMenu, &points.autosaveItem};
    for (std::size_t i = 0; i < std::size(targets) && 2 * i + 1 < std::size_t(numbers.size());
         ++i) {
        *targets[i] = QPoint(numbers[int(2 * i)].toInt(), numbers[int(2 * i + 1)].toInt());
    }
    return points;
}

// Just enough of a VNC viewer (protocol 3.3, no authentication) to click and to type.
class VncViewer {
  public:
    ~VncViewer() {
        if (socket_ >= 0) {
            ::close(socket_);
        }
    }

    bool connectTo(int port, QDeadlineTimer deadline) {
        while (!deadline.hasExpired()) {
            socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<quint16>(port));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
                return handshake();
            }
            ::close(socket_);
            socket_ = -1;
            QTest::qWait(100);
        }
        return false;
    }

    void click(QPoint at) {
        pointer(at, 1);
        QTest::qWait(60);
        pointer(at, 0);
        QTest::qWait(300);
    }

    void type(const QByteArray& text) {
        for (const char c : text) {
            key(c == '\r' ? kKeyReturn : static_cast<quint32>(static_cast<unsigned char>(c)));
        }
    }

  private:
    bool receive(int count, QByteArray& bytes) {
        bytes.resize(count);
        int got = 0;
        while (got < count) {
            const ssize_t n =
                ::recv(socket_, bytes.data() + got, static_cast<size_t>(count - got), 0);
            if (n <= 0) {
                return false;
            }
            got += static_cast<int>(n);
        }
        return true;
    }

    void send(const QByteArray& bytes) {
        ::send(socket_, bytes.constData(), bytes.size(), MSG_NOSIGNAL);
    }

    bool handshake() {
        timeval timeout{10, 0};
        ::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        QByteArray bytes;
        if (!receive(12, bytes) || !bytes.startsWith("RFB ")) {
            return false;
        }
        send("RFB 003.003\n");
        if (!receive(4, bytes) || bytes != QByteArray("\0\0\0\1", 4)) {  // no authentication
            return false;
        }
        send(QByteArray(1, '\1'));  // shared session
        if (!receive(24, bytes)) {
            return false;
        }
        const int nameLength = static_cast<unsigned char>(bytes[23]);
        return receive(nameLength, bytes);
    }

    void pointer(QPoint at, char buttons) {
        QByteArray message(6, '\0');
        message[0] = 5;
        message[1] = buttons;
        message[2] = static_cast<char>(at.x() >> 8);
        message[3] = static_cast<char>(at.x());
        message[4] = static_cast<char>(at.y() >> 8);
        message[5] = static_cast<char>(at.y());
        send(message);
    }

    void key(quint32 symbol) {
        for (const char down : {'\1', '\0'}) {
            QByteArray message(8, '\0');
            message[0] = 4;
            message[1] = down;
            for (int i = 0; i < 4; ++i) {
                message[4 + i] = static_cast<char>(symbol >> (8 * (3 - i)));
            }
            send(message);
        }
        QTest::qWait(20);
    }

    int socket_ = -1;
};

// The program on the VNC platform in `folder`, its window shown and ready for input.
class VncProgram {
  public:
    VncProgram(const QString& folder, int port) {
        process.setWorkingDirectory(folder);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                           QStringLiteral("vnc:size=%1x%2:port=%3")
                               .arg(kScreenWidth)
                               .arg(kScreenHeight)
                               .arg(port));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(LUMIVEX_EXECUTABLE), {});
    }

    QProcess process;
};

// Starts the program in `folder` offscreen, lets it load its backup, and asks it to close as
// a session ending does: the backup it writes then is what it found.
QByteArray BackupAfterRestart(const QString& folder) {
    lumivex::testing::RunningProgram program(folder);
    if (!program.waitUntilReady()) {
        return {};
    }
    program.signal(SIGTERM);
    QProcess& process = program.process();
    if (!process.waitForFinished(20000) || process.exitCode() != 0) {
        return {};
    }
    return ReadAll(folder + QStringLiteral("/Bak.log"));
}

}  // namespace

class AutosaveKillTest : public QObject {
    Q_OBJECT
  private slots:
    void typedQsosSurviveSigkillOnlyWithAutosave();
};

void AutosaveKillTest::typedQsosSurviveSigkillOnlyWithAutosave() {
    const QString program = QStringLiteral(LUMIVEX_EXECUTABLE);
    QVERIFY2(!program.isEmpty() && QFile::exists(program), "the program has not been built");
    const QByteArray started = ReadAll(QStringLiteral(LUMIVEX_TEST_DATA "/cycle.log"));
    QVERIFY(!started.isEmpty());
    const ClickPoints points = PointsOnTheProgramsPlatform();
    QVERIFY(!points.autosaveItem.isNull());

    // Three operators go on with the same log, one with "Autosave" as it is at start, two with
    // it unchecked; the third checks it again before the kill, which shows that the keys of
    // the unchecked ones arrived. The programs run at the same time.
    QTemporaryDir checkedFolder;
    QTemporaryDir uncheckedFolder;
    QTemporaryDir recheckedFolder;
    const QList<const QTemporaryDir*> folders = {&checkedFolder, &uncheckedFolder,
                                                 &recheckedFolder};
    for (const QTemporaryDir* folder : folders) {
        QVERIFY(QFile::copy(QStringLiteral(LUMIVEX_TEST_DATA "/cycle.log"),
                            folder->filePath(QStringLiteral("Bak.log"))));
        QFile::setPermissions(folder->filePath(QStringLiteral("Bak.log")),
                              QFile::ReadOwner | QFile::WriteOwner);
    }
    std::vector<int> ports;
    std::vector<std::unique_ptr<VncProgram>> programs;
    for (const QTemporaryDir* folder : folders) {
        ports.push_back(FreePort());
        programs.push_back(std::make_unique<VncProgram>(folder->path(), ports.back()));
    }
    VncViewer viewers[3];
    for (std::size_t i = 0; i < 3; ++i) {
        QVERIFY(viewers[i].connectTo(ports[i], QDeadlineTimer(30000)));
    }
    QTest::qWait(1500);  // the window shows once the backup is loaded

    for (VncViewer* viewer : {&viewers[1], &viewers[2]}) {
        viewer->click(points.setupMenu);
        viewer->click(points.autosaveItem);
    }
    for (VncViewer& viewer : viewers) {
        viewer.click(points.logInputTab);
        viewer.click(points.loggingWindowBox);
        viewer.click(points.callEdit);
        viewer.type("oh1aa 12ke\roh2bb 34uu\r");
    }
    QTest::qWait(kAutosaveDelayMs + 1000);

    const QString rechecked = recheckedFolder.filePath(QStringLiteral("Bak.log"));
    QCOMPARE(ReadAll(rechecked), started);
    viewers[2].click(points.setupMenu);
    viewers[2].click(points.autosaveItem);
    QTRY_VERIFY_WITH_TIMEOUT(ReadAll(rechecked).contains(" OH2BB "), kAutosaveDelayMs + 1000);

    for (const auto& running : programs) {
        QCOMPARE(running->process.state(), QProcess::Running);
        running->process.kill();  // SIGKILL: no close, no handler
        QVERIFY(running->process.waitForFinished(10000));
        QCOMPARE(running->process.exitStatus(), QProcess::CrashExit);
    }

    const QByteArray autosaved = ReadAll(checkedFolder.filePath(QStringLiteral("Bak.log")));
    // The log goes on where it stood: the same header (but for the claimed score, which the
    // new QSOs raise), the QSO lines it started with, then the new ones.
    const qsizetype firstQso = started.indexOf("\r\nQSO:") + 2;
    const QByteArray startedQsos = started.mid(firstQso, started.indexOf("END-OF-LOG:") - firstQso);
    QVERIFY2(autosaved.startsWith(started.left(started.indexOf("CLAIMED-SCORE:"))),
             autosaved.constData());
    QVERIFY2(autosaved.contains("\r\n" + startedQsos + "QSO:"), autosaved.constData());
    QVERIFY2(autosaved.contains(" OH1AA ") && autosaved.contains(" OH2BB "), autosaved.constData());
    QVERIFY(autosaved.endsWith("END-OF-LOG:\r\n"));
    QCOMPARE(BackupAfterRestart(checkedFolder.path()), autosaved);
    QCOMPARE(ReadAll(rechecked), autosaved);

    QCOMPARE(ReadAll(uncheckedFolder.filePath(QStringLiteral("Bak.log"))), started);
    QCOMPARE(BackupAfterRestart(uncheckedFolder.path()), started);
}

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--click-points") {
        const ClickPoints points = LaidOutClickPoints();
        for (const QPoint& point : {points.logInputTab, points.loggingWindowBox, points.callEdit,
                                    points.setupMenu, points.autosaveItem}) {
            std::printf("%d %d ", point.x(), point.y());
        }
        return 0;
    }
    AutosaveKillTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "AutosaveKillTest.moc"
