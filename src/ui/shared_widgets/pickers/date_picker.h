#pragma once

// A date field that opens a month calendar under itself and can step a day back or forth,
// kept between a first and a last moment (the last is "now" unless given). The calendar is a
// drop-down of the window's overlays (AnchoredDropdown): a tap outside closes it unchanged.

#include <functional>
#include <optional>

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QPointer>
#include <QWidget>

#include "ui/kit/palette.h"

class QCalendarWidget;
class QLabel;
class DatePickerCalendar;

struct PopOverDatePickerOptions {
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QColor backgroundColor = kit::transparent;
    QColor foregroundColor = kit::black;
    QString placeholder = QStringLiteral("Select Date");
    QColor placeholderColor = kit::coolGrey;
    double fontSize = 16;
    QFont::Weight fontWeight = QFont::DemiBold;
    int height = 36;
    int width = 300;
    std::optional<QDateTime> minDate;  // 1 January 2000, 00:00 local time
    std::optional<QDateTime> maxDate;  // the current moment, taken when needed
    bool showArrowNavigation = false;
    bool framed = true;  // false inside a box that draws the field's frame itself
    bool showClearButton = false;
    QString clearButtonText = QStringLiteral("Clear");
    QString displayFormat = QStringLiteral("M/d/yyyy");  // the chosen day as the field shows it
    std::optional<QDate> openOn;  // the month the calendar shows while no day is chosen (today's)
};

class PopOverDatePicker : public QWidget {
    Q_OBJECT
public:
    using Options = PopOverDatePickerOptions;

    PopOverDatePicker(std::optional<QDateTime> initial, std::function<void(std::optional<QDateTime>)> onChanged,
                      Options options = {}, QWidget* parent = nullptr);
    ~PopOverDatePicker() override;

    std::optional<QDateTime> selected() const { return m_selected; }
    QString shownText() const;
    bool isCalendarOpen() const;

    void addDaysClick(int days);
    void openCalendar();
    void pick(const QDate& day);
    void clear();

    // The open calendar's month; none while it is closed.
    QCalendarWidget* calendar() const;

private:
    QDateTime minDate() const;
    QDateTime maxDate() const;
    // Takes a day from the calendar (an invalid one clears the field).
    void take(const QDate& day);
    void redraw();

    Options m_options;
    std::function<void(std::optional<QDateTime>)> m_onChanged;
    std::optional<QDateTime> m_selected;
    QWidget* m_field;
    QLabel* m_text;
    QPointer<DatePickerCalendar> m_open;
};
