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
#include "entry/LogEntryTab.h"

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QMessageBox;

namespace lumivex {

class PanelStatusBar;
class StatusProgress;
class CheckMenuItem;
class AboutBox;
class Autosaver;
class CheckLogDialog;
class CabrilloTab;
class StationTab;
class ScoreTab;

class MainWindow : public QMainWindow, private LogEntryTab::Host {
    Q_OBJECT
  public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // ---- The open log ----
    // Its document (which the QSO grid shows and edits, keeping no cell of its own), undo history,
    // dupes, multiplier table and backup. The station fields are bound to its station data
    // both ways.
    LogSession session;
    // The clock the real-time mode reads; tests put a fixed time here.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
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

    // ---- What the program start and the system ask of the window ----
    // File > Open of `fileName` (in the file system's encoding): empties the rows first, as
    // "New" does, so that no QSO of the log before stays behind; undone as one step. A file
    // that cannot be read changes nothing.
    void openLog(const std::string& fileName);
    // Rebuilds the log and writes the backup; false when the backup could not be written,
    // and the window must then stay open.
    bool writeBackupOnClose();
    // A close request from outside the window (a signal): when the backup cannot be written,
    // the error is shown and the window stays open, without asking.
    void closeFromOutside();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // ---- Controls, under the names every handler uses; tests reach them by their object
    // names ----
    QTabWidget* tabs;
    PanelStatusBar* panelStatusBar;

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
    // Shows in the status bar while a large log is loaded or written.
    StatusProgress* progressBar = nullptr;

    // The background writer of the backup while "Autosave" is checked, and the place at the
    // right of the status bar where a failed write shows.
    Autosaver* backupAutosaver = nullptr;
    QLabel* autosaveStatus = nullptr;

    // ---- The open log ----
    // The name "Save As..." proposes, made of the callsign and the mode.
    std::string saveFileName;
    // clock() in UTC when "UTC" is checked, else in local time.
    QDateTime clockNow() const override;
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

    // ---- The log and the clock ----
    void newChosen();
    void realtimeChosen();
    void utcChosen();

    // ---- Edit menu: undo, redo, rows ----
    void undoChosen();
    void redoChosen();
    void insertQsoChosen();
    void deleteQsoChosen();
    // The grid's context menu at `globalPosition`.
    void gridContextMenu(const QPoint& globalPosition);

    // ---- Cabrillo log and files ----
    void openChosen();
    void saveAsChosen();
    void saveLog(const std::string& fileName);
    // File > Export ADIF...: the log as ADIF under a name the save dialog proposes from the
    // callsign, created at clock().
    void exportAdifChosen();
    // ---- Log check ----
    void checkLogChosen();

    StationTab* stationTab_;
    LogEntryTab* entryTab_;
    CabrilloTab* cabrilloTab_;
    ScoreTab* scoreTab_;

    // saveFileName from the callsign and the mode as the window shows them now.
    void proposeSaveFileName();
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
    // Shows the window before the start's load of a backup that large, so that the progress
    // of the load can be seen.
    void showBeforeLargeBackup();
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
    // The "#" column as the next Cabrillo build numbers it.
    void renumberRows();
    // Tells, after "New", how to get the log back.
    void showLogEmptied();
    // Shows where an undo or redo left the log.
    void showUndone(LogPlace place);
    void connectHandlers();
    // The keys that reach across the window: the tabs.
    void connectWindowKeys();
    // Shows tab `tab` (counted round) and gives its first control the keys unless they are
    // on it already.
    void showTab(int tab);
    // Reports every change of what the backup is written from to backupAutosaver.
    void connectAutosave();
    // Follows the station tab's contest and callsign.
    void connectStation();

    std::unique_ptr<LogObserver> autosaveTrigger_;

    // Shows the cell or the station field of a problem that "Check Log..." found.
    void goToProblem(const Problem& problem);
    std::vector<Problem> checkedProblems_;

    // What the log-entry tab asks of the window.
    bool realtime() const override;
    void setRealtime(bool on) override;
    QDate pickedDate() const override;
    std::string ownRegionText() const override;
    void setLogDate(const std::string& date) override;
    void showPanelText(int panel, std::string_view text) override;
    void showNotice(std::string_view text) override;
    void showDupe(const QString& text) override;
};

}  // namespace lumivex
