// The window from the keyboard alone, with real key events at the focus of the moment: the
// menu shortcuts and mnemonics, Alt and Ctrl held over the grid, the band keys and the mode
// switch of the logging window.
#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include "../support/Controls.h"
#include "../support/FormHarness.h"
#include "../support/WindowActions.h"
#include "app/AboutBox.h"
#include "platform/Edit.h"
#include "platform/Encoding.h"
#include "platform/MenuItem.h"
#include "platform/StringGrid.h"

using lumivex::testing::Control;

using namespace lumivex;
using lumivex::testing::FormHarness;

namespace {

// Where a shortcut is pressed from.
enum class Focus { OpenCellEditor, StationEdit };

// The window on "Log input" with the cell editor of row 0's "Call Worked" open on "OH1", or
// on "Data input" with the focus in the callsign edit.
void PutFocus(MainWindow& form, Focus focus) {
    if (focus == Focus::OpenCellEditor) {
        testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 1);
        testing::ClickCell(Control<StringGrid>(form, "SG1"), 6, 0);
        testing::TypeAtFocus(QStringLiteral("oh1"));
        QVERIFY(Control<StringGrid>(form, "SG1")->isEditing());
    } else {
        QTest::mouseClick(Control<Edit>(form, "CallsignEdit"), Qt::LeftButton);
        QTRY_VERIFY(Control<Edit>(form, "CallsignEdit")->hasFocus());
    }
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus, "no widget has the keyboard focus");
    QTest::sendKeyEvent(QTest::Click, focus, key, text, modifiers);
}

// What the key typed, if anything: the cell or the callsign as it stands.
std::string TypedSoFar(const MainWindow& form, Focus focus) {
    return focus == Focus::OpenCellEditor ? Control<StringGrid>(form, "SG1")->cells().cell(6, 0)
                                          : Control<Edit>(form, "CallsignEdit")->text();
}

QString AccessibleName(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
  private slots:
    void menuShortcuts_data();
    void menuShortcuts();
    void altWithALetterNeverTypesIntoTheGrid_data();
    void altWithALetterNeverTypesIntoTheGrid();
    void bandKeys();
    void modeSwitchFromTheKeyboard();
    void tabsFromInsideTheGrid_data();
    void tabsFromInsideTheGrid();
    void altDigitsPickTheTabs();
    void f6BetweenTheGridAndThePanel();
    void escapeCancelsTheOpenEdit();
    void bandButtonsTakeTheFocus();
};

void KeyboardTest::menuShortcuts_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("focus");

    const int ctrl = Qt::ControlModifier;
    const struct {
        const char* name;
        int key;
        int modifiers;
        const char* command;
    } shortcuts[] = {
        {"Ctrl+N", Qt::Key_N, ctrl, "New"},
        {"Ctrl+O", Qt::Key_O, ctrl, "Open..."},
        {"Ctrl+S", Qt::Key_S, ctrl, "Save As..."},
        {"Ctrl+Q", Qt::Key_Q, ctrl, "Exit"},
        {"F1", Qt::Key_F1, Qt::NoModifier, "About..."},
    };
    for (const auto& shortcut : shortcuts) {
        for (const auto& [where, focus] :
             {std::pair{"in the open cell editor", Focus::OpenCellEditor},
              std::pair{"in the callsign edit", Focus::StationEdit}}) {
            QTest::addRow("%s %s", shortcut.name, where)
                << shortcut.key << shortcut.modifiers << QString::fromLatin1(shortcut.command)
                << static_cast<int>(focus);
        }
    }
}

