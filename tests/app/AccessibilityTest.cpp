// What a screen reader hears: the window's accessibility tree, walked in the process tab by
// tab, names every control after its label or caption and gives each its role.
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include "../support/Controls.h"
#include "../support/FormHarness.h"
#include "../support/WindowActions.h"
#include "platform/StatusBar.h"
#include "platform/StringGrid.h"

using lumivex::testing::Control;

using namespace lumivex;
using lumivex::testing::FormHarness;

namespace {

// The accessible objects of the visible widgets under `node`, by their widgets.
void CollectVisible(QAccessibleInterface* node, QHash<QWidget*, QAccessibleInterface*>& found,
                    int depth = 0) {
    // Stops at null, invalid or invisible nodes; the depth cap of 40 ends the walk if the tree is
    // too deep or loops.
    if (!node || !node->isValid() || node->state().invisible || depth > 40) {
        return;
    }
    // Only nodes backed by a QWidget are recorded, keyed by that widget for the lookups below.
    if (auto* widget = qobject_cast<QWidget*>(node->object())) {
        found.insert(widget, node);
    }
    // The cells of the grid and the lists are no widgets; the tests below read them apart.
    if (node->tableInterface()) {
        return;
    }
    for (int i = 0; i < node->childCount(); ++i) {
        CollectVisible(node->child(i), found, depth + 1);
    }
}

// The names of the nodes that label `node` through a Label relation, in the order the relations
// come.
QStringList LabelsOf(QAccessibleInterface* node) {
    QStringList labels;
    for (const auto& [label, relation] : node->relations(QAccessible::Label)) {
        labels << label->text(QAccessible::Name);
    }
    return labels;
}

// One control the reader must announce: its tab index in PageControl1, object name, accessible
// name, role and buddy label.
struct Expected {
    int tab;
    const char* object;
    const char* name;
    QAccessible::Role role;
    const char* label;  // the buddy label a reader announces with it, or null
};

// clang-format off
const Expected kExpected[] = {
    {0, "TabSheet1",        "Data input", QAccessible::Client,       nullptr},
    {0, "CallsignEdit",     "Callsign",   QAccessible::EditableText, "Callsign"},
    {0, "OperatorsEdit",    "Operators",  QAccessible::EditableText, "Operators"},
    {0, "NameEdit",         "Name",       QAccessible::EditableText, "Name"},
    {0, "AddressEdit1",     "Address 1",  QAccessible::EditableText, "Address"},
    {0, "AddressEdit2",     "Address 2",  QAccessible::EditableText, nullptr},
    {0, "AddressEdit3",     "Address 3",  QAccessible::EditableText, nullptr},
    {0, "EmailEdit",        "E-mail",     QAccessible::EditableText, "E-mail"},
    {0, "SoapboxMemo",      "Soapbox",    QAccessible::EditableText, "Soapbox"},
    {0, "ContestComboBox",  "Contest",    QAccessible::ComboBox,     "Contest"},
    {0, "CategoryComboBox", "Category",   QAccessible::ComboBox,     "Category"},
    {0, "MSGBox1",          "Own region", QAccessible::ComboBox,     "Mult"},
    {0, "DateEdit",         "Date",       QAccessible::EditableText, "Date "},
    {1, "TabSheet2",        "Log input",  QAccessible::Client,       nullptr},
    {1, "HeaderControl1",   "Column captions", QAccessible::Client,  nullptr},
    {1, "SG1",              "QSOs",       QAccessible::Table,        nullptr},
    {1, "Panel1",           "Band and logging options", QAccessible::Border, nullptr},
    {1, "BandSP1",          "80 m band",  QAccessible::CheckBox,     nullptr},
    {1, "BandSB2",          "40 m band",  QAccessible::CheckBox,     nullptr},
    {1, "AUCB",             "AutoUpdate", QAccessible::CheckBox,     nullptr},
    {1, "FLCB",             "FastLogging", QAccessible::CheckBox,    nullptr},
    {1, "CBLogon",          "Logging Window", QAccessible::CheckBox, nullptr},
    {1, "RSTEdit",          "Default RST", QAccessible::EditableText, "Default RST"},
    {1, "ModeLabel",        "CW",         QAccessible::StaticText,   nullptr},
    {1, "GroupBox1",        "Logging Window", QAccessible::Grouping, nullptr},
    {1, "CallEdit",         "Call",       QAccessible::EditableText, nullptr},
    {1, "MsgEdit",          "Exchange",   QAccessible::EditableText, nullptr},
    {1, "TimeEdit",         "Time",       QAccessible::EditableText, nullptr},
    {1, "Label13",          "Manual Time", QAccessible::CheckBox,    nullptr},
    {2, "TabSheet3",        "Cabrillo log", QAccessible::Client,     nullptr},
    {2, "CabrilloListBox",  "Cabrillo log", QAccessible::List,       nullptr},
    {3, "TabSheet4",        "Score",      QAccessible::Client,       nullptr},
    {3, "ResultMemo",       "Score report", QAccessible::EditableText, nullptr},
    {3, "DateTimePicker",   "Real-time date", QAccessible::SpinBox,  nullptr},
};
// clang-format on

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
  private slots:
    void everyControlIsNamed();
    void gridColumnsAreAnnouncedByTheirCaptions();
    void statusPanelsSayWhatTheyShow();
    void comboBoxesSayWhatTheyHoldAndTheirCaptions();
};

