// The About box: modeless, hidden at start, hidden again (not destroyed) when closed.
#pragma once

#include <QDialog>

class QLabel;

namespace lumivex {

class TForm2 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm2(QWidget* parent = nullptr);

    QLabel* StaticText1;
    QLabel* StaticText2;
};

}  // namespace lumivex
