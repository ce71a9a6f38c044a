// The first start without a backup: every control, caption, item and initial value, and the
// order in which the Tab key walks the "Data input" tab.
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "../support/Controls.h"
#include "../support/FormHarness.h"
#include "../support/LayoutChecks.h"
#include "../support/Printers.h"
#include "../support/WindowActions.h"
#include "app/AboutBox.h"
#include "log/core/StationLists.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/LineList.h"
#include "platform/MaskEdit.h"
#include "platform/Memo.h"
#include "platform/MenuItem.h"
#include "platform/StatusBar.h"
#include "platform/StringGrid.h"

using lumivex::testing::Control;

using namespace lumivex;
using lumivex::testing::FormHarness;

namespace {

// Copies the box's items in index order into a vector, so they compare directly with the expected
// lists; a box with no items gives an empty vector.
std::vector<std::string> ItemsOf(const ComboBox* box) {
    std::vector<std::string> items;
    for (int i = 0; i < box->itemCount(); ++i) {
        items.push_back(box->item(i));
    }
    return items;
}

// A menu caption as shown, without the "&" that marks its mnemonic.
QString Shown(const QAction* action) {
    // Every "&" is removed, so "&File" reads "File".
    return action->text().remove(QLatin1Char('&'));
}

// Menu captions in order; a separator reads "-".
QStringList CaptionsOf(const QMenu* menu) {
    QStringList captions;
    for (const QAction* action : menu->actions()) {
        // A separator appears as "-", so an expected list also fixes where the separators fall.
        captions << (action->isSeparator() ? QStringLiteral("-") : Shown(action));
    }
    return captions;
}

}  // namespace

// Each private slot is one QTest case, run in declaration order by qExec. Each builds its own
// FormHarness, so no state carries from one case to the next.
class FirstStartTest : public QObject {
    Q_OBJECT
  private slots:
    void windowsAndTabs();
    void stationFieldsAndSettings();
    void logInputControls();
    void everyControlFitsItsTab();
    void gridShowsOneNumberedRow();
    void emptyLogScoreAndStatusBar();
    void menus();
    void labelCaptions();
    void tabOrderOfTheDataInputTab();
};

void FirstStartTest::windowsAndTabs() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Tenvik Lumivex  V0.50 beta"));
    // Four tabs in this order; the first, "Data input", is current and its sheet is showing.
    QCOMPARE(Control<QTabWidget>(form, "PageControl1")->count(), 4);
    const QStringList tabs = {"Data input", "Log input", "Cabrillo log", "Score"};
    for (int i = 0; i < tabs.size(); ++i) {
        QCOMPARE(Control<QTabWidget>(form, "PageControl1")->tabText(i), tabs[i]);
    }
    QCOMPARE(Control<QTabWidget>(form, "PageControl1")->currentIndex(), 0);
    QVERIFY(Control<QWidget>(form, "TabSheet1")->isVisible());

    // The about box already exists as a child of the form at start, but it stays hidden until
    // asked for.
    QVERIFY(Control<lumivex::AboutBox>(form, "Form2"));
    QVERIFY(!Control<lumivex::AboutBox>(form, "Form2")->isVisible());
    QCOMPARE(Control<lumivex::AboutBox>(form, "Form2")->windowTitle(),
             QStringLiteral("About Tenvik input"));
    for (const QLabel* credit : {Control<lumivex::AboutBox>(form, "Form2")->noteLabel,
                                 Control<lumivex::AboutBox>(form, "Form2")->versionLabel}) {
        QVERIFY(!credit->text().isEmpty());
        // A size hint no wider than the label means the label's width holds its whole text.
        QVERIFY2(credit->sizeHint().width() <= credit->width(), "the text is not cut off");
    }
    // The harness recorded no errors while the form started.
    QVERIFY(harness.errors.empty());
    QVERIFY(!QFile::exists(harness.path("Bak.log")));  // nothing written before a close
}

