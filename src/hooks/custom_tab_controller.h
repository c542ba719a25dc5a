#pragma once

#include <QObject>

// The selected tab of a tabbed page. Belongs to its screen and lives as long as the screen.
class TabController : public QObject {
    Q_OBJECT
public:
    TabController(int length, int initialIndex, int animationDurationMs, QObject* parent);

    int length() const { return m_length; }
    int index() const { return m_index; }
    int animationDurationMs() const { return m_animationMs; }
    // Out-of-range indexes are ignored.
    void animateTo(int index);

signals:
    void indexChanged(int index);

private:
    int m_length;
    int m_index;
    int m_animationMs;
};

// The terminal settings page's tab controller (7 tabs, first tab, no animation): created on the
// screen's first call, the same one on every later call, gone with the screen.
TabController* useCustomTabController(QObject* screen);