// Each shortcut runs its command wherever the focus is, even over an open cell editor, and types
// nothing there.
void KeyboardTest::menuShortcuts() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, command);
    QFETCH(int, focus);
    const auto where = static_cast<Focus>(focus);

    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    int opened = 0;
    int saved = 0;
    form.askOpenFileName = [&opened] {
        ++opened;
        return std::string();
    };
    form.askSaveFileName = [&saved](const std::string&) {
        ++saved;
        return std::string();
    };
    Control<StringGrid>(form, "SG1")->cells().setRowCount(3);
    PutFocus(form, where);
    const std::string before = TypedSoFar(form, where);

    // The text a keyboard sends with the key: the letter itself, which must not land anywhere.
    const QString text = key == Qt::Key_F1 ? QString() : QString(QChar(key).toLower());
    Press(static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers), text);

    if (command == QLatin1String("New")) {
        QCOMPARE(Control<StringGrid>(form, "SG1")->cells().rowCount(), 1);
        QCOMPARE(Control<StringGrid>(form, "SG1")->cells().cell(6, 0), std::string());
    } else {
        QCOMPARE(TypedSoFar(form, where), before);
        QCOMPARE(Control<StringGrid>(form, "SG1")->cells().rowCount(), 3);
    }
    QCOMPARE(opened, command == QLatin1String("Open...") ? 1 : 0);
    QCOMPARE(saved, command == QLatin1String("Save As...") ? 1 : 0);
    QCOMPARE(Control<lumivex::AboutBox>(form, "Form2")->isVisible(),
             command == QLatin1String("About..."));
    if (command == QLatin1String("Exit")) {
        QTRY_VERIFY(!form.isVisible());
        QVERIFY(QFile::exists(harness.path("Bak.log")));
    } else {
        QVERIFY(form.isVisible());
    }
    QVERIFY(harness.errors.empty());
}

void KeyboardTest::altWithALetterNeverTypesIntoTheGrid_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("menu");  // the menu the key opens, or empty
    QTest::addColumn<bool>("editing");

    const int alt = Qt::AltModifier;
    for (const bool editing : {false, true}) {
        const char* where = editing ? "open editor" : "closed cell";
        QTest::addRow("Alt+F opens File, %s", where) << int(Qt::Key_F) << alt << "File1" << editing;
        QTest::addRow("Alt+S opens Setup, %s", where)
            << int(Qt::Key_S) << alt << "Setup1" << editing;
        QTest::addRow("Alt+H opens Help, %s", where) << int(Qt::Key_H) << alt << "Help1" << editing;
        QTest::addRow("Alt+K does nothing, %s", where) << int(Qt::Key_K) << alt << "" << editing;
        QTest::addRow("Alt+7 does nothing, %s", where) << int(Qt::Key_7) << alt << "" << editing;
        QTest::addRow("Ctrl+K does nothing, %s", where)
            << int(Qt::Key_K) << int(Qt::ControlModifier) << "" << editing;
    }
}

// Alt or Ctrl with a letter is a command: it opens a menu or does nothing, and the cell keeps
// its text whether its editor is open or not.
void KeyboardTest::altWithALetterNeverTypesIntoTheGrid() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, menu);
    QFETCH(bool, editing);

    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    Control<StringGrid>(form, "SG1")->cells().setCell(6, 0, "OH1");
    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 1);
    testing::ClickCell(Control<StringGrid>(form, "SG1"), 6, 0);
    if (editing) {
        testing::TypeAtFocus(QStringLiteral("a"));
    }
    const std::string before = Control<StringGrid>(form, "SG1")->cells().cell(6, 0);

    Press(static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers),
          QString(QChar(key).toLower()));

    if (!menu.isEmpty()) {
        auto* opened = form.findChild<QMenu*>(menu);
        QTRY_VERIFY(opened->isVisible());
        QTest::keyClick(opened, Qt::Key_Escape);
        QTRY_VERIFY(!opened->isVisible());
    }
    QCOMPARE(Control<StringGrid>(form, "SG1")->cells().cell(6, 0), before);
    QCOMPARE(Control<StringGrid>(form, "SG1")->isEditing(), editing);
    QVERIFY(harness.errors.empty());
}