void FirstStartTest::stationFieldsAndSettings() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    // The first contest is selected, and the box's text is that item.
    QCOMPARE(Control<ComboBox>(form, "ContestComboBox")->itemIndex(), 0);
    QCOMPARE(Control<ComboBox>(form, "ContestComboBox")->text(),
             std::string("CCF-JOULU-SPRINT CW"));
    QCOMPARE(ItemsOf(Control<ComboBox>(form, "ContestComboBox")), ContestItems());
    // Editable, so a contest not in the list can be typed; twelve rows show before the list
    // scrolls.
    QVERIFY(Control<ComboBox>(form, "ContestComboBox")->isEditable());
    QCOMPARE(Control<ComboBox>(form, "ContestComboBox")->maxVisibleItems(), 12);

    QCOMPARE(Control<ComboBox>(form, "CategoryComboBox")->itemIndex(), 0);
    QCOMPARE(Control<ComboBox>(form, "CategoryComboBox")->text(), std::string("SINGLE-OP HIGH"));
    QCOMPARE(ItemsOf(Control<ComboBox>(form, "CategoryComboBox")), CategoryItems());
    // The category can only be chosen from the list.
    QVERIFY(!Control<ComboBox>(form, "CategoryComboBox")->isEditable());

    // The list of regions is filled, but nothing is selected at start: index -1 and empty text.
    QCOMPARE(Control<ComboBox>(form, "MSGBox1")->itemIndex(), -1);
    QCOMPARE(Control<ComboBox>(form, "MSGBox1")->text(), std::string());
    QCOMPARE(ItemsOf(Control<ComboBox>(form, "MSGBox1")), RegionItems());
    QVERIFY(Control<ComboBox>(form, "MSGBox1")->isEditable());
    QCOMPARE(Control<ComboBox>(form, "MSGBox1")->maxVisibleItems(), 12);

    for (const Edit* edit :
         {Control<Edit>(form, "CallsignEdit"), Control<Edit>(form, "OperatorsEdit"),
          Control<Edit>(form, "NameEdit"), Control<Edit>(form, "AddressEdit1"),
          Control<Edit>(form, "AddressEdit2"), Control<Edit>(form, "AddressEdit3"),
          Control<Edit>(form, "EmailEdit")}) {
        QCOMPARE(edit->text(), std::string());
    }
    // An empty memo reads as one empty line, not as zero lines.
    QCOMPARE(Control<Memo>(form, "SoapboxMemo")->lines(), std::vector<std::string>{std::string()});
    // A new log is dated today, in UTC as the clock shows it.
    const QString today = QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate);
    QCOMPARE(Control<DateMaskEdit>(form, "DateEdit")->displayText(), today);
    QCOMPARE(Control<DateMaskEdit>(form, "DateEdit")->text(), today.toStdString());

    // The contest shown counts as picked: its mode, report and proposed name.
    QCOMPARE(Control<QLabel>(form, "ModeLabel")->text(), QStringLiteral("CW"));
    // The "599" report and the "CW" caption follow from the preselected contest being taken as
    // picked; with the callsign still empty, the proposed name is just "_CW.log".
    QCOMPARE(Control<Edit>(form, "RSTEdit")->text(), std::string("599"));
    QCOMPARE(testing::ProposedSaveName(form), std::string("_CW.log"));
    // The log document holds what the fields show, the mode of the contest shown among them;
    // the command line starts from the same.
    QCOMPARE(form.session.log().station().mode, std::string("CW"));
    // Only the date in the expected start data depends on the day, so it is filled in before the
    // whole station record is compared with ==.
    StationData atStart = StationAtStart();
    atStart.date = today.toStdString();
    QVERIFY(form.session.log().station() == atStart);
}

