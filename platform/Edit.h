// A one-line edit with the hooks the windows rely on: a key-press handler that sees every
// typed character first and may replace it or drop it (character 0), an exit handler raised
// when the focus moves to another control, and an option that forces capitals.
#pragma once

#include <QLineEdit>
#include <functional>
#include <string>
#include <string_view>

namespace lumivex {

class Edit : public QLineEdit {
    Q_OBJECT
  public:
    explicit Edit(QWidget* parent = nullptr);

    std::string text() const;
    void setText(std::string_view text);

    // Small letters typed or pasted become capitals.
    void setUpperCase(bool on);
    // Ctrl+Z, and Ctrl+Y or Ctrl+Shift+Z, go to the window's shortcuts while the edit has
    // nothing of its own to undo or redo.
    void setWindowUndo(bool on) { windowUndo_ = on; }

    std::function<void(char& key)> onKeyPress;
    std::function<void()> onExit;

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void forceCapitals(const QString& edited);

    bool upperCase_ = false;
    bool windowUndo_ = false;
};

}  // namespace lumivex
