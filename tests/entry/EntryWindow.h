// The main window on its "Log input" tab, driven the way an operator drives it: keys go to
// whichever widget has the keyboard focus at that moment (the grid, its open cell editor, an
// edit of the logging window), cells and buttons are clicked with the mouse.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTabBar>
#include <QTest>
#include <string>

#include "../support/Controls.h"
#include "../support/FormHarness.h"
#include "app/MainWindow.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/Encoding.h"
#include "platform/StringGrid.h"

namespace lumivex::testing {

// An empty row as EntryWindow::row shows it.
inline const QString kBlankRow = QStringLiteral("||||||||");

class EntryWindow {
  public:
    EntryWindow() : form(*harness.form), grid(*Control<StringGrid>(form, "SG1")) {
        harness.show();
        auto* tabs = Control<QTabWidget>(form, "PageControl1")->findChild<QTabBar*>();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        Control<Edit>(form, "RSTEdit")->setText("599");
        Control<lumivex::ComboBox>(form, "MSGBox1")->setText("KE Keski-Suomi");
    }

    // A key as the keyboard sends it, to the widget that has the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               const QString& text = {}) {
        QWidget* target = QApplication::focusWidget();
        QVERIFY2(target, "no widget has the keyboard focus");
        QTest::sendKeyEvent(QTest::Click, target, key, text, modifiers);
    }

    void enter(Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        press(Qt::Key_Return, modifiers, QStringLiteral("\r"));
    }

    // Types text character by character; each key goes to the focus of that moment, so a
    // character that opens the cell editor sends the next ones into it.
    void type(const QString& text) {
        for (const QChar character : text) {
            press(static_cast<Qt::Key>(character.toUpper().unicode()), Qt::NoModifier,
                  QString(character));
        }
    }

    void click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    void clickCell(int column, int row) {
        const QRect cell = grid.visualRect(grid.model()->index(row, column));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    }

    void clickEdit(QLineEdit* edit) {
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    }

    QString cell(int column, int row) const { return ToQt(grid.cells().cell(column, row)); }

    // An edit's text as the operator sees it.
    static QString text(const QLineEdit* edit) { return edit->QLineEdit::text(); }

    // Columns 1 to 9 of a row joined with "|", bytes as stored.
    QString row(int index) const {
        QStringList cells;
        for (int column = 1; column <= 9; ++column) {
            cells << cell(column, index);
        }
        return cells.join(QLatin1Char('|'));
    }

    // Writes columns 1 to 9 of a row from a "|"-joined text, growing the grid to show it.
    void setRow(int index, const QString& cells) {
        const QStringList texts = cells.split(QLatin1Char('|'));
        for (int column = 1; column <= 9 && column <= texts.size(); ++column) {
            grid.cells().setCell(column, index, FromQt(texts[column - 1]));
        }
        if (grid.cells().rowCount() <= index) {
            grid.cells().setRowCount(index + 1);
        }
    }

    QPoint cursor() const { return {grid.cells().column(), grid.cells().row()}; }

    // The widget with the keyboard focus, or nullptr.
    static QWidget* focus() { return QApplication::focusWidget(); }

    FormHarness harness;
    MainWindow& form;
    StringGrid& grid;
};

}  // namespace lumivex::testing
