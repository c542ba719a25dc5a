#pragma once

// An observable on/off flag that a screen owns and hands to the parts that show or change it
// (a panel that slides in while it is on, the buttons that turn it on or off).

#include <QObject>

class SharedFlag : public QObject {
    Q_OBJECT
public:
    explicit SharedFlag(bool on = false, QObject* parent = nullptr) : QObject(parent), m_on(on) {}
    bool isOn() const { return m_on; }
    void set(bool on)
    {
        if (on == m_on) return;
        m_on = on;
        emit changed(on);
    }
    void toggle() { set(!m_on); }

signals:
    void changed(bool on);

private:
    bool m_on;
};
