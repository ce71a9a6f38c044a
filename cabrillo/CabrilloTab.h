// The "Cabrillo log" tab: the lines of the log as "Save As..." writes them.
//
// The log is built each time the tab is shown, so a file loaded while another tab is shown
// leaves its lines to the file, and leaving the tab lets its lines go: a log of a million QSOs
// is not kept twice behind a tab the operator does not read.
#pragma once

#include <QWidget>

#include "cabrillo/core/LogFile.h"
#include "platform/core/HeldLines.h"

namespace lumivex {

class LineListBox;
class LogSession;

class CabrilloTab : public QWidget {
    Q_OBJECT
  public:
    explicit CabrilloTab(LogSession& session, QWidget* parent = nullptr);

    // Builds the log from the session and shows it.
    void showLog();
    // The lines of a file just loaded: shown as they are while the tab is the one shown; else
    // the list is emptied to one empty line, as showing the tab builds the log.
    void showLoadedLines(const LogLines& lines);
    // Another tab is shown: the list is emptied to one empty line.
    void letLinesGo();
    // The lines shown.
    const HeldLines& lines() const;

  private:
    LogSession& session_;
    LineListBox* list_;
};

}  // namespace lumivex
