#include "entry/LogEntryTab.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "app/core/LogSession.h"
#include "log/core/QsoColumns.h"
#include "log/core/StationRules.h"
#include "platform/Edit.h"
#include "platform/Encoding.h"
#include "platform/ErrorReporter.h"
#include "platform/FormControls.h"
#include "platform/LayoutFont.h"
#include "platform/StringGrid.h"
#include "platform/core/IntConversion.h"

namespace lumivex {

namespace {

constexpr int kGridColumns = 10;
constexpr int kGridTop = 17;

// The ten columns of the grid, and the QSO's own date, shown when one is needed.
const char* const kHeaders[QsoColumn::Count] = {
    "#", "F kHz", "Time", "RST", "TNr", "MSG", "Call Worked", "RST", "RNr", "RMSG", "Date"};

}  // namespace

LogEntryTab::LogEntryTab(LogSession& session, Host& host, QWidget* parent)
    : QWidget(parent), session_(session), host_(host) {
    setObjectName(QStringLiteral("TabSheet2"));
    buildGrid();
    buildSwitches();
    buildLoggingPanel();
    SetTabOrder({qsoGrid_, defaultRstEdit_, band80Button_, band40Button_, autoUpdateBox_,
                 fastLoggingBox_, loggingWindowBox_, callEdit_, exchangeEdit_, timeEdit_,
                 timeModeSwitch_});
    nameForScreenReaders();

    clockTimer_ = Named(new QTimer(this), "Timer1");
    clockTimer_->setInterval(1000);

    connectHandlers();
    followLog();
    connectDupes();
    updateDateColumn();
    updateTimeEditReach();
    clockTimer_->start();
}

LogEntryTab::~LogEntryTab() {
    session_.cursor = nullptr;
}

void LogEntryTab::buildGrid() {
    static const int kHeaderWidths[kGridColumns] = {28, 40, 40, 40, 40, 40, 100, 40, 40, 45};
    static const int kColumnWidths[kGridColumns] = {25, 39, 39, 39, 39, 39, 99, 39, 39, 40};

    auto* headerModel = new QStandardItemModel(0, QsoColumn::Count, this);
    for (int column = 0; column < QsoColumn::Count; ++column) {
        headerModel->setHorizontalHeaderItem(column,
                                             new QStandardItem(QLatin1String(kHeaders[column])));
    }
    gridHeader_ = Named(new QHeaderView(Qt::Horizontal, this), "HeaderControl1");
    gridHeader_->setModel(headerModel);
    gridHeader_->setSectionsMovable(false);
    gridHeader_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int column = 0; column < kGridColumns; ++column) {
        gridHeader_->resizeSection(column, kHeaderWidths[column]);
    }
    gridHeader_->setSectionHidden(QsoColumn::Date, true);
    gridHeader_->setGeometry(0, 0, 473, 20);

    qsoGrid_ = Named(new StringGrid(kGridColumns, 1, this), "SG1");
    qsoGrid_->view(session_.log());
    qsoGrid_->setGeometry(0, kGridTop, 473, 306);
    qsoGrid_->setFont(LayoutFont("Arial", 13, QFont::SansSerif));
    // A desktop set to larger text gets rows tall enough for it.
    qsoGrid_->verticalHeader()->setDefaultSectionSize(
        std::max(20, qsoGrid_->fontMetrics().height() + 4));
    QStringList captions;
    for (int column = 0; column < QsoColumn::Count; ++column) {
        if (column < kGridColumns) {
            qsoGrid_->setColumnWidth(column, kColumnWidths[column]);
        }
        captions << QLatin1String(kHeaders[column]);
    }
    qsoGrid_->setColumnCaptions(captions);
}

void LogEntryTab::buildSwitches() {
    switchPanel_ = Named(new QFrame(this), "Panel1");
    switchPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    switchPanel_->setGeometry(472, 0, 153, 145);
    AddLabel(switchPanel_, "Label10", "Band", 17, 15);
    band80Button_ = Named(new QToolButton(switchPanel_), "BandSP1");
    band80Button_->setText(QStringLiteral("80"));
    band80Button_->setGeometry(18, 32, 31, 22);
    band40Button_ = Named(new QToolButton(switchPanel_), "BandSB2");
    band40Button_->setText(QStringLiteral("40"));
    band40Button_->setGeometry(50, 32, 31, 22);
    auto* bands = new QButtonGroup(switchPanel_);
    bands->setExclusive(true);
    for (QToolButton* button : {band80Button_, band40Button_}) {
        button->setCheckable(true);
        button->setFocusPolicy(Qt::StrongFocus);  // Space presses the one with the focus
        bands->addButton(button);
    }
    band80Button_->setChecked(true);
    // Alt with the band's first digit presses its button from anywhere on the tab.
    band80Button_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_8));
    band40Button_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_4));
    band80Button_->setToolTip(QStringLiteral("80 m band (Alt+8)"));
    band40Button_->setToolTip(QStringLiteral("40 m band (Alt+4)"));

    autoUpdateBox_ = Named(new QCheckBox(QStringLiteral("AutoUpdate"), switchPanel_), "AUCB");
    autoUpdateBox_->setGeometry(18, 67, 81, 17);
    fastLoggingBox_ = Named(new QCheckBox(QStringLiteral("FastLogging"), switchPanel_), "FLCB");
    fastLoggingBox_->setGeometry(17, 88, 84, 17);
    loggingWindowBox_ =
        Named(new QCheckBox(QStringLiteral("Logging Window"), switchPanel_), "CBLogon");
    loggingWindowBox_->setGeometry(16, 112, 113, 17);
    for (QCheckBox* box : {autoUpdateBox_, fastLoggingBox_, loggingWindowBox_}) {
        box->adjustSize();
    }

    defaultRstLabel_ = AddLabel(this, "RSTLabelx", "Default RST", 481, 163);
    defaultRstEdit_ = AddEdit(this, "RSTEdit", {544, 160, 33, 21});
    defaultRstEdit_->setText("599");
    modeLabel_ = AddLabel(this, "ModeLabel", "Mode", 585, 163);
}