void AccessibilityTest::everyControlIsNamed() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    // Ticking CBLogon shows GroupBox1; QTRY_VERIFY waits until it really is shown.
    QTest::mouseClick(Control<QCheckBox>(form, "CBLogon"),
                      Qt::LeftButton);  // shows the logging window's edits
    QTRY_VERIFY(!Control<QGroupBox>(form, "GroupBox1")->isHidden());

    // Each tab is made current before the walk, since controls on hidden pages are invisible and
    // would not be collected.
    for (int tab = 0; tab < Control<QTabWidget>(form, "PageControl1")->count(); ++tab) {
        testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), tab);
        QTRY_VERIFY(Control<QTabWidget>(form, "PageControl1")->widget(tab)->isVisible());
        QHash<QWidget*, QAccessibleInterface*> visible;
        CollectVisible(QAccessible::queryAccessibleInterface(&form), visible);

        for (const Expected& expected : kExpected) {
            if (expected.tab != tab) {
                continue;
            }
            // A TabSheet entry names the page itself, so the page is matched before its children
            // are searched.
            QWidget* page = Control<QTabWidget>(form, "PageControl1")->widget(tab);
            auto* widget = page->objectName() == QLatin1String(expected.object)
                               ? page
                               : page->findChild<QWidget*>(QLatin1String(expected.object));
            // Null when the widget is missing or was not collected as visible; the object name is
            // printed on failure.
            QAccessibleInterface* node = visible.value(widget);
            QVERIFY2(node, expected.object);
            QCOMPARE(node->role(), expected.role);
            // A combo box is announced by its current item and its caption, the label it is
            // labelled by; its typing field by the caption.
            if (expected.role == QAccessible::ComboBox) {
                // The static_cast holds because every ComboBox row of kExpected names a combo box.
                auto* box = static_cast<QComboBox*>(widget);
                // A combo box's Name and Value are both its current item; the expected caption
                // goes on its line edit, when it has one.
                QCOMPARE(node->text(QAccessible::Name), box->currentText());
                QCOMPARE(node->text(QAccessible::Value), box->currentText());
                if (box->lineEdit()) {
                    QCOMPARE(box->lineEdit()->accessibleName(), QLatin1String(expected.name));
                }
            } else {
                QCOMPARE(node->text(QAccessible::Name), QLatin1String(expected.name));
            }
            // Labels are checked only where one is expected; rows with a null label may have any
            // labels or none.
            const QStringList labels = LabelsOf(node);
            if (expected.label) {
                QCOMPARE(labels, QStringList{QLatin1String(expected.label)});
            }
        }

        // No control that takes the keyboard focus is left unnamed.
        for (auto it = visible.cbegin(); it != visible.cend(); ++it) {
            QWidget* widget = it.key();
            const QString name = it.value()->text(QAccessible::Name);
            // Only widgets reachable by Tab must be named, and a label relation counts as a name.
            if (widget->focusPolicy() & Qt::TabFocus) {
                QVERIFY2(
                    !name.trimmed().isEmpty() || !LabelsOf(it.value()).isEmpty(),
                    qPrintable(widget->objectName() + " " + widget->metaObject()->className()));
            }
        }
    }
    // harness.errors gathers the errors the window reports; none may come up while walking the
    // tabs.
    QVERIFY(harness.errors.empty());
}

