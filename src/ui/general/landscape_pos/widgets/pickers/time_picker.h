#pragma once

// A time field of three parts: hour 1-12, minute 00-59 and AM/PM. It reports a time of day once
// both an hour and a minute are chosen.

#include <functional>
#include <optional>

#include <QDateTime>
#include <QTime>
#include <QWidget>

class QComboBox;
class SimpleButton;

class ThreeSectionTimePicker : public QWidget {
    Q_OBJECT
public:
    ThreeSectionTimePicker(std::function<void(QTime)> onChanged, int height = 34, int minuteInterval = 1,
                           std::optional<QDateTime> initial = std::nullopt, QWidget* parent = nullptr);

    std::optional<int> hour() const { return m_hour; }  // 1-12
    std::optional<int> minute() const { return m_minute; }
    bool isAm() const { return m_am; }

    void chooseHour(int hour);
    void chooseMinute(int minute);
    void togglePeriod();

protected:
    void changeEvent(QEvent* event) override;

private:
    void redraw();
    void _fireTimeChangedEvent();

    std::function<void(QTime)> m_onChanged;
    std::optional<int> m_hour;
    std::optional<int> m_minute;
    bool m_am = true;
    int m_interval;
    QComboBox* m_hours;
    QComboBox* m_minutes;
    QWidget* m_periodBox;
    SimpleButton* m_period = nullptr;
    int m_height;
};
