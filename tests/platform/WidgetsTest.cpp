// The widget layer driven through real key and mouse events, offscreen.
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextDocumentLayout>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include "../support/Printers.h"
#include "platform/ComboBox.h"
#include "platform/Encoding.h"
#include "platform/ErrorReporter.h"
#include "platform/LineList.h"
#include "platform/MaskEdit.h"
#include "platform/Memo.h"
#include "platform/MenuItem.h"
#include "platform/StatusBar.h"
#include "platform/core/Errors.h"

using namespace lumivex;

namespace {

// The last item ends in a blank, so typed text selects it only when it matches exactly, trailing
// blank included.
const std::vector<std::string> kItems = {"CCF-JOULU-SPRINT CW", "CCF-JOULU-SPRINT SSB",
                                         "NRAU SSB "};

// Shows a widget in its own window and gives it the keyboard focus.
void ShowFocused(QWidget& widget) {
    widget.show();
    widget.activateWindow();
    // On failure QVERIFY returns only from this helper. Waiting for the window lets the key and
    // mouse events that follow reach a shown widget.
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    widget.setFocus();
}

// Picks an item from the combo box's open list with the mouse.
void PickWithMouse(ComboBox& box, int item) {
    box.showPopup();
    QAbstractItemView* list = box.view();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    // The click lands at the centre of the item's rectangle in the viewport. QTRY_VERIFY then
    // waits until the list has closed, which happens once the pick is taken.
    const QRect rect = list->visualRect(list->model()->index(item, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTRY_VERIFY(!list->isVisible());
}

// The lines the memo's own layout shows, paragraph by paragraph.
std::vector<std::string> LaidOutLines(Memo& memo) {
    std::vector<std::string> lines;
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(memo.document()->documentLayout());
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next()) {
        // Blocks that are not yet laid out are laid out first, so every paragraph has its lines.
        layout->ensureBlockLayout(block);
        const QTextLayout* text = block.layout();
        // An empty paragraph has no layout line but still shows as a line, so it adds one empty
        // string.
        if (text->lineCount() == 0) {
            lines.emplace_back();
        }
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            lines.push_back(FromQt(block.text().mid(line.textStart(), line.textLength())));
        }
    }
    return lines;
}

}  // namespace

// QTEST_MAIN runs these slots in the order they are declared. The _data slot supplies the rows for
// the slot of the same name.
class WidgetsTest : public QObject {
    Q_OBJECT
  private slots:
    void comboBoxChangesOnlyForTheUser();
    void comboBoxKeyboardPickAndTyping();
    void dropDownListTakesNoTyping();
    void memoLinesAreTheDisplayedLines();
    void dateFieldAssignedAndTyped_data();
    void dateFieldAssignedAndTyped();
    void dateFieldTypedOverAWholeDate();
    void errorBoxTextAndSink();
    void defaultErrorBoxIsCaptionedWithTheTitle();
    void windows1252AtTheBoundary();
    void statusPanelsAndCheckItems();
    void lineListShowsItsLines();
};

// Changes made by code, through setItemIndex or setText, never call onChange; only a pick by the
// user does. setItemIndex(-1) clears the text.
void WidgetsTest::comboBoxChangesOnlyForTheUser() {
    ComboBox box(ComboBox::Style::Editable);
    box.setItems(kItems);
    int changes = 0;
    box.onChange = [&] { ++changes; };
    ShowFocused(box);

    box.setItemIndex(1);
    box.setText("NRAU SSB ");
    box.setText("MY OWN CONTEST");
    box.setItemIndex(-1);
    QCOMPARE(changes, 0);
    QCOMPARE(box.text(), std::string());

    box.setText("NRAU SSB ");
    // Code that sets a text equal to an item also selects that item.
    QCOMPARE(box.itemIndex(), 2);  // text matching an item selects it
    box.setItemIndex(0);
    int seenIndex = -2;
    std::string seenText;
    box.onChange = [&] {
        ++changes;
        seenIndex = box.itemIndex();
        seenText = box.text();
    };
    PickWithMouse(box, 1);
    QCOMPARE(changes, 1);
    QCOMPARE(seenIndex, 1);  // the handler already sees the new pick
    QCOMPARE(seenText, kItems[1]);

    // An index outside the list gives an empty string instead of failing.
    QCOMPARE(box.item(2), kItems[2]);
    QCOMPARE(box.item(3), std::string());
    QCOMPARE(box.item(-1), std::string());
}

