#include "entry/LogEntryTab.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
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

// The ten columns of the grid, and the QSO's own date, shown when one is needed.
const char* const kHeaders[QsoColumn::Count] = {
    "#", "F kHz", "Time", "RST", "TNr", "MSG", "Call Worked", "RST", "RNr", "RMSG", "Date"};
// The same as a screen reader announces them: the two reports say which way they went.
const char* const kSpokenHeaders[QsoColumn::Count] = {"#",   "F kHz", "Time",        "RST sent",
                                                      "TNr", "MSG",   "Call Worked", "RST received",
                                                      "RNr", "RMSG",  "Date"};

}  // namespace

LogEntryTab::LogEntryTab(LogSession& session, Host& host, QWidget* parent)
    : QWidget(parent), session_(session), host_(host) {
    setObjectName(QStringLiteral("TabSheet2"));
    buildGrid();
    buildSwitches();
    buildLoggingPanel();
    layOut();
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
        auto* caption = new QStandardItem(QLatin1String(kHeaders[column]));
        caption->setData(QLatin1String(kSpokenHeaders[column]), Qt::AccessibleTextRole);
        headerModel->setHorizontalHeaderItem(column, caption);
    }
    gridHeader_ = Named(new QHeaderView(Qt::Horizontal, this), "HeaderControl1");
    gridHeader_->setModel(headerModel);
    gridHeader_->setSectionsMovable(false);
    gridHeader_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int column = 0; column < kGridColumns; ++column) {
        gridHeader_->resizeSection(column, LayoutLength(kHeaderWidths[column]));
    }
    gridHeader_->setSectionHidden(QsoColumn::Date, true);

    qsoGrid_ = Named(new StringGrid(kGridColumns, 1, this), "SG1");
    qsoGrid_->view(session_.log());
    qsoGrid_->setFont(LayoutFont("Arial", 13, QFont::SansSerif));
    // A desktop set to larger text gets rows tall enough for it.
    qsoGrid_->verticalHeader()->setDefaultSectionSize(
        std::max(20, qsoGrid_->fontMetrics().height() + 4));
    QStringList captions;
    for (int column = 0; column < QsoColumn::Count; ++column) {
        if (column < kGridColumns) {
            qsoGrid_->setColumnWidth(column, LayoutLength(kColumnWidths[column]));
        }
        captions << QLatin1String(kSpokenHeaders[column]);
    }
    qsoGrid_->setColumnCaptions(captions);
}

void LogEntryTab::buildSwitches() {
    switchPanel_ = Named(new QFrame(this), "Panel1");
    switchPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QLabel* bandLabel = AddLabel(switchPanel_, "Label10", "Band");
    band80Button_ = Named(new QToolButton(switchPanel_), "BandSP1");
    band80Button_->setText(QStringLiteral("80"));
    band40Button_ = Named(new QToolButton(switchPanel_), "BandSB2");
    band40Button_->setText(QStringLiteral("40"));
    auto* bands = new QButtonGroup(switchPanel_);
    bands->setExclusive(true);
    for (QToolButton* button : {band80Button_, band40Button_}) {
        button->setCheckable(true);
        // Tab reaches a band button and Space presses it; a click or Alt with the band's
        // digit leaves the focus where the operator types.
        button->setFocusPolicy(Qt::TabFocus);
        bands->addButton(button);
    }
    band80Button_->setChecked(true);
    // Alt with the band's first digit presses its button from anywhere on the tab.
    band80Button_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_8));
    band40Button_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_4));
    band80Button_->setToolTip(QStringLiteral("80 m band (Alt+8)"));
    band40Button_->setToolTip(QStringLiteral("40 m band (Alt+4)"));

    autoUpdateBox_ = Named(new QCheckBox(QStringLiteral("AutoUpdate"), switchPanel_), "AUCB");
    fastLoggingBox_ = Named(new QCheckBox(QStringLiteral("FastLogging"), switchPanel_), "FLCB");
    loggingWindowBox_ =
        Named(new QCheckBox(QStringLiteral("Logging Window"), switchPanel_), "CBLogon");

    auto* bandButtons = new QHBoxLayout;
    bandButtons->setSpacing(1);
    for (QToolButton* button : {band80Button_, band40Button_}) {
        button->setMinimumSize(LayoutLength(31), LayoutLength(22));
        bandButtons->addWidget(button);
    }
    bandButtons->addStretch(1);
    auto* switches = new QVBoxLayout(switchPanel_);
    switches->setContentsMargins(LayoutLength(16), LayoutLength(12), LayoutLength(8),
                                 LayoutLength(12));
    switches->setSpacing(LayoutLength(4));
    switches->addWidget(bandLabel);
    switches->addLayout(bandButtons);
    switches->addSpacing(LayoutLength(8));
    // Each check box as wide as its caption: a click beside the caption is no click on it.
    for (QCheckBox* box : {autoUpdateBox_, fastLoggingBox_, loggingWindowBox_}) {
        switches->addWidget(box, 0, Qt::AlignLeft);
    }

    defaultRstLabel_ = AddLabel(this, "RSTLabelx", "Default RST");
    defaultRstEdit_ = AddEdit(this, "RSTEdit");
    defaultRstEdit_->setText("599");
    defaultRstEdit_->setFixedWidth(LayoutLength(33));
    modeLabel_ = AddLabel(this, "ModeLabel", "Mode");
}

