#pragma once

#include <QAbstractButton>

// A button of a one-of-many row (a number of the party-size picker, a mode segment): it draws
// itself filled while it is the chosen one.
class ChoosableButton : public QAbstractButton {
    Q_OBJECT
public:
    using QAbstractButton::QAbstractButton;
    void setChosen(bool chosen)
    {
        m_chosen = chosen;
        update();
    }
    bool chosen() const { return m_chosen; }

private:
    bool m_chosen = false;
};