void WidgetsTest::comboBoxKeyboardPickAndTyping() {
    ComboBox box(ComboBox::Style::Editable);
    box.setItems(kItems);
    box.setItemIndex(0);
    std::vector<std::pair<int, std::string>> seen;
    box.onChange = [&] { seen.emplace_back(box.itemIndex(), box.text()); };
    ShowFocused(box);

    // With the list closed, Down moves straight to the next item and reports once.
    QTest::keyClick(&box, Qt::Key_Down);  // next item, list closed
    QCOMPARE(seen.size(), std::size_t{1});
    QCOMPARE(seen.back(), std::make_pair(1, kItems[1]));

    QTest::keyClick(&box, Qt::Key_Down, Qt::AltModifier);  // opens the list
    QTRY_VERIFY(box.view()->isVisible());
    QTest::keyClick(box.view(), Qt::Key_Down);
    QTest::keyClick(box.view(), Qt::Key_Return);
    QTRY_VERIFY(!box.view()->isVisible());
    QCOMPARE(seen.size(), std::size_t{2});
    QCOMPARE(seen.back(), std::make_pair(2, kItems[2]));

    seen.clear();
    // Selecting all first makes the typed letters replace the item text. After each letter the
    // text matches no item, so the index becomes -1.
    box.lineEdit()->selectAll();
    QTest::keyClicks(&box, "ABC");
    QCOMPARE(seen.size(), std::size_t{3});  // one change per typed character
    QCOMPARE(seen.back(), std::make_pair(-1, std::string("ABC")));
    QCOMPARE(box.itemIndex(), -1);
}

// A drop-down list starts with no item, takes no typed text, and, like the editable box, reports a
// change when the user picks with the mouse.
void WidgetsTest::dropDownListTakesNoTyping() {
    ComboBox box(ComboBox::Style::DropDownList);
    box.setItems(kItems);
    QCOMPARE(box.itemIndex(), -1);
    box.setItemIndex(0);
    QCOMPARE(box.text(), kItems[0]);
    QVERIFY(!box.isEditable());
    int changes = 0;
    box.onChange = [&] { ++changes; };
    ShowFocused(box);
    PickWithMouse(box, 2);
    QCOMPARE(changes, 1);
    QCOMPARE(box.itemIndex(), 2);
    QCOMPARE(box.text(), kItems[2]);
}

void WidgetsTest::memoLinesAreTheDisplayedLines() {
    Memo memo;
    // The size is narrow enough that the long paragraph wraps; the check after showing confirms it
    // does.
    memo.resize(257, 107);
    QCOMPARE(memo.lines(), std::vector<std::string>{std::string()});  // one empty line at start
    QCOMPARE(memo.line(3), std::string());

    const std::string paragraph =
        "Great conditions on 80 m in the first hour, then the band went long and 40 m "
        "carried the rest of the contest. Thanks for all the QSOs!";
    memo.setLines({"K\xe4sin", paragraph, "", "last"});
    ShowFocused(memo);
    const std::vector<std::string> shown = LaidOutLines(memo);
    QVERIFY2(shown.size() > 5, "the long paragraph wraps");
    QCOMPARE(memo.lines(), shown);
    // The lines as typed are the paragraphs, however they wrap.
    QCOMPARE(memo.paragraphs(), (std::vector<std::string>{"K\xe4sin", paragraph, "", "last"}));
    QCOMPARE(memo.line(0), std::string("K\xe4sin"));
    // Line numbers count displayed lines, so the last one is shown.size()-1. One past it, or -1,
    // gives an empty string.
    QCOMPARE(memo.line(static_cast<int>(shown.size()) - 1), std::string("last"));
    QCOMPARE(memo.line(static_cast<int>(shown.size())), std::string());
    QCOMPARE(memo.line(-1), std::string());

    // Shift+Enter breaks a typed line too.
    memo.setLines({"one"});
    // Moving to the end first puts the break after "one" instead of at the start.
    memo.moveCursor(QTextCursor::End);
    QTest::keyClick(&memo, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&memo, "two");
    QCOMPARE(memo.paragraphs(), (std::vector<std::string>{"one", "two"}));

    // Enough lines for the scroll bar to take its share of the width.
    std::vector<std::string> many(30, paragraph.substr(0, 40));
    memo.setLines(many);
    // With the scroll bar shown the text area is narrower, and lines() must still follow the
    // layout's own wrapping.
    QCOMPARE(memo.lines(), LaidOutLines(memo));
}