void LogEntryTab::buildLoggingPanel() {
    loggingPanel_ = Named(new QGroupBox(QStringLiteral("Logging Window"), this), "GroupBox1");
    // Hidden, it keeps its room: the controls above it stay where they are when it shows.
    QSizePolicy keepsRoom = loggingPanel_->sizePolicy();
    keepsRoom.setRetainSizeWhenHidden(true);
    loggingPanel_->setSizePolicy(keepsRoom);
    loggingPanel_->hide();
    callEdit_ = AddEdit(loggingPanel_, "CallEdit", true);
    exchangeEdit_ = AddEdit(loggingPanel_, "MsgEdit", true);
    // A switch that reads like a label: the keyboard reaches it and a screen reader announces
    // a toggle, checked in real time.
    timeModeSwitch_ = Named(new QToolButton(loggingPanel_), "Label13");
    timeModeSwitch_->setText(QStringLiteral("Manual Time"));
    timeModeSwitch_->setCheckable(true);
    timeModeSwitch_->setAutoRaise(true);
    timeModeSwitch_->setFocusPolicy(Qt::TabFocus);
    timeEdit_ = AddEdit(loggingPanel_, "TimeEdit");
    timeEdit_->setText("0000");

    // The call and the exchange side by side, the time below them.
    callEdit_->setFixedWidth(LayoutLength(73));
    exchangeEdit_->setFixedWidth(LayoutLength(57));
    timeEdit_->setFixedWidth(LayoutLength(45));
    auto* entry = new QGridLayout(loggingPanel_);
    entry->setSpacing(LayoutLength(4));
    entry->addWidget(callEdit_, 0, 0);
    entry->addWidget(exchangeEdit_, 0, 1);
    entry->addWidget(timeModeSwitch_, 1, 0, 1, 2, Qt::AlignLeft);
    entry->addWidget(timeEdit_, 2, 0, Qt::AlignLeft);
}

void LogEntryTab::layOut() {
    // The grid, with its captions right above it, takes the room the window grows by; the
    // switches, the default report and the logging window keep their width beside it.
    auto* gridColumn = new QVBoxLayout;
    gridColumn->setSpacing(0);
    gridHeader_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    gridHeader_->setFixedHeight(
        std::max(LayoutLength(20), gridHeader_->fontMetrics().height() + LayoutLength(6)));
    gridColumn->addWidget(gridHeader_);
    gridColumn->addWidget(qsoGrid_, 1);
    // Wide enough to show the ten columns without scrolling sideways.
    qsoGrid_->setMinimumWidth(LayoutLength(473));
    qsoGrid_->setMinimumHeight(LayoutLength(120));

    auto* rstRow = new QHBoxLayout;
    rstRow->setSpacing(LayoutLength(5));
    rstRow->addWidget(defaultRstLabel_);
    rstRow->addWidget(defaultRstEdit_);
    rstRow->addWidget(modeLabel_);

    auto* side = new QVBoxLayout;
    side->setSpacing(LayoutLength(10));
    side->addWidget(switchPanel_);
    side->addLayout(rstRow);
    side->addWidget(loggingPanel_);
    side->addStretch(1);
    // The column beside the grid is as wide as its panels and takes none of the room the
    // window grows by.
    for (QWidget* panel :
         {static_cast<QWidget*>(switchPanel_), static_cast<QWidget*>(loggingPanel_)}) {
        panel->setMinimumWidth(LayoutLength(153));
        QSizePolicy policy = panel->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Fixed);
        policy.setVerticalPolicy(QSizePolicy::Fixed);
        panel->setSizePolicy(policy);
    }

    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, LayoutLength(4), LayoutLength(2));
    columns->setSpacing(LayoutLength(2));
    columns->addLayout(gridColumn, 1);
    columns->addLayout(side);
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
    // The captions stay over their columns while the grid scrolls sideways. The grid scrolls
    // a column at a time and its columns are not quite as wide as the captions: the caption of
    // the first column in view starts where that column starts.
    connect(qsoGrid_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &LogEntryTab::alignCaptions);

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
    session_.tell = [this](const std::string& notice) { host_.showNotice(notice); };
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
    return gridHeader_->model()->headerData(column, Qt::Horizontal).toString();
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
    alignCaptions();
}

void LogEntryTab::alignCaptions() {
    const int firstInView = std::max(qsoGrid_->columnAt(0), 0);
    gridHeader_->setOffset(gridHeader_->sectionPosition(firstInView) -
                           qsoGrid_->columnViewportPosition(firstInView));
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
