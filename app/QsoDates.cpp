// The QSOs' own dates in the window: a "Date" column after the grid's ten, shown while any QSO
// has a date other than the log's, or on request (Edit > QSO Dates) to give one a date. An
// empty cell is the log's date.
#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>

#include "app/Unit1.h"
#include "log/core/QsoColumns.h"
#include "platform/StringGrid.h"

namespace lumivex {

void TForm1::connectQsoDates() {
    Edit1->addSeparator()->setObjectName(QStringLiteral("EditN2"));
    QsoDates1 = Edit1->addAction(QStringLiteral("&QSO Dates"));
    QsoDates1->setObjectName(QStringLiteral("QsoDates1"));
    QsoDates1->setCheckable(true);
    connect(QsoDates1, &QAction::toggled, this, &TForm1::updateDateColumn);
    SG1->onChange = [this] { updateDateColumn(); };
    // The captions stay over their columns while the grid scrolls sideways.
    connect(SG1->horizontalScrollBar(), &QScrollBar::valueChanged, HeaderControl1,
            &QHeaderView::setOffset);
    updateDateColumn();
}

void TForm1::updateDateColumn() {
    const bool shown = Log.hasOwnDates() || QsoDates1->isChecked();
    const int columns = shown ? QsoColumn::Count : QsoColumn::Date;
    if (SG1->cells().columnCount() == columns) {
        return;
    }
    SG1->setColumnCount(columns);
    HeaderControl1->setSectionHidden(QsoColumn::Date, !shown);
    if (shown) {
        // Wide enough for a date in the grid's face, whatever size the desktop gives it.
        const int width = SG1->fontMetrics().horizontalAdvance(QStringLiteral("2017-09-23")) + 12;
        SG1->setColumnWidth(QsoColumn::Date, width);
        HeaderControl1->resizeSection(QsoColumn::Date, width);
    }
}

}  // namespace lumivex
