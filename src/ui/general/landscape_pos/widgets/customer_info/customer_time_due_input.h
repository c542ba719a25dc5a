#pragma once

// The due-time line of the customer information form: the due date (today to 30 days on), the
// time of day and the preparation minutes. It only fills its holders; the form sends them.

#include <optional>

#include <QDate>
#include <QTime>
#include <QWidget>

#include <qcorotask.h>

#include "utils/date_time.h"

class ProviderContainer;
class QLabel;
class QLineEdit;
class QHBoxLayout;
class PopOverDatePicker;
class ThreeSectionTimePicker;

class CustomerTimeDueInput : public QWidget {
    Q_OBJECT
public:
    // `dueTime`: the due time the form starts with (the edited order's).
    CustomerTimeDueInput(ProviderContainer& container, bool newOrder, std::optional<DateTime> dueTime,
                         QWidget* parent = nullptr);

    // Set once the user picked a time or a date (or the edited order had one).
    const std::optional<DateTime>& dueTime() const { return m_dueTime; }
    const std::optional<int>& prepMinutes() const { return m_prepMinutes; }
    bool isReady() const { return m_ready; }

    void onTimeChanged(QTime time);
    void onDatePicked(const QDate& day);
    void onPrepMinutesChanged(const QString& text);

    QDate selectedDate() const { return m_selectedDate; }
    std::optional<QTime> selectedTime() const { return m_selectedTime; }
    QLineEdit* prepField() const { return m_prep; }
    PopOverDatePicker* datePicker() const { return m_date; }
    ThreeSectionTimePicker* timePicker() const { return m_time; }

signals:
    void ready();

protected:
    void changeEvent(QEvent* event) override;

private:
    QCoro::Task<> init();
    void build();
    void retranslate();

    ProviderContainer& m_container;
    bool m_newOrder;
    std::optional<DateTime> m_dueTime;
    std::optional<int> m_prepMinutes;
    QDate m_selectedDate;
    std::optional<QTime> m_selectedTime;
    bool m_ready = false;
    QHBoxLayout* m_row;
    QLabel* m_label = nullptr;
    PopOverDatePicker* m_date = nullptr;
    ThreeSectionTimePicker* m_time = nullptr;
    QLineEdit* m_prep = nullptr;
    QLabel* m_mins = nullptr;
};