// Alt+8 and Alt+4 press the band buttons, also over an open cell editor, which keeps its text;
// the tooltips name the keys.
void KeyboardTest::bandKeys() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    QCOMPARE(Control<QToolButton>(form, "BandSP1")->toolTip(), QStringLiteral("80 m band (Alt+8)"));
    QCOMPARE(Control<QToolButton>(form, "BandSB2")->toolTip(), QStringLiteral("40 m band (Alt+4)"));
    PutFocus(form, Focus::OpenCellEditor);

    Press(Qt::Key_4, Qt::AltModifier, QStringLiteral("4"));
    QTRY_VERIFY(Control<QToolButton>(form, "BandSB2")->isChecked());
    QVERIFY(!Control<QToolButton>(form, "BandSP1")->isChecked());
    Press(Qt::Key_4, Qt::AltModifier, QStringLiteral("4"));  // a pressed button stays down
    QTest::qWait(300);
    QVERIFY(Control<QToolButton>(form, "BandSB2")->isChecked());
    Press(Qt::Key_8, Qt::AltModifier, QStringLiteral("8"));
    QTRY_VERIFY(Control<QToolButton>(form, "BandSP1")->isChecked());
    QVERIFY(!Control<QToolButton>(form, "BandSB2")->isChecked());

    QCOMPARE(Control<StringGrid>(form, "SG1")->cells().cell(6, 0), std::string("OH1"));
    QVERIFY(Control<StringGrid>(form, "SG1")->isEditing());
    QVERIFY(harness.errors.empty());
}

// The mode switch is reached with Tab from the exchange edit, after the time edit by hand and
// switched with the space bar, with the captions and the effect of a click; a screen reader hears a
// toggle.
void KeyboardTest::modeSwitchFromTheKeyboard() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 1);
    QTest::mouseClick(Control<QCheckBox>(form, "CBLogon"), Qt::LeftButton);
    QTRY_VERIFY(Control<QGroupBox>(form, "GroupBox1")->isVisible());
    QTest::mouseClick(Control<Edit>(form, "MsgEdit"), Qt::LeftButton);
    QTRY_VERIFY(Control<Edit>(form, "MsgEdit")->hasFocus());

    testing::KeyAtFocus(Qt::Key_Tab);
    QVERIFY(Control<Edit>(form, "TimeEdit")
                ->hasFocus());  // times typed by hand come after the exchange
    testing::KeyAtFocus(Qt::Key_Tab);
    QVERIFY(Control<QToolButton>(form, "Label13")->hasFocus());
    QAccessibleInterface* node =
        QAccessible::queryAccessibleInterface(Control<QToolButton>(form, "Label13"));
    QCOMPARE(node->role(), QAccessible::CheckBox);
    QCOMPARE(AccessibleName(Control<QToolButton>(form, "Label13")), QStringLiteral("Manual Time"));
    QVERIFY(!node->state().checked);

    testing::KeyAtFocus(Qt::Key_Space);
    QCOMPARE(Control<QToolButton>(form, "Label13")->text(), QStringLiteral("Real Time"));
    QVERIFY(Control<lumivex::CheckMenuItem>(form, "Realtime1")->isChecked());
    QVERIFY(node->state().checked);
    QCOMPARE(AccessibleName(Control<QToolButton>(form, "Label13")), QStringLiteral("Real Time"));

    // The menu switches the mode alone; the switch keeps showing its caption's state, and the
    // caption decides the next press.
    testing::ClickMenuItem(&form, Control<QMenu>(form, "Setup1"),
                           Control<lumivex::CheckMenuItem>(form, "Realtime1"));
    QVERIFY(!Control<lumivex::CheckMenuItem>(form, "Realtime1")->isChecked());
    QVERIFY(Control<QToolButton>(form, "Label13")->isChecked());
    QTest::mouseClick(Control<Edit>(form, "MsgEdit"), Qt::LeftButton);
    testing::KeyAtFocus(Qt::Key_Tab);
    testing::KeyAtFocus(Qt::Key_Tab);
    QVERIFY(Control<QToolButton>(form, "Label13")->hasFocus());
    testing::KeyAtFocus(Qt::Key_Space);
    QCOMPARE(Control<QToolButton>(form, "Label13")->text(), QStringLiteral("Manual Time"));
    QVERIFY(!Control<QToolButton>(form, "Label13")->isChecked());
    QVERIFY(!Control<lumivex::CheckMenuItem>(form, "Realtime1")->isChecked());
    QVERIFY(harness.errors.empty());
}

