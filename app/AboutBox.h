// The About box: modeless, hidden at start, hidden again (not destroyed) when closed.
#pragma once

#include <QDialog>

class QLabel;

namespace lumivex {

class AboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit AboutBox(QWidget* parent = nullptr);

    QLabel* noteLabel;
    QLabel* versionLabel;
};

}  // namespace lumivex
