#pragma once

// A date field that opens a month calendar under itself and can step a day back or forth,
// kept between a first and a last moment (the last is "now" unless given).

#include <functional>
#include <optional>

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QWidget>

class QCalendarWidget;
class QLabel;
class CustomDropdownOverlay;
class DropdownController;

struct PopOverDatePickerOptions {
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QColor backgroundColor = Qt::transparent;
    QColor foregroundColor = Qt::black;
    QString placeholder = QStringLiteral("Select Date");
    QColor placeholderColor = Qt::gray;
    double fontSize = 16;
    QFont::Weight fontWeight = QFont::DemiBold;
    int height = 36;
    int width = 300;
    std::optional<QDateTime> minDate;  // 1 January 2000, 00:00 local time
    std::optional<QDateTime> maxDate;  // the current moment, taken when needed
    bool showArrowNavigation = false;
    bool showClearButton = false;
    QString clearButtonText = QStringLiteral("Clear");
};

class PopOverDatePicker : public QWidget {
    Q_OBJECT
public:
    using Options = PopOverDatePickerOptions;

    PopOverDatePicker(std::optional<QDateTime> initial, std::function<void(std::optional<QDateTime>)> onChanged,
                      Options options = {}, QWidget* parent = nullptr);

    std::optional<QDateTime> selected() const { return m_selected; }
    QString shownText() const;
    bool isCalendarOpen() const;

    void addDaysClick(int days);
    void openCalendar();
    void pick(const QDate& day);
    void clear();

    QCalendarWidget* calendar() const { return m_calendar; }

private:
    QDateTime minDate() const;
    QDateTime maxDate() const;
    void redraw();

    Options m_options;
    std::function<void(std::optional<QDateTime>)> m_onChanged;
    std::optional<QDateTime> m_selected;
    QLabel* m_text;
    DropdownController* m_dropdown;
    QWidget* m_popover;
    QCalendarWidget* m_calendar;
};