// assigned is the text set by code and typed is the keys typed from position 0. text is the
// expected text() in blanks-for-digits form, and shown is the display, which marks missing digits
// with '_'. For example, typing "17-9-23" jumps to the next field at each '-', so it shows
// "17__-9_-23" while text() already reads "  17- 9-23".
void WidgetsTest::dateFieldAssignedAndTyped_data() {
    QTest::addColumn<QString>("assigned");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::string>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("assigned date reads back unchanged")
        << "2017-09-23"
        << "" << std::string("2017-09-23") << "2017-09-23";
    QTest::newRow("assigned short fields stand right")
        << "2017-9-3"
        << "" << std::string("2017- 9- 3") << "2017-_9-_3";
    // Texts the field itself shows come back as they are, their blanks taken as missing
    // digits, not as separators.
    QTest::newRow("assigned day with a missing digit")
        << "2017-09- 3"
        << "" << std::string("2017-09- 3") << "2017-09-_3";
    QTest::newRow("assigned one-digit month") << "2017- 9-23"
                                              << "" << std::string("2017- 9-23") << "2017-_9-23";
    QTest::newRow("assigned month and day missing")
        << "2017-  -  "
        << "" << std::string("2017-  -  ") << "2017-__-__";
    QTest::newRow("assigned blanks after the digits move before them")
        << "2017-9 -23"
        << "" << std::string("2017- 9-23") << "2017-_9-23";
    QTest::newRow("assigned empty text") << ""
                                         << "" << std::string("    -  -  ") << "____-__-__";
    QTest::newRow("typed digits skip the separators")
        << ""
        << "20170923" << std::string("2017-09-23") << "2017-09-23";
    QTest::newRow("typed separators move to the next field")
        << ""
        << "17-9-23" << std::string("  17- 9-23") << "17__-9_-23";
    QTest::newRow("letters are not taken")
        << ""
        << "2a0b17x0923" << std::string("2017-09-23") << "2017-09-23";
}

void WidgetsTest::dateFieldAssignedAndTyped() {
    QFETCH(QString, assigned);
    QFETCH(QString, typed);
    QFETCH(std::string, text);
    QFETCH(QString, shown);

    DateMaskEdit edit;
    edit.setText(FromQt(assigned));
    ShowFocused(edit);
    // Keys are typed only in rows that have some, and always from the start of the field.
    if (!typed.isEmpty()) {
        edit.setCursorPosition(0);
        QTest::keyClicks(&edit, typed);
    }
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.displayText(), shown);
}

void WidgetsTest::dateFieldTypedOverAWholeDate() {
    DateMaskEdit edit;
    edit.setText("2017-09-23");
    ShowFocused(edit);
    // Typing at Home writes over the year. Backspace at End removes the day's last digit and
    // leaves its blank in place.
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClicks(&edit, "2018");
    QCOMPARE(edit.text(), std::string("2018-09-23"));
    QTest::keyClick(&edit, Qt::Key_End);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    // The day's digits are required ones: the deleted digit leaves its blank where it stood.
    QCOMPARE(edit.text(), std::string("2018-09-2 "));
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    // Select-all then Delete removes every digit but keeps the separators of the mask.
    QTest::keyClick(&edit, Qt::Key_Delete);
    QCOMPARE(edit.text(), std::string("    -  -  "));

    QTest::keyClicks(&edit, "17-9-23");
    QCOMPARE(edit.displayText(), QStringLiteral("17__-9_-23"));
    edit.clearFocus();  // leaving the field shows it as it reads
    QCOMPARE(edit.displayText(), QStringLiteral("__17-_9-23"));
    QCOMPARE(edit.text(), std::string("  17- 9-23"));
}

