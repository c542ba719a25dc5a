#include "ui/shared_widgets/windows_hide_keyboard_button.h"


WindowsHideKeyboardInvisibleButton::WindowsHideKeyboardInvisibleButton(QWidget* parent) : QPushButton(parent)
{
    setObjectName(QStringLiteral("WindowsHideKeyboardInvisibleButton"));
    setFlat(true);
    setFixedSize(1, 1);
    setStyleSheet(QStringLiteral("background:transparent;border:none;"));
    setFocusPolicy(Qt::StrongFocus);
}

void WindowsHideKeyboardInvisibleButton::showEvent(QShowEvent* event)
{
    QPushButton::showEvent(event);
    if (m_tookFocus) return;
    m_tookFocus = true;
    setFocus(Qt::OtherFocusReason);
}
