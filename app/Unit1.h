// The main window: four tabs of station data, QSO entry, the Cabrillo log and the score.
//
// All state lives in the controls and in a few members below. Every behaviour is a handler
// named after its control and event; the handlers are defined beside the subsystem they
// belong to (app/, entry/, cabrillo/, scoring/) and call that subsystem's Qt-free core.
#pragma once

#include <QDateTime>
#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "scoring/core/MultiplierTable.h"
#include "scoring/core/ScoreReport.h"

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

namespace lumivex {

class ComboBox;
class DateMaskEdit;
class Edit;
class LineListBox;
class Memo;
class PanelStatusBar;
class StringGrid;
class CheckMenuItem;
struct StationData;
class TForm2;
class Autosaver;

class TForm1 : public QMainWindow {
    Q_OBJECT
  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // ---- Controls, under the names every handler uses ----
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QWidget* TabSheet3;
    QWidget* TabSheet4;
    PanelStatusBar* StatusBar1;
    QTimer* Timer1;

    // Data input
    Edit* CallsignEdit;
    Edit* OperatorsEdit;
    Edit* NameEdit;
    Edit* AddressEdit1;
    Edit* AddressEdit2;
    Edit* AddressEdit3;
    Edit* EmailEdit;
    Memo* SoapboxMemo;
    ComboBox* ContestComboBox;
    ComboBox* CategoryComboBox;
    ComboBox* MSGBox1;
    DateMaskEdit* DateEdit;

    // Log input
    QHeaderView* HeaderControl1;
    StringGrid* SG1;
    QFrame* Panel1;
    QToolButton* BandSP1;
    QToolButton* BandSB2;
    QCheckBox* AUCB;
    QCheckBox* FLCB;
    QCheckBox* CBLogon;
    Edit* RSTEdit;
    QLabel* ModeLabel;
    QGroupBox* GroupBox1;
    Edit* CallEdit;
    Edit* MsgEdit;
    QLabel* Label13;
    Edit* TimeEdit;

    // Cabrillo log and Score
    LineListBox* CabrilloListBox;
    Memo* ResultMemo;
    QDateEdit* DateTimePicker;

    // Menu
    QMenu* File1;
    QAction* mnNew;
    QAction* Open1;
    QAction* Save1;
    QAction* Exit1;
    QMenu* Setup1;
    CheckMenuItem* Realtime1;
    CheckMenuItem* Autosave1;
    QMenu* Check1;
    QMenu* Help1;
    QAction* About1;

    TForm2* Form2 = nullptr;

    // The background writer of the backup while "Autosave" is checked, and the place at the
    // right of the status bar where a failed write shows.
    Autosaver* BackupAutosaver = nullptr;
    QLabel* AutosaveStatus = nullptr;

    // ---- Unit-level state ----
    std::string SaveFileName;
    std::string ClockTime;
    MultiplierTable Multipliers;
    WorkedTables Worked;
    // The clock the real-time mode reads; tests put a fixed time here.
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };
    // The file dialogs; tests answer them without a modal window. Empty text = cancelled.
    std::function<std::string()> AskOpenFileName;
    std::function<std::string(const std::string& proposed)> AskSaveFileName;

    // ---- Program start and main window ----
    void FormCreate();
    void Exit1Click();
    void About1Click();
    void Autosave1Click();
    void PageControl1Change();

    // ---- Contest and station settings ----
    void ContestComboBoxChange();
    void CallsignEditExit();
    void RSTEditKeyPress(char& key);

    // ---- QSO grid, auto-fill, logging window, clock ----
    void mnNewClick();
    void SG1KeyPress(char& key);
    void SG1KeyDown(int& key);
    void CBLogonClick();
    void CallEditKeyPress(char& key);
    void MsgEditKeyPress(char& key);
    void AppendQso(const std::string& call, const std::string& number, const std::string& message);
    void Timer1Timer();
    void Realtime1Click();
    void Label13Click();

    // ---- Cabrillo log and files ----
    void BuildCabrilloLog();
    void LoadLog(const std::string& fileName);
    void Open1Click();
    void Save1Click();
    void SaveLog(const std::string& fileName);
    // Every write of the backup goes through here, the close's and the background one's. It
    // touches no widget, so the worker thread may call it. Throws FileError.
    static void WriteBackupLines(const std::vector<std::string>& lines);
    // Rebuilds the log and writes the backup; false when the backup could not be written,
    // and the window must then stay open.
    bool FormCloseQuery();

    // ---- Scoring ----
    void LoadMultiplierTable();
    void ComputeScore();

    // The station fields as the Cabrillo writer reads them.
    StationData ReadStationData() const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // SaveFileName from the callsign and the mode as the window shows them now.
    void proposeSaveFileName();

    void buildMenu();
    void buildDataInputTab();
    void buildLogInputTab();
    void buildCabrilloTab();
    void buildScoreTab();
    void connectHandlers();
    // Reports every change of what the backup is written from to BackupAutosaver.
    void connectAutosave();
    void gridChanged();
    void modeMayHaveChanged();

    std::uint64_t seenGridRevision_ = 0;
    QString seenMode_;
};

}  // namespace lumivex