void LogEntryTab::buildLoggingPanel() {
    loggingPanel_ = Named(new QGroupBox(QStringLiteral("Logging Window"), this), "GroupBox1");
    loggingPanel_->setGeometry(474, 200, 153, 105);
    loggingPanel_->hide();
    callEdit_ = AddEdit(loggingPanel_, "CallEdit", {8, 24, 73, 21}, true);
    exchangeEdit_ = AddEdit(loggingPanel_, "MsgEdit", {88, 24, 57, 21}, true);
    // A switch that reads like a label: the keyboard reaches it and a screen reader announces
    // a toggle, checked in real time.
    timeModeSwitch_ = Named(new QToolButton(loggingPanel_), "Label13");
    timeModeSwitch_->setText(QStringLiteral("Manual Time"));
    timeModeSwitch_->setCheckable(true);
    timeModeSwitch_->setAutoRaise(true);
    timeModeSwitch_->setFocusPolicy(Qt::TabFocus);
    timeModeSwitch_->setGeometry(5, 50, timeModeSwitch_->sizeHint().width(), 21);
    timeEdit_ = AddEdit(loggingPanel_, "TimeEdit", {8, 72, 33, 21});
    timeEdit_->setText("0000");
}

void LogEntryTab::nameForScreenReaders() {
    NameForScreenReaders(gridHeader_, QStringLiteral("Column captions"));
    NameForScreenReaders(qsoGrid_, QStringLiteral("QSOs"));
    NameForScreenReaders(switchPanel_, QStringLiteral("Band and logging options"));
    // The captions "80" and "40" say little when heard alone.
    NameForScreenReaders(band80Button_, QStringLiteral("80 m band"));
    NameForScreenReaders(band40Button_, QStringLiteral("40 m band"));
    CaptionForScreenReaders(defaultRstLabel_, defaultRstEdit_);
    modeLabel_->setAccessibleDescription(QStringLiteral("Mode of the contest"));
    NameForScreenReaders(callEdit_, QStringLiteral("Call"));
    NameForScreenReaders(exchangeEdit_, QStringLiteral("Exchange"));
    NameForScreenReaders(timeEdit_, QStringLiteral("Time"));
    timeModeSwitch_->setAccessibleDescription(
        QStringLiteral("Switches between times typed by hand and the clock's time"));
}

void LogEntryTab::connectHandlers() {
    // Every handler runs under the default error handling: an error ends the handler, is
    // shown, and the program goes on.
    auto guarded = [this](void (LogEntryTab::*handler)()) {
        return [this, handler] { RunReportingErrors([this, handler] { (this->*handler)(); }); };
    };
    auto guardedKey = [this]<typename Key>(void (LogEntryTab::*handler)(Key&)) {
        return [this, handler](Key& key) {
            if (!RunReportingErrors([this, handler, &key] { (this->*handler)(key); })) {
                key = 0;  // an error ends the key's processing
            }
        };
    };

    connect(clockTimer_, &QTimer::timeout, this, guarded(&LogEntryTab::clockTick));
    defaultRstEdit_->onKeyPress = guardedKey(&LogEntryTab::defaultRstKeyPress);
    qsoGrid_->onKeyPress = guardedKey(&LogEntryTab::gridKeyPress);
    qsoGrid_->onKeyDown = guardedKey(&LogEntryTab::gridKeyDown);
    connect(loggingWindowBox_, &QCheckBox::clicked, this,
            guarded(&LogEntryTab::loggingWindowBoxClicked));
    callEdit_->onKeyPress = guardedKey(&LogEntryTab::callEditKeyPress);
    exchangeEdit_->onKeyPress = guardedKey(&LogEntryTab::exchangeEditKeyPress);
    timeEdit_->onKeyPress = guardedKey(&LogEntryTab::timeEditKeyPress);
    connect(timeModeSwitch_, &QToolButton::clicked, this,
            guarded(&LogEntryTab::timeModeSwitchClicked));

    auto* f6 = new QShortcut(QKeySequence(Qt::Key_F6), this);
    f6->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f6, &QShortcut::activated, this, &LogEntryTab::switchGridAndPanel);

    qsoGrid_->onChange = [this] { updateDateColumn(); };
    // The captions stay over their columns while the grid scrolls sideways.
    connect(qsoGrid_->horizontalScrollBar(), &QScrollBar::valueChanged, gridHeader_,
            &QHeaderView::setOffset);

    qsoGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(qsoGrid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        emit gridMenuRequested(qsoGrid_->viewport()->mapToGlobal(position));
    });
    connect(qsoGrid_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &LogEntryTab::gridSelectionChanged);
    // The logging window's edits, emptied after each QSO, leave an undo to the log.
    callEdit_->setWindowUndo(true);
    exchangeEdit_->setWindowUndo(true);
    // What one cell editor writes, from its opening to its closing, is one step.
    qsoGrid_->onEditorOpened = [this](int, int) { session_.history().seal(); };
    qsoGrid_->onEditorClosed = [this] { session_.history().seal(); };
    // The steps of a user action go back to where the grid's cursor stood.
    session_.cursor = [this] { return cursorPlace(); };
}

