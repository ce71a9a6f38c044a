// The main window: four tabs of station data, QSO entry, the Cabrillo log and the score.
//
// The open log lives in the session; the controls show it and the station fields are bound to
// it. Each control keeps the name of the original design as its Qt object name ("SG1" for the
// QSO grid), so that findChild finds it by that name. The handlers are defined beside the
// subsystem they belong to (app/, entry/, cabrillo/, check/, scoring/) and call that
// subsystem's Qt-free core through the session.
#pragma once

#include <QDateTime>
#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/LogSession.h"

class QAction;
class QDateEdit;
class QGroupBox;
class QHeaderView;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class QToolButton;
class QCheckBox;
class QFrame;
class QMessageBox;

namespace lumivex {

class ComboBox;
class DateMaskEdit;
class Edit;
class LineListBox;
class Memo;
class PanelStatusBar;
class StringGrid;
class CheckMenuItem;
class AboutBox;
class Autosaver;
class CheckLogDialog;
class StationBinding;
class CabrilloTab;
class StationTab;
class ScoreTab;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // ---- Controls, under the names every handler uses ----
    QTabWidget* tabs;
    QWidget* stationPage;
    QWidget* logPage;
    PanelStatusBar* panelStatusBar;
    QTimer* clockTimer;

    // Log input
    QHeaderView* gridHeader;
    StringGrid* qsoGrid;
    QFrame* switchPanel;
    QToolButton* band80Button;
    QToolButton* band40Button;
    QCheckBox* autoUpdateBox;
    QCheckBox* fastLoggingBox;
    QCheckBox* loggingWindowBox;
    Edit* defaultRstEdit;
    QLabel* modeLabel;
    QGroupBox* loggingPanel;
    Edit* callEdit;
    Edit* exchangeEdit;
    // The mode switch: reads "Manual Time" or "Real Time", checked in real time.
    QToolButton* timeModeSwitch;
    Edit* timeEdit;

    // Menu
    QMenu* fileMenu;
    QAction* newAction;
    QAction* openAction;
    QAction* saveAsAction;
    QAction* exportAdifAction;
    QAction* exitAction;
    // Edit: undo and redo of the QSO rows, and inserting and deleting rows.
    QMenu* editMenu;
    QAction* undoAction;
    QAction* redoAction;
    QAction* insertQsoAction;
    QAction* deleteQsoAction;
    // Shows the "Date" column of the QSOs' own dates even while no QSO has one.
    QAction* qsoDatesAction = nullptr;
    QMenu* setupMenu;
    CheckMenuItem* realtimeItem;
    CheckMenuItem* autosaveItem;
    CheckMenuItem* utcItem;
    QMenu* checkMenu;
    QAction* checkLogAction;
    QMenu* helpMenu;
    QAction* aboutAction;

    AboutBox* aboutBox = nullptr;
    // The list of problems that "Check Log..." shows; made at its first use.
    CheckLogDialog* checkLogDialog = nullptr;
    // Tells a dupe as the operator leaves a call.
    QLabel* dupeStatus = nullptr;

    // The background writer of the backup while "Autosave" is checked, and the place at the
    // right of the status bar where a failed write shows.
    Autosaver* backupAutosaver = nullptr;
    QLabel* autosaveStatus = nullptr;

    // ---- The open log ----
    // Its document (which qsoGrid shows and edits, keeping no cell of its own), undo history,
    // dupes, multiplier table and backup. The station fields are bound to its station data
    // both ways.
    LogSession session;
    std::string saveFileName;
    std::string clockTime;
    // The picker's date as the clock last put it into the log; empty until real time begins.
    std::string clockDate_;
    // The clock the real-time mode reads; tests put a fixed time here.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    // clock() in UTC when "UTC" is checked, else in local time.
    QDateTime clockNow() const;
    // The file dialogs; tests answer them without a modal window. Empty text = cancelled.
    // The names are file names as the file system spells them (its own encoding), not log text.
    std::function<std::string()> askOpenFileName;
    std::function<std::string(const std::string& proposed)> askSaveFileName;
    // The question before "Save As..." replaces an existing file; true = replace it.
    std::function<bool(const std::string& fileName)> askReplaceFile;
    // The question when "Save As..." finds errors in the log; true = "Save anyway", false =
    // "Show problems" (Check Log... then lists them and nothing is saved).
    std::function<bool(const std::string& question)> askSaveWithErrors;
    // Asked when the operator closes the window and the backup cannot be written (a read-only
    // folder, a full disk, a folder named like it): the box that says why offers these three
    // ways on. Tests answer it, and the question that "Close without saving" asks next (true
    // closes), without a modal window.
    enum class BackupFailedChoice { SaveAs, CloseWithoutSaving, Stay };
    std::function<BackupFailedChoice(const std::string& message)> askWhenBackupFails;
    std::function<bool(const std::string& question)> askCloseWithoutSaving;
    // The non-modal notice of a backup that the start could not read whole; null when the
    // backup was fine.
    QMessageBox* backupNotice = nullptr;

    // ---- Program start and main window ----
    void startUp();
    void exitChosen();
    void aboutChosen();
    void autosaveChosen();
    void tabChanged();

