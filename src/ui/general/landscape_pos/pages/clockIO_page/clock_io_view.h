#pragma once

// The time clock's greeting after a clock-in or clock-out: a welcome or goodbye with the name,
// the time of day (or "see you"), the clock-in and clock-out times, and after a clock-out the
// shift concerned.

#include <functional>
#include <optional>

#include <QString>
#include <QWidget>

class QLabel;
class Button;
struct AppTheme;

class ClockIOView : public QWidget {
    Q_OBJECT
public:
    ClockIOView(QString fullName, QString direction, QString activeShift, std::optional<QString> clockIO,
                std::function<void()> onOk, QWidget* parent);

    // The line under the greeting for the hour of the day (a clock-in only).
    static QString salutationKey(const QString& direction, int hour);

    void retranslate();
    void applyTheme(const AppTheme& theme);

private:
    QString m_fullName;
    QString m_direction;
    QString m_activeShift;
    std::optional<QString> m_clockIO;
    QLabel* m_icon;
    QLabel* m_greeting;
    QLabel* m_salutation;
    QLabel* m_timesLabel;
    QLabel* m_times;
    QLabel* m_shiftLabel = nullptr;
    QLabel* m_shift = nullptr;
    Button* m_ok;
};
