// The "Cabrillo log" tab: the lines of the log as "Save As..." writes them.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

namespace lumivex {

class LineListBox;
class LogSession;

class CabrilloTab : public QWidget {
    Q_OBJECT
  public:
    explicit CabrilloTab(LogSession& session, QWidget* parent = nullptr);

    // Builds the log from the session and shows it.
    void showLog();
    // Shows `lines` as they are: those of a file just loaded.
    void showLines(std::vector<std::string> lines);
    // The lines shown.
    const std::vector<std::string>& lines() const;

  private:
    LogSession& session_;
    LineListBox* list_;
};

}  // namespace lumivex
