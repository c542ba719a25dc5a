#pragma once

#include <QObject>

// Whether the on-screen keyboard covers part of the window. Belongs to its screen.
class KeyboardVisibility : public QObject {
    Q_OBJECT
public:
    explicit KeyboardVisibility(QObject* screen);

    bool value() const { return m_visible; }

public slots:
    // The window metrics changed: the keyboard shows while it covers a bottom inset above 0.
    void didChangeMetrics(qreal bottomInset);

signals:
    void changed(bool visible);  // only on a real change

private:
    bool m_visible = false;
};

// The calling screen's keyboard flag: false at first; follows the input method's keyboard area
// until the screen is gone.
KeyboardVisibility* useKeyboardVisible(QObject* screen);