void FirstStartTest::logInputControls() {
    // Taken before the form is built, so a start that crosses UTC midnight still passes the date
    // check below.
    const QDate startedOn = QDateTime::currentDateTimeUtc().date();
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    // The switch to "Log input" is made by a click; QTRY_VERIFY keeps processing events until the
    // grid shows.
    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 1);
    QTRY_VERIFY(Control<StringGrid>(form, "SG1")->isVisible());

    QCOMPARE(Control<QToolButton>(form, "BandSP1")->text(), QStringLiteral("80"));
    QCOMPARE(Control<QToolButton>(form, "BandSB2")->text(), QStringLiteral("40"));
    // The band buttons act as one exclusive group: 80 starts down, a click on it leaves it down,
    // and a click on 40 moves the selection there.
    QVERIFY(Control<QToolButton>(form, "BandSP1")->isChecked());
    QVERIFY(!Control<QToolButton>(form, "BandSB2")->isChecked());
    QTest::mouseClick(Control<QToolButton>(form, "BandSP1"),
                      Qt::LeftButton);  // the down button stays down
    QVERIFY(Control<QToolButton>(form, "BandSP1")->isChecked());
    QTest::mouseClick(Control<QToolButton>(form, "BandSB2"), Qt::LeftButton);
    QVERIFY(Control<QToolButton>(form, "BandSB2")->isChecked());
    QVERIFY(!Control<QToolButton>(form, "BandSP1")->isChecked());

    // Each check box is paired with its expected caption; all three start visible and unchecked.
    const std::pair<QCheckBox*, QString> boxes[] = {
        {Control<QCheckBox>(form, "AUCB"), "AutoUpdate"},
        {Control<QCheckBox>(form, "FLCB"), "FastLogging"},
        {Control<QCheckBox>(form, "CBLogon"), "Logging Window"}};
    for (const auto& [box, caption] : boxes) {
        QCOMPARE(box->text(), caption);
        QVERIFY(!box->isChecked());
        QVERIFY(box->isVisible());
    }
    // The group titled "Logging Window" is hidden at start, while its check box is unchecked.
    QVERIFY(!Control<QGroupBox>(form, "GroupBox1")->isVisible());
    QCOMPARE(Control<QGroupBox>(form, "GroupBox1")->title(), QStringLiteral("Logging Window"));
    QCOMPARE(Control<Edit>(form, "CallEdit")->text(), std::string());
    QCOMPARE(Control<Edit>(form, "MsgEdit")->text(), std::string());
    // The time field starts at "0000", with manual time off.
    QCOMPARE(Control<Edit>(form, "TimeEdit")->text(), std::string("0000"));
    QCOMPARE(Control<QToolButton>(form, "Label13")->text(), QStringLiteral("Manual Time"));
    QVERIFY(!Control<QToolButton>(form, "Label13")->isChecked());
    // Today, in UTC; the dates around the start, should it fall on midnight.
    const QDate picked = Control<QDateEdit>(form, "DateTimePicker")->date();
    // The picker may hold the date from before the start or the date now, so both are accepted;
    // the message prints the date it got.
    QVERIFY2(picked == startedOn || picked == QDateTime::currentDateTimeUtc().date(),
             qPrintable(picked.toString(Qt::ISODate)));

    // "Default RST", its edit and the mode caption stand side by side, none over the next.
    const QLabel* rstLabel = harness.child<QLabel>("RSTLabelx");
    // QRect::right() is the last pixel column, so a strict "<" means the two rects share no
    // column.
    QVERIFY(rstLabel->geometry().right() < Control<Edit>(form, "RSTEdit")->geometry().left());
    QVERIFY(Control<Edit>(form, "RSTEdit")->geometry().right() <
            Control<QLabel>(form, "ModeLabel")->geometry().left());
}

void FirstStartTest::everyControlFitsItsTab() {
    FormHarness harness;
    harness.show();
    // All the checks are made by testing::CheckLayoutFits on the shown form.
    testing::CheckLayoutFits(*harness.form);
}

void FirstStartTest::gridShowsOneNumberedRow() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    const QStringList headers = {"#",   "F kHz",       "Time", "RST", "TNr",
                                 "MSG", "Call Worked", "RST",  "RNr", "RMSG"};
    // The eleventh caption, "Date", shows only with the QSOs' own dates.
    QCOMPARE(Control<QHeaderView>(form, "HeaderControl1")->count(), 11);
    // Of the 11 sections, section 10 ("Date") is hidden; only the ten captions before it are
    // compared.
    QVERIFY(Control<QHeaderView>(form, "HeaderControl1")->isSectionHidden(10));
    for (int column = 0; column < headers.size(); ++column) {
        QCOMPARE(Control<QHeaderView>(form, "HeaderControl1")
                     ->model()
                     ->headerData(column, Qt::Horizontal)
                     .toString(),
                 headers[column]);
    }
    // The columns cannot be dragged into another order.
    QVERIFY(!Control<QHeaderView>(form, "HeaderControl1")->sectionsMovable());

    const QAbstractItemModel* shown = Control<StringGrid>(form, "SG1")->model();
    // The view shows one row, numbered "1", in ten columns.
    QCOMPARE(shown->rowCount(), 1);
    QCOMPARE(shown->columnCount(), 10);
    QCOMPARE(shown->index(0, 0).data().toString(), QStringLiteral("1"));
    for (int row = 1; row <= 4; ++row) {  // stored for rows not yet shown
        // The cell store is addressed as (column, row) and already numbers the rows after the
        // first: row 1 holds "2" and row 4 holds "5".
        QCOMPARE(Control<StringGrid>(form, "SG1")->cells().cell(0, row), std::to_string(row + 1));
    }
    // Numbering stops at row 5, which is empty; the cursor starts at column 1 of row 0, just after
    // the number.
    QCOMPARE(Control<StringGrid>(form, "SG1")->cells().cell(0, 5), std::string());
    QCOMPARE(Control<StringGrid>(form, "SG1")->cells().column(), 1);
    QCOMPARE(Control<StringGrid>(form, "SG1")->cells().row(), 0);
}

