#pragma once

#include <QPushButton>

// An invisible button that takes the input focus when its page is first shown, so that no text
// field has the focus and the system's touch keyboard does not open by itself.
class WindowsHideKeyboardInvisibleButton : public QPushButton {
    Q_OBJECT
public:
    explicit WindowsHideKeyboardInvisibleButton(QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_tookFocus = false;
};
