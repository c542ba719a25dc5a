/*
 * Takes the focus on the first show event and leaves it alone on later ones.
 */
#include "ui/shared_widgets/windows_hide_keyboard_button.h"

#include "ui/kit/style.h"

WindowsHideKeyboardInvisibleButton::WindowsHideKeyboardInvisibleButton(QWidget* parent) : QPushButton(parent)
{
    setObjectName(QStringLiteral("WindowsHideKeyboardInvisibleButton"));
    setFlat(true);
    // One pixel rather than hidden, since Qt gives the focus only to visible widgets.
    setFixedSize(1, 1);
    setKind(this, "transparent");
    setFocusPolicy(Qt::StrongFocus);
}

void WindowsHideKeyboardInvisibleButton::showEvent(QShowEvent* event)
{
    QPushButton::showEvent(event);
    if (m_tookFocus) return;
    m_tookFocus = true;
    setFocus(Qt::OtherFocusReason);
}
