#pragma once

// The two headers of the customer's screens: the main header (logo and clock) and the step
// header (a title over a grey rule).

#include <memory>

#include <QDateTime>
#include <QWidget>

#include "services/theme/theme_utils.h"

class EventTimer;
class QHBoxLayout;
class QLabel;

// The clock: the local date and time ("12/17 Thu 4:05 PM"), redrawn every second.
class SecondaryScreenHeaderTitle : public QWidget {
    Q_OBJECT
public:
    explicit SecondaryScreenHeaderTitle(const AppTheme& theme, QWidget* parent = nullptr);
    ~SecondaryScreenHeaderTitle() override;

    static QString textAt(const QDateTime& time);
    QString text() const;

private:
    void tick();

    QLabel* m_label;
    std::shared_ptr<EventTimer> m_timer;
};

// A bar 64 high in the primary colour: the logo in a 200-wide slot on the left and, centred, a
// white pill 360 wide holding the clock.
class SecondaryScreenHeader : public QWidget {
    Q_OBJECT
public:
    explicit SecondaryScreenHeader(const AppTheme& theme, QWidget* parent = nullptr);
    SecondaryScreenHeaderTitle* clock() const { return m_clock; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    AppTheme m_theme;
    QHBoxLayout* m_row;
    QWidget* m_pill;
    SecondaryScreenHeaderTitle* m_clock;
};

// A white bar 64 high: the title centred, bold, in the primary colour, over a grey rule 2 high.
class SecondaryScreenSecondaryHeader : public QWidget {
    Q_OBJECT
public:
    SecondaryScreenSecondaryHeader(const AppTheme& theme, const QString& title, QWidget* parent = nullptr);
    void setTitle(const QString& title);
    QString title() const;
    // A page that gets its theme after it built the header passes it on here.
    void setTheme(const AppTheme& theme);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_title;
};
