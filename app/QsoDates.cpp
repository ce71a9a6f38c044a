// The QSOs' own dates in the window: a "Date" column after the grid's ten, shown while any QSO
// has a date other than the log's, or on request (Edit > QSO Dates) to give one a date. An
// empty cell is the log's date.
#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>

#include "app/MainWindow.h"
#include "log/core/QsoColumns.h"
#include "platform/StringGrid.h"

namespace lumivex {

void MainWindow::connectQsoDates() {
    editMenu->addSeparator()->setObjectName(QStringLiteral("EditN2"));
    qsoDatesAction = editMenu->addAction(QStringLiteral("&QSO Dates"));
    qsoDatesAction->setObjectName(QStringLiteral("QsoDates1"));
    qsoDatesAction->setCheckable(true);
    connect(qsoDatesAction, &QAction::toggled, this, &MainWindow::updateDateColumn);
    qsoGrid->onChange = [this] { updateDateColumn(); };
    // The captions stay over their columns while the grid scrolls sideways.
    connect(qsoGrid->horizontalScrollBar(), &QScrollBar::valueChanged, gridHeader,
            &QHeaderView::setOffset);
    updateDateColumn();
}

void MainWindow::updateDateColumn() {
    const bool shown = session.log().hasOwnDates() || qsoDatesAction->isChecked();
    const int columns = shown ? QsoColumn::Count : QsoColumn::Date;
    if (qsoGrid->cells().columnCount() == columns) {
        return;
    }
    qsoGrid->setColumnCount(columns);
    gridHeader->setSectionHidden(QsoColumn::Date, !shown);
    if (shown) {
        // Wide enough for a date in the grid's face, whatever size the desktop gives it.
        const int width =
            qsoGrid->fontMetrics().horizontalAdvance(QStringLiteral("2017-09-23")) + 12;
        qsoGrid->setColumnWidth(QsoColumn::Date, width);
        gridHeader->resizeSection(QsoColumn::Date, width);
    }
}

}  // namespace lumivex