void FirstStartTest::emptyLogScoreAndStatusBar() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    // Like the memos, an empty list box holds one empty line and shows one row.
    QCOMPARE(Control<LineListBox>(form, "CabrilloListBox")->lines(),
             std::vector<std::string>{std::string()});
    QCOMPARE(Control<LineListBox>(form, "CabrilloListBox")->model()->rowCount(), 1);
    QCOMPARE(Control<Memo>(form, "ResultMemo")->lines(), std::vector<std::string>{std::string()});
    // All four status bar panels start empty.
    for (int panel = 0; panel < 4; ++panel) {
        QCOMPARE(Control<lumivex::PanelStatusBar>(form, "StatusBar1")->panelText(panel),
                 std::string());
    }
    // The one-second timer is already running once the form shows.
    QVERIFY(Control<QTimer>(form, "Timer1")->isActive());
    QCOMPARE(Control<QTimer>(form, "Timer1")->interval(), 1000);
}

void FirstStartTest::menus() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    const QList<QAction*> bar = form.menuBar()->actions();
    QCOMPARE(bar.size(), 5);
    // "Check " keeps its trailing space. QKeySequence::mnemonic reads the letter after "&" as
    // Alt+letter, so each title must mark the expected letter.
    const QStringList titles = {"File", "Edit", "Setup", "Check ", "Help"};
    const QStringList mnemonics = {"Alt+F", "Alt+E", "Alt+S", "Alt+C", "Alt+H"};
    for (int i = 0; i < titles.size(); ++i) {
        QCOMPARE(Shown(bar[i]), titles[i]);
        QCOMPARE(QKeySequence::mnemonic(bar[i]->text()).toString(), mnemonics[i]);
        QVERIFY(bar[i]->isEnabled());
    }
    QCOMPARE(CaptionsOf(bar[0]->menu()),
             QStringList({"New", "Open...", "-", "Save As...", "Export ADIF...", "-", "Exit"}));
    QCOMPARE(CaptionsOf(bar[1]->menu()),
             QStringList({"Undo", "Redo", "-", "Insert QSO", "Delete QSO", "-", "QSO Dates"}));
    QVERIFY(!Control<QAction>(form, "Undo1")->isEnabled() &&
            !Control<QAction>(form, "Redo1")->isEnabled());
    QCOMPARE(CaptionsOf(bar[2]->menu()), QStringList({"Realtime", "Autosave", "UTC"}));
    QCOMPARE(CaptionsOf(bar[3]->menu()), QStringList({"Check Log..."}));
    // The Help menu starts with a separator.
    QCOMPARE(CaptionsOf(bar[4]->menu()), QStringList({"-", "About..."}));
    // Realtime starts off; Autosave and UTC start on.
    QVERIFY(!Control<lumivex::CheckMenuItem>(form, "Realtime1")->isChecked());
    QVERIFY(Control<lumivex::CheckMenuItem>(form, "Autosave1")->isChecked());
    QVERIFY(Control<lumivex::CheckMenuItem>(form, "UTC1")->isChecked());

    // Each item has a mnemonic of its own in its menu; ten carry a shortcut, shown beside it.
    const QHash<QString, QString> shortcuts = {
        {"New", "Ctrl+N"},          {"Undo", "Ctrl+Z"},         {"Redo", "Ctrl+Shift+Z"},
        {"Insert QSO", "Ctrl+Ins"}, {"Delete QSO", "Ctrl+Del"}, {"Open...", "Ctrl+O"},
        {"Save As...", "Ctrl+S"},   {"Exit", "Ctrl+Q"},         {"About...", "F1"},
        {"Check Log...", "F7"}};
    for (const QAction* menu : bar) {
        // The set is rebuilt for each menu, so a mnemonic letter need only be unique within its
        // own menu.
        QSet<QString> letters;
        for (const QAction* action : menu->menu()->actions()) {
            if (action->isSeparator()) {
                continue;
            }
            const QString mnemonic = QKeySequence::mnemonic(action->text()).toString();
            QVERIFY2(!mnemonic.isEmpty() && !letters.contains(mnemonic), qPrintable(Shown(action)));
            letters.insert(mnemonic);
            // Items missing from the table get an empty QString, which an empty QKeySequence also
            // gives, so those items must carry no shortcut at all.
            QCOMPARE(action->shortcut().toString(), shortcuts.value(Shown(action)));
        }
    }

    // A click on "Check " opens its menu.
    QMenuBar* menuBar = form.menuBar();
    // The click lands at the centre of the "Check " title; QTRY_VERIFY waits for the popup to
    // show, and the popup is closed before the error check.
    QTest::mouseClick(menuBar, Qt::LeftButton, {}, menuBar->actionGeometry(bar[3]).center());
    QTRY_VERIFY(Control<QMenu>(form, "Check1")->isVisible());
    Control<QMenu>(form, "Check1")->close();
    QVERIFY(harness.errors.empty());
}