void AccessibilityTest::gridColumnsAreAnnouncedByTheirCaptions() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 1);
    QTRY_VERIFY(Control<StringGrid>(form, "SG1")->isVisible());

    // The two reports say which way they went; the captions shown read "RST" for both.
    const QStringList captions = {"#",   "F kHz",       "Time",         "RST sent", "TNr",
                                  "MSG", "Call Worked", "RST received", "RNr",      "RMSG"};
    QAccessibleInterface* grid =
        QAccessible::queryAccessibleInterface(Control<StringGrid>(form, "SG1"));
    QAccessibleTableInterface* table = grid->tableInterface();
    QVERIFY(table);
    // Ten columns, one for each caption in the list.
    QCOMPARE(table->columnCount(), 10);
    for (int column = 0; column < captions.size(); ++column) {
        QCOMPARE(table->columnDescription(column), captions[column]);
        // Row 0 of the grid is used, so the grid must have at least one row for cellAt to succeed.
        QAccessibleInterface* cell = table->cellAt(0, column);
        QVERIFY(cell);
        const QList<QAccessibleInterface*> headers =
            cell->tableCellInterface()->columnHeaderCells();
        QCOMPARE(headers.size(), 1);
        QAccessibleInterface* header = headers[0];
        QCOMPARE(header->role(), QAccessible::ColumnHeader);
        QCOMPARE(header->text(QAccessible::Name), captions[column]);
        // Qt makes these header cells afresh for each call and leaves them to the caller; the
        // cache deletes an interface once it has been handed one.
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(header));
    }
    // A cell reads its text.
    QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("1"));
    // The visible header control still shows "RST" at columns 3 and 7; only what a reader hears
    // tells the two reports apart.
    QAbstractItemModel* shown = Control<QHeaderView>(form, "HeaderControl1")->model();
    for (const int column : {3, 7}) {
        QCOMPARE(shown->headerData(column, Qt::Horizontal).toString(), QStringLiteral("RST"));
    }
}

// A panel is heard by what it shows (its name is its text, and a change of it is announced
// as any label's), what it is being its description and tooltip.
void AccessibilityTest::statusPanelsSayWhatTheyShow() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    // Descriptions of panels 0 to 3, in panel order.
    const char* const panels[] = {
        "Exchange typed, or region of the loaded log",
        "Clock time, UTC or local as set in Setup",
        "Clock time HHMM",
        "Code of the last key typed into Default RST",
    };
    auto* statusBar = Control<lumivex::PanelStatusBar>(form, "StatusBar1");
    for (int panel = 0; panel < 4; ++panel) {
        // Texts 140 to 143 differ by panel, so reading a wrong panel's label would fail the Name
        // check.
        statusBar->setPanelText(panel, "14" + std::to_string(panel));
        // The panels are labels named Panel0 to Panel3 inside the status bar.
        auto* label = statusBar->findChild<QLabel*>(QStringLiteral("Panel%1").arg(panel));
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(label);
        QCOMPARE(node->role(), QAccessible::StaticText);
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("14%1").arg(panel));
        QCOMPARE(node->text(QAccessible::Description), QLatin1String(panels[panel]));
        QCOMPARE(label->toolTip(), QLatin1String(panels[panel]));
    }
}

// The contest and category boxes are announced by the item they hold, and by their captions.
void AccessibilityTest::comboBoxesSayWhatTheyHoldAndTheirCaptions() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    // The interfaces are fetched before the picks; their texts are read afterwards and so must
    // follow the items now chosen.
    QAccessibleInterface* contest =
        QAccessible::queryAccessibleInterface(Control<ComboBox>(form, "ContestComboBox"));
    QAccessibleInterface* category =
        QAccessible::queryAccessibleInterface(Control<ComboBox>(form, "CategoryComboBox"));
    // Item 9 of the contest box and item 2 of the category box, which the checks below expect to
    // read as NRAU CW and SINGLE-OP QRP.
    testing::PickItem(Control<ComboBox>(form, "ContestComboBox"), 9);
    testing::PickItem(Control<ComboBox>(form, "CategoryComboBox"), 2);
    QCOMPARE(LabelsOf(contest), QStringList{QStringLiteral("Contest")});
    QCOMPARE(contest->text(QAccessible::Name), QStringLiteral("NRAU CW"));
    // The contest box accepts typing and the category box does not, but the category box must
    // still offer its menu action to a reader.
    QVERIFY(contest->state().editable);
    QCOMPARE(LabelsOf(category), QStringList{QStringLiteral("Category")});
    QCOMPARE(category->text(QAccessible::Name), QStringLiteral("SINGLE-OP QRP"));
    QVERIFY(!category->state().editable);
    QVERIFY(category->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::showMenuAction()));
    QVERIFY(harness.errors.empty());
}

// Runs the test object through QTest::qExec with the given arguments and returns its result, zero
// when every slot passes.
int RunAccessibilityTest(int argc, char** argv) {
    AccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "AccessibilityTest.moc"