    // ---- Contest and station settings ----
    // After a contest was picked: its default report, and the file name proposed.
    void contestPicked();
    void defaultRstKeyPress(char& key);

    // ---- QSO grid, auto-fill, logging window, clock ----
    void newChosen();
    void gridKeyPress(char& key);
    void gridKeyDown(int& key);
    void loggingWindowBoxClicked();
    void callEditKeyPress(char& key);
    void exchangeEditKeyPress(char& key);
    void timeEditKeyPress(char& key);
    void appendQso(const std::string& call, const std::string& number, const std::string& message);
    void clockTick();
    void realtimeChosen();
    // Puts the clock's date into the log's date field as an undo step of its own, and tells
    // in the status bar when that changed the date.
    void dateLogFromClock(const std::string& date);
    void timeModeSwitchClicked();
    void utcChosen();

    // ---- Edit menu: undo, redo, rows ----
    void undoChosen();
    void redoChosen();
    void insertQsoChosen();
    void deleteQsoChosen();
    void gridContextMenu(const QPoint& position);

    // ---- Cabrillo log and files ----
    // File > Open of `fileName` (in the file system's encoding): empties the rows first, as
    // "New" does, so that no QSO of the log before stays behind; undone as one step. A file
    // that cannot be read changes nothing.
    void openLog(const std::string& fileName);
    void openChosen();
    void saveAsChosen();
    void saveLog(const std::string& fileName);
    // File > Export ADIF...: the log as ADIF under a name the save dialog proposes from the
    // callsign, created at clock().
    void exportAdifChosen();
    // Rebuilds the log and writes the backup; false when the backup could not be written,
    // and the window must then stay open.
    bool writeBackupOnClose();
    // A close request from outside the window (a signal): when the backup cannot be written,
    // the error is shown and the window stays open, without asking.
    void closeFromOutside();

    // ---- Log check ----
    void checkLogChosen();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    StationTab* stationTab_;
    CabrilloTab* cabrilloTab_;
    ScoreTab* scoreTab_;

    // saveFileName from the callsign and the mode as the window shows them now.
    void proposeSaveFileName();
    // Empties the logging window's two edits and gives the focus to the call edit.
    void clearLoggingEdits();
    // Asks before "Save As..." replaces `fileName`; true when the operator agrees.
    bool confirmReplace(const std::string& fileName);
    // The file "Save As..." writes, in the file system's encoding; empty when the operator
    // cancelled, or declined to replace the file chosen.
    std::string chooseSaveFileName();
    // Runs the log check before "Save As..."; true when it finds no error or the operator saves
    // anyway.
    bool confirmSaveDespiteErrors();
    // Shows what a load gives beyond the log: the file's lines, the default report of its
    // contest and its own region code; proposes the file name.
    void showLoaded(const LogLines& lines, const LoadedLog& log);
    // The start's step with the backup: loads what can be read and tells what could not.
    void restoreBackup();
    void showBackupNotice(const std::string& notice);
    // Rebuilds the log and writes the backup; throws what stopped the write.
    void writeBackup();
    // The operator's close: writes the backup, and when that fails offers the ways on; true
    // when the window may close.
    bool closeByOperator();

    bool closingFromOutside_ = false;

    void buildMenu();
    void buildEditMenu();
    void connectEdit();
    // The Edit captions as the history and the grid's selection stand now.
    void updateEditCaptions();
    // The grid's cursor as a place in the log, and back.
    LogPlace cursorPlace() const;
    void placeCursor(LogPlace place);
    // The "#" column as the next Cabrillo build numbers it.
    void renumberRows();
    // Tells, after "New", how to get the log back.
    void showLogEmptied();
    // Shows where an undo or redo left the log.
    void showUndone(LogPlace place);
    void buildLogInputTab();
    void connectHandlers();
    // The "Date" column: shown while a QSO has a date of its own or "QSO Dates" is checked.
    void connectQsoDates();
    void updateDateColumn();
    // The keys that reach across the window: the tabs and F6.
    void connectWindowKeys();
    // Shows tab `tab` (counted round) and gives its first control the keys unless they are
    // on it already.
    void showTab(int tab);
    // F6: from the QSO grid to the panel beside it, and from anywhere else on the tab back.
    void switchGridAndPanel();
    // The Tab key reaches the logging window's time edit while times are typed by hand.
    void updateTimeEditReach();
    // Reports every change of what the backup is written from to backupAutosaver.
    void connectAutosave();
    // Binds the mode label to the document's station data and follows the station tab.
    void connectStation();
    StationBinding* stationBinding_ = nullptr;

    std::unique_ptr<LogObserver> autosaveTrigger_;

    // Dupe marks in the grid, the status bar and the logging window's call edit.
    void connectDupes();
    void tellDupeOfRow(int row);
    void markTypedDupe();
    // Clears or updates what the status bar tells of a dupe once a change of the rows makes it
    // no longer hold.
    void recheckToldDupe(const LogChange& change);
    // The row whose dupe the status bar tells; -1 for none or for the call being typed.
    int dupeToldRow_ = -1;
    // Shows the cell or the station field of a problem that "Check Log..." found.
    void goToProblem(const Problem& problem);
    std::unique_ptr<LogObserver> dupeMarks_;
    std::vector<Problem> checkedProblems_;
};

}  // namespace lumivex