void KeyboardTest::tabsFromInsideTheGrid_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("editing");

    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    for (const bool editing : {false, true}) {
        const char* where = editing ? "open editor" : "closed cell";
        QTest::addRow("Ctrl+PgDn, %s", where) << int(Qt::Key_PageDown) << ctrl << 1 << editing;
        QTest::addRow("Ctrl+Tab, %s", where) << int(Qt::Key_Tab) << ctrl << 1 << editing;
        QTest::addRow("Ctrl+PgUp, %s", where) << int(Qt::Key_PageUp) << ctrl << -1 << editing;
        // The keyboard sends Shift+Tab as Backtab.
        QTest::addRow("Ctrl+Shift+Tab, %s", where)
            << int(Qt::Key_Backtab) << ctrlShift << -1 << editing;
    }
}

// The grid gives up the keys that switch tabs; the cell keeps what was typed, and the keys go
// round the four tabs and back into the grid.
void KeyboardTest::tabsFromInsideTheGrid() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, step);
    QFETCH(bool, editing);

    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    Control<StringGrid>(form, "SG1")->cells().setCell(6, 0, "OH1");
    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 1);
    testing::ClickCell(Control<StringGrid>(form, "SG1"), 6, 0);
    if (editing) {
        testing::TypeAtFocus(QStringLiteral("a"));
    }
    const std::string typed = Control<StringGrid>(form, "SG1")->cells().cell(6, 0);

    Press(static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(Control<QTabWidget>(form, "PageControl1")->currentIndex(), 1 + step);
    QCOMPARE(Control<StringGrid>(form, "SG1")->cells().cell(6, 0), typed);
    QCOMPARE(Control<StringGrid>(form, "SG1")->cells().column(), 6);
    QVERIFY(Control<QTabWidget>(form, "PageControl1")
                ->currentWidget()
                ->isAncestorOf(QApplication::focusWidget()));
    for (int pressed = 1; pressed < 4; ++pressed) {
        Press(static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    }
    QCOMPARE(Control<QTabWidget>(form, "PageControl1")->currentIndex(), 1);
    QVERIFY(Control<StringGrid>(form, "SG1")->hasFocus() ||
            Control<StringGrid>(form, "SG1")->isAncestorOf(QApplication::focusWidget()));
    QVERIFY(harness.errors.empty());
}

// Alt with 1 to 4 picks a tab from anywhere; on "Log input" Alt+4 stays the 40 m band's key.
void KeyboardTest::altDigitsPickTheTabs() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    PutFocus(form, Focus::StationEdit);
    for (const int tab : {3, 2, 0, 1}) {
        Press(static_cast<Qt::Key>(Qt::Key_1 + tab), Qt::AltModifier, QString::number(tab + 1));
        QCOMPARE(Control<QTabWidget>(form, "PageControl1")->currentIndex(), tab);
    }
    QVERIFY(Control<StringGrid>(form, "SG1")->hasFocus());
    Press(Qt::Key_4, Qt::AltModifier, QStringLiteral("4"));
    QTRY_VERIFY(Control<QToolButton>(form, "BandSB2")->isChecked());
    QCOMPARE(Control<QTabWidget>(form, "PageControl1")->currentIndex(), 1);
    Press(Qt::Key_3, Qt::AltModifier, QStringLiteral("3"));
    QCOMPARE(Control<QTabWidget>(form, "PageControl1")->currentIndex(), 2);
    Press(Qt::Key_4, Qt::AltModifier, QStringLiteral("4"));
    QCOMPARE(Control<QTabWidget>(form, "PageControl1")->currentIndex(), 3);
    QCOMPARE(Control<StringGrid>(form, "SG1")->cells().cell(6, 0), std::string());
    QVERIFY(harness.errors.empty());
}