void FirstStartTest::labelCaptions() {
    FormHarness harness;
    // These captions are checked without showing the form. "Date " keeps its trailing space.
    const std::pair<const char*, const char*> labels[] = {
        {"Label1", "Callsign"}, {"Label6", "Operators"}, {"Label7", "Name"},
        {"Label8", "Address"},  {"Label9", "E-mail"},    {"Label12", "Soapbox"},
        {"Label2", "Contest"},  {"Label3", "Category"},  {"Label5", "Mult"},
        {"Label4", "Date "},    {"Label10", "Band"},     {"RSTLabelx", "Default RST"},
        {"ModeLabel", "CW"}};  // the mode of the contest shown at start
    for (const auto& [name, caption] : labels) {
        const QLabel* label = harness.child<QLabel>(name);
        // The name goes in the failure message, and a missing label stops the case before the
        // pointer is used.
        QVERIFY2(label, name);
        QCOMPARE(label->text(), QString::fromLatin1(caption));
    }
}

void FirstStartTest::tabOrderOfTheDataInputTab() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    // These are the twelve stops in Tab order, starting from the callsign.
    const std::vector<QWidget*> order = {Control<Edit>(form, "CallsignEdit"),
                                         Control<Edit>(form, "OperatorsEdit"),
                                         Control<Edit>(form, "NameEdit"),
                                         Control<Edit>(form, "AddressEdit1"),
                                         Control<Edit>(form, "AddressEdit2"),
                                         Control<Edit>(form, "AddressEdit3"),
                                         Control<Edit>(form, "EmailEdit"),
                                         Control<Memo>(form, "SoapboxMemo"),
                                         Control<ComboBox>(form, "ContestComboBox"),
                                         Control<ComboBox>(form, "CategoryComboBox"),
                                         Control<ComboBox>(form, "MSGBox1"),
                                         Control<DateMaskEdit>(form, "DateEdit")};
    // Focus is first put on the callsign, and QTRY_VERIFY waits until it lands.
    Control<Edit>(form, "CallsignEdit")->setFocus();
    QTRY_VERIFY(Control<Edit>(form, "CallsignEdit")->hasFocus());
    // The loop sends eleven Tabs for the twelve stops. Focus may land on a child of the expected
    // control, such as the line edit inside an editable combo box. On a failure, the message names
    // the stop before and the widget that got focus.
    for (std::size_t i = 1; i < order.size(); ++i) {
        testing::KeyAtFocus(Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus == order[i] || order[i]->isAncestorOf(focus),
                 qPrintable(QStringLiteral("after %1 came %2")
                                .arg(order[i - 1]->objectName(),
                                     focus ? focus->objectName() : QStringLiteral("nothing"))));
    }
    // In the memo, Tab moves focus to the next control instead of typing a tab character.
    QCOMPARE(Control<Memo>(form, "SoapboxMemo")->toPlainText(),
             QString());  // Tab left the memo untouched
}

// Runs every case of the class; as with QTest::qExec, zero means all passed.
int RunFirstStartTest(int argc, char** argv) {
    FirstStartTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FirstStartTest.moc"
