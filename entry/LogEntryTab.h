// The "Log input" tab: the QSO grid with its captions, the band and logging switches beside it,
// the logging window's quick entry and the real-time clock that times the QSOs.
//
// The grid shows and edits the session's document. What the tab needs of the window around it
// (the Setup menu's switches, the status bar, the other tabs' fields) it asks through Host.
#pragma once

#include <QDateTime>
#include <QKeySequence>
#include <QList>
#include <QWidget>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "log/core/LogDocument.h"
#include "log/core/LogHistory.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QHeaderView;
class QLabel;
class QTimer;
class QToolButton;

namespace lumivex {

class Edit;
class LogSession;
class StringGrid;

class LogEntryTab : public QWidget {
    Q_OBJECT
  public:
    // What the tab asks of the window it sits in.
    class Host {
      public:
        virtual ~Host() = default;
        // The clock's time, in UTC or in local time as the Setup menu says.
        virtual QDateTime clockNow() const = 0;
        // Setup > Realtime: the clock times the QSOs.
        virtual bool realtime() const = 0;
        virtual void setRealtime(bool on) = 0;
        // The date the score tab's picker holds; the clock puts it into the log.
        virtual QDate pickedDate() const = 0;
        // The own region as the station tab shows it ("KE Keski-Suomi").
        virtual std::string ownRegionText() const = 0;
        // Types `date` into the station tab's date field, which writes it into the log.
        virtual void setLogDate(const std::string& date) = 0;
        // The status bar: a numbered panel, a passing notice and what is told of a dupe.
        virtual void showPanelText(int panel, std::string_view text) = 0;
        virtual void showNotice(std::string_view text) = 0;
        virtual void showDupe(const QString& text) = 0;
    };

    LogEntryTab(LogSession& session, Host& host, QWidget* parent = nullptr);
    ~LogEntryTab() override;

    // The default report that new QSOs send.
    void setDefaultRst(const std::string& rst);

    // One tick of the clock (the timer's, or a test's): in real-time mode it shows the time and
    // fills the time fields.
    void clockTick();
    // After Setup > Realtime changed: the clock's date goes into the log again at the next tick.
    void realtimeChanged();
    // The time the clock last gave in real-time mode (HHMM); empty before.
    const std::string& clockTime() const { return clockTime_; }

    // The grid's cursor as a place in the log, and back.
    LogPlace cursorPlace() const;
    void placeCursor(LogPlace place);
    // Closes an open cell editor, so that what it holds is in the log.
    void finishEditing();
    // The rows that "Delete QSO" takes, as spans (first, last) from the top: those holding the
    // selected cells, or the current row when no cell is selected.
    std::vector<std::pair<int, int>> rowsToDelete() const;
    // Shows the tab's cell (column, row) with the keys on it.
    void showCell(int column, int row);
    // The caption a grid column shows ("Call Worked", "RST").
    QString columnCaption(int column) const;
    // Edit > QSO Dates: the "Date" column also while no QSO has a date of its own.
    void setDateColumnRequested(bool requested);
    // Keys that an open cell editor leaves to the window's menu.
    void leaveKeysToWindow(QList<QKeySequence> keys);

  signals:
    // The grid's selection changed (what "Delete QSO" takes with it).
    void gridSelectionChanged();
    // The operator asked for the grid's context menu at `globalPosition`.
    void gridMenuRequested(const QPoint& globalPosition);

  private:
    LogSession& session_;
    Host& host_;

    QHeaderView* gridHeader_;
    StringGrid* qsoGrid_;
    QFrame* switchPanel_;
    QToolButton* band80Button_;
    QToolButton* band40Button_;
    QCheckBox* autoUpdateBox_;
    QCheckBox* fastLoggingBox_;
    QCheckBox* loggingWindowBox_;
    QLabel* defaultRstLabel_;
    Edit* defaultRstEdit_;
    QLabel* modeLabel_;
    QGroupBox* loggingPanel_;
    Edit* callEdit_;
    Edit* exchangeEdit_;
    // The mode switch: reads "Manual Time" or "Real Time", checked in real time.
    QToolButton* timeModeSwitch_;
    Edit* timeEdit_;
    QTimer* clockTimer_;

    std::string clockTime_;
    // The picker's date as the clock last put it into the log; empty until real time begins.
    std::string clockDate_;
    bool dateColumnRequested_ = false;

    void buildGrid();
    void buildSwitches();
    void buildLoggingPanel();
    void layOut();
    void nameForScreenReaders();
    void connectHandlers();

    // The QSO grid: forcing capitals and the Enter walk of auto-fill.
    void gridKeyPress(char& key);
    void gridKeyDown(int& key);
    void defaultRstKeyPress(char& key);
    // The "Date" column: shown while a QSO has a date of its own or it is requested.
    void updateDateColumn();
    // Puts the column captions over the columns the grid shows.
    void alignCaptions();
    // F6: from the QSO grid to the panel beside it, and from anywhere else on the tab back.
    void switchGridAndPanel();

    // The logging window.
    void loggingWindowBoxClicked();
    void callEditKeyPress(char& key);
    void exchangeEditKeyPress(char& key);
    void timeEditKeyPress(char& key);
    void appendQso(const std::string& call, const std::string& number, const std::string& message);
    // Empties the logging window's two edits and gives the focus to the call edit.
    void clearLoggingEdits();

    // The clock.
    // Puts the clock's date into the log's date field as an undo step of its own, and tells
    // in the status bar when that changed the date.
    void dateLogFromClock(const std::string& date);
    void timeModeSwitchClicked();
    // The Tab key reaches the logging window's time edit while times are typed by hand.
    void updateTimeEditReach();

    // The mode label and the dupe marks follow every change of the log.
    void followLog();
    // Dupe marks in the grid, the status bar and the logging window's call edit.
    void connectDupes();
    void tellDupeOfRow(int row);
    void markTypedDupe();
    // Clears or updates what the status bar tells of a dupe once a change of the rows makes it
    // no longer hold.
    void recheckToldDupe(const LogChange& change);
    // The row whose dupe the status bar tells; -1 for none or for the call being typed.
    int dupeToldRow_ = -1;
    std::unique_ptr<LogObserver> logWatch_;
};

}  // namespace lumivex