void LogEntryTab::setDefaultRst(const std::string& rst) {
    defaultRstEdit_->setText(rst);
}

void LogEntryTab::defaultRstKeyPress(char& key) {
    host_.showPanelText(3, IntToStr(static_cast<unsigned char>(key)));
    if (!AcceptsRstKey(key, defaultRstEdit_->text().size())) {
        key = 0;
    }
}

LogPlace LogEntryTab::cursorPlace() const {
    return {qsoGrid_->cells().column(), qsoGrid_->cells().row()};
}

void LogEntryTab::placeCursor(LogPlace place) {
    qsoGrid_->cells().setCursor(place.column, place.row);
}

void LogEntryTab::finishEditing() {
    qsoGrid_->finishEditing();
}

std::vector<std::pair<int, int>> LogEntryTab::rowsToDelete() const {
    const int rowCount = qsoGrid_->cells().rowCount();
    std::vector<std::pair<int, int>> spans;
    for (const QItemSelectionRange& range : qsoGrid_->selectionModel()->selection()) {
        const int first = std::max(range.top(), 0);
        const int last = std::min(range.bottom(), rowCount - 1);
        if (first <= last) {
            spans.emplace_back(first, last);
        }
    }
    if (spans.empty()) {
        spans.emplace_back(qsoGrid_->cells().row(), qsoGrid_->cells().row());
    }
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto& span : spans) {
        if (!merged.empty() && span.first <= merged.back().second + 1) {
            merged.back().second = std::max(merged.back().second, span.second);
        } else {
            merged.push_back(span);
        }
    }
    return merged;
}

void LogEntryTab::showCell(int column, int row) {
    qsoGrid_->cells().setCursor(column, row);
    qsoGrid_->setFocus();
}

QString LogEntryTab::columnCaption(int column) const {
    return qsoGrid_->model()->headerData(column, Qt::Horizontal).toString();
}

void LogEntryTab::leaveKeysToWindow(QList<QKeySequence> keys) {
    qsoGrid_->setWindowKeys(std::move(keys));
}

void LogEntryTab::setDateColumnRequested(bool requested) {
    dateColumnRequested_ = requested;
    updateDateColumn();
}

void LogEntryTab::updateDateColumn() {
    const bool shown = session_.log().hasOwnDates() || dateColumnRequested_;
    const int columns = shown ? QsoColumn::Count : QsoColumn::Date;
    if (qsoGrid_->cells().columnCount() == columns) {
        return;
    }
    qsoGrid_->setColumnCount(columns);
    gridHeader_->setSectionHidden(QsoColumn::Date, !shown);
    if (shown) {
        // Wide enough for a date in the grid's face, whatever size the desktop gives it.
        const int width =
            qsoGrid_->fontMetrics().horizontalAdvance(QStringLiteral("2017-09-23")) + 12;
        qsoGrid_->setColumnWidth(QsoColumn::Date, width);
        gridHeader_->resizeSection(QsoColumn::Date, width);
    }
}

void LogEntryTab::switchGridAndPanel() {
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == qsoGrid_ || qsoGrid_->isAncestorOf(focus))) {
        qsoGrid_->finishEditing();
        QWidget* target = loggingPanel_->isVisible()   ? static_cast<QWidget*>(callEdit_)
                          : band80Button_->isChecked() ? band80Button_
                                                       : band40Button_;
        target->setFocus(Qt::OtherFocusReason);
    } else {
        qsoGrid_->setFocus(Qt::OtherFocusReason);
    }
}

void LogEntryTab::updateTimeEditReach() {
    // The clock writes the time edit in real time; by hand the operator tabs to it.
    timeEdit_->setFocusPolicy(host_.realtime() ? Qt::ClickFocus : Qt::StrongFocus);
}

}  // namespace lumivex