// F6 goes from the grid to the panel beside it (the logging window's call when it is shown,
// else the band button that is down) and back; an open cell editor keeps what was typed.
void KeyboardTest::f6BetweenTheGridAndThePanel() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    PutFocus(form, Focus::OpenCellEditor);

    Press(Qt::Key_F6, Qt::NoModifier);
    QCOMPARE(QApplication::focusWidget(),
             static_cast<QWidget*>(Control<QToolButton>(form, "BandSP1")));
    QVERIFY(!Control<StringGrid>(form, "SG1")->isEditing());
    QCOMPARE(Control<StringGrid>(form, "SG1")->cells().cell(6, 0), std::string("OH1"));
    Press(Qt::Key_F6, Qt::NoModifier);
    QVERIFY(Control<StringGrid>(form, "SG1")->hasFocus());
    QCOMPARE(Control<StringGrid>(form, "SG1")->cells().column(), 6);

    testing::KeyAtFocus(Qt::Key_Tab, Qt::ControlModifier);  // away and back: the grid keeps it
    testing::KeyAtFocus(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    Control<QCheckBox>(form, "CBLogon")->click();
    QTRY_VERIFY(Control<QGroupBox>(form, "GroupBox1")->isVisible());
    Control<StringGrid>(form, "SG1")->setFocus();
    Press(Qt::Key_F6, Qt::NoModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Control<Edit>(form, "CallEdit")));
    testing::TypeAtFocus(QStringLiteral("oh2"));
    Press(Qt::Key_F6, Qt::NoModifier);
    QVERIFY(Control<StringGrid>(form, "SG1")->hasFocus());
    QVERIFY(harness.errors.empty());
}

// Escape in an open cell editor puts back what the cell held and closes it; on a closed cell
// it changes nothing.
void KeyboardTest::escapeCancelsTheOpenEdit() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    Control<StringGrid>(form, "SG1")->cells().setCell(6, 0, "OH9X");
    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 1);
    testing::ClickCell(Control<StringGrid>(form, "SG1"), 6, 0);
    testing::TypeAtFocus(QStringLiteral("oh1a"));
    QCOMPARE(Control<StringGrid>(form, "SG1")->cells().cell(6, 0), std::string("OH1A"));

    Press(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QVERIFY(!Control<StringGrid>(form, "SG1")->isEditing());
    QVERIFY(Control<StringGrid>(form, "SG1")->hasFocus());
    QCOMPARE(Control<StringGrid>(form, "SG1")->cells().cell(6, 0), std::string("OH9X"));
    Press(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QCOMPARE(Control<StringGrid>(form, "SG1")->cells().cell(6, 0), std::string("OH9X"));
    QVERIFY(Control<StringGrid>(form, "SG1")->hasFocus());
    QVERIFY(form.isVisible());
    QVERIFY(harness.errors.empty());
}

// The band buttons take the focus as radio buttons do: Tab reaches the one that is down, the
// arrow keys move to the other and switch the band, Space presses the one with the focus.
void KeyboardTest::bandButtonsTakeTheFocus() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 1);
    testing::ClickCell(Control<StringGrid>(form, "SG1"), 6, 0);
    testing::KeyAtFocus(Qt::Key_Tab, Qt::ControlModifier);  // away and back with the keys
    testing::KeyAtFocus(Qt::Key_PageUp, Qt::ControlModifier);
    testing::KeyAtFocus(Qt::Key_F6);
    QVERIFY(Control<QToolButton>(form, "BandSP1")->hasFocus());
    testing::KeyAtFocus(Qt::Key_Right);
    QVERIFY(Control<QToolButton>(form, "BandSB2")->hasFocus());
    QVERIFY(Control<QToolButton>(form, "BandSB2")->isChecked());
    QVERIFY(!Control<QToolButton>(form, "BandSP1")->isChecked());
    testing::KeyAtFocus(Qt::Key_Space);  // the button that is down stays down
    QVERIFY(Control<QToolButton>(form, "BandSB2")->isChecked());
    testing::KeyAtFocus(Qt::Key_Tab);
    QVERIFY(Control<QCheckBox>(form, "AUCB")->hasFocus());
    testing::KeyAtFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(Control<QToolButton>(form, "BandSB2")->hasFocus());
    Control<QToolButton>(form, "BandSP1")->setFocus();
    testing::KeyAtFocus(Qt::Key_Space);
    QVERIFY(Control<QToolButton>(form, "BandSP1")->isChecked());
    QVERIFY(!Control<QToolButton>(form, "BandSB2")->isChecked());
    QVERIFY(harness.errors.empty());
}

int RunKeyboardTest(int argc, char** argv) {
    KeyboardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "KeyboardTest.moc"