// The sink takes each report in place of a message box. RunReportingErrors returns false after
// reporting the message of what its function threw, and true when the function runs through. Each
// text passes through ErrorBoxText: ')' sorts below '.' and gets no stop, while a high byte sorts
// above it and gets one.
void WidgetsTest::errorBoxTextAndSink() {
    std::vector<std::string> shown;
    SetErrorSink([&](const std::string& text) { shown.push_back(text); });

    const bool ran = RunReportingErrors(
        [] { throw ConversionError(FormatMessage(ErrorMsg::InvalidInteger, "12a")); });
    QVERIFY(!ran);
    ReportError("Cannot open file x.log");
    ReportError("Already a sentence.");
    ReportError("Ends in a bracket)");
    ReportError("Stopped at \xe4");
    ReportError("");
    QVERIFY(RunReportingErrors([] {}));
    // Clearing the sink brings back the message box that the next test relies on.
    SetErrorSink({});

    const std::vector<std::string> expected = {"'12a' is not a valid integer value.",
                                               "Cannot open file x.log.",
                                               "Already a sentence.",
                                               "Ends in a bracket)",
                                               "Stopped at \xe4.",
                                               ""};
    QCOMPARE(shown, expected);
}

// With no sink, ReportError shows a modal box and waits. The zero-delay timer fires inside that
// box's event loop, reads its caption, text and icon, and accepts it so ReportError returns.
void WidgetsTest::defaultErrorBoxIsCaptionedWithTheTitle() {
    QApplication::setApplicationName(QStringLiteral("Lumivex"));
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
                caption = box->windowTitle();
                text = box->text();
                icon = box->icon();
                box->accept();
            }
        }
    });
    ReportError("Cannot create file Bak.log");
    QCOMPARE(caption, QStringLiteral("Lumivex"));
    QCOMPARE(text, QStringLiteral("Cannot create file Bak.log."));
    QCOMPARE(icon, QMessageBox::Critical);
}

void WidgetsTest::windows1252AtTheBoundary() {
    // ToQt and FromQt convert between Windows-1252 bytes and QString, and byte 0x80 maps to U+20AC
    // as the first pair shows.
    QCOMPARE(ToQt("K\xe4si \xc4\xd6\x80"), QStringLiteral("K\u00e4si \u00c4\u00d6\u20ac"));
    QCOMPARE(FromQt(QStringLiteral("K\u00e4si \u00c4\u00d6\u20ac")),
             std::string("K\xe4si \xc4\xd6\x80"));
    QCOMPARE(FromQt(QStringLiteral("\u4e2d\U0001F600x")), std::string("??x"));
    QCOMPARE(FromQt(QString(QChar(0x1a))), std::string("\x1a"));
    // Every one of the 256 bytes must come back unchanged, including those with no character in
    // Windows-1252.
    for (int code = 0; code < 256; ++code) {
        const std::string byte(1, static_cast<char>(code));
        QCOMPARE(FromQt(ToQt(byte)), byte);
    }
}

void WidgetsTest::statusPanelsAndCheckItems() {
    // Panels are numbered from 0, so "Panel1" is the second panel, the one of width 100.
    PanelStatusBar bar({50, 100, 50, 50});
    for (int panel = 0; panel < 4; ++panel) {
        QCOMPARE(bar.panelText(panel), std::string());
    }
    bar.setPanelText(3, "53");
    bar.setPanelText(0, "\xc4X");
    QCOMPARE(bar.panelText(3), std::string("53"));
    QCOMPARE(bar.panelText(0), std::string("\xc4X"));
    QCOMPARE(bar.findChild<QLabel*>(QStringLiteral("Panel1"))->width(), 100);

    // The item starts checked. Without a handler, triggering it keeps the mark, so only onClick
    // ever changes it.
    CheckMenuItem item(QStringLiteral("Autosave"), true, nullptr);
    item.trigger();
    QVERIFY(item.isChecked());  // the mark is the handler's to change
    int clicks = 0;
    item.onClick = [&] {
        ++clicks;
        item.setChecked(!item.isChecked());
    };
    item.trigger();
    QCOMPARE(clicks, 1);
    QVERIFY(!item.isChecked());
}

void WidgetsTest::lineListShowsItsLines() {
    LineListBox list;
    // Like the memo, an empty list shows one empty line, and setLines replaces it. Each row
    // displays its line converted from Windows-1252 bytes.
    QCOMPARE(list.lines(), std::vector<std::string>{std::string()});
    QCOMPARE(list.model()->rowCount(), 1);
    list.setLines({"START-OF-LOG: 3.0", "SOAPBOX: K\xe4si"});
    QCOMPARE(list.model()->rowCount(), 2);
    QCOMPARE(list.model()->index(1, 0).data().toString(), QStringLiteral("SOAPBOX: K\u00e4si"));
}

// QTEST_MAIN builds the application and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(WidgetsTest)
#include "WidgetsTest.moc"
