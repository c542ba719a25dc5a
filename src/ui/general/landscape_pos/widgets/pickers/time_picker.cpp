/*
 * Keeps a chosen hour, minute and half of the day, shows them in two combo boxes and a period
 * button, and passes the combined time to a callback. A choice changes the state first, then
 * redraw() brings the widgets in line with it, then _fireTimeChangedEvent() reports. The initial
 * value is shown but not reported.
 */
#include "ui/general/landscape_pos/widgets/pickers/time_picker.h"

#include <QComboBox>
#include <QHBoxLayout>

#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "utils/translator.h"

// An interval below 1 becomes 1, since the loop that fills the minutes would never end with a step
// of 0. Without a valid initial time the hour and minute stay empty and the period is AM.
ThreeSectionTimePicker::ThreeSectionTimePicker(std::function<void(QTime)> onChanged, int height, int minuteInterval,
                                               std::optional<QDateTime> initial, QWidget* parent)
    : QWidget(parent), m_onChanged(std::move(onChanged)), m_interval(std::max(1, minuteInterval)), m_height(height)
{
    setObjectName(QStringLiteral("ThreeSectionTimePicker"));
    setKind(this, "outlinedBox");
    setFixedSize(250, height);
    if (initial && initial->isValid()) {
        const QTime t = initial->time();
        // Turns 0-23 into 1-12: 0 gives 11 % 12 + 1 = 12, and 13 gives 24 % 12 + 1 = 1.
        m_hour = (t.hour() + 11) % 12 + 1;
        m_minute = t.minute();
        m_am = t.hour() < 12;
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    m_hours = new QComboBox(this);
    m_hours->setObjectName(QStringLiteral("ThreeSectionTimePickerHour"));
    for (int h = 1; h <= 12; ++h) m_hours->addItem(QString::number(h), h);
    m_minutes = new QComboBox(this);
    m_minutes->setObjectName(QStringLiteral("ThreeSectionTimePickerMinute"));
    for (int m = 0; m < 60; m += m_interval)
        m_minutes->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')), m);
    setKind(m_hours, "timeSection");
    setKind(m_minutes, "timeMiddleSection");
    for (auto* box : {m_hours, m_minutes}) {
        setTextPixels(box, 16);
        box->setFixedHeight(height - 2);
        row->addWidget(box, 1);
    }
    // activated comes from the user's choice alone, so the setCurrentIndex() calls in redraw()
    // don't lead back here.
    connect(m_hours, &QComboBox::activated, this, [this](int index) { chooseHour(m_hours->itemData(index).toInt()); });
    connect(m_minutes, &QComboBox::activated, this,
            [this](int index) { chooseMinute(m_minutes->itemData(index).toInt()); });
    m_periodBox = new QWidget(this);
    auto* periodRow = new QHBoxLayout(m_periodBox);
    periodRow->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_periodBox, 1);
    redraw();
}

void ThreeSectionTimePicker::chooseHour(int hour)
{
    m_hour = hour;
    // The first hour chosen brings minute 0 with it, so a single choice is enough for a report.
    if (!m_minute) m_minute = 0;
    redraw();
    _fireTimeChangedEvent();
}

void ThreeSectionTimePicker::chooseMinute(int minute)
{
    m_minute = minute;
    if (!m_hour) m_hour = 12;
    redraw();
    _fireTimeChangedEvent();
}

void ThreeSectionTimePicker::togglePeriod()
{
    m_am = !m_am;
    redraw();
    _fireTimeChangedEvent();
}

void ThreeSectionTimePicker::redraw()
{
    // Index -1 leaves the box blank, both for an empty value and for one that has no item.
    m_hours->setCurrentIndex(m_hour ? m_hours->findData(*m_hour) : -1);
    m_minutes->setCurrentIndex(m_minute ? m_minutes->findData(*m_minute) : -1);
    // The period button's label is fixed when it is made: a new one for the new period.
    if (m_period) {
        // Deleted later because redraw() may be running inside this button's own click. Hidden and
        // unnamed at once, so that the new button alone is seen and found by name.
        m_period->hide();
        m_period->setObjectName(QString());
        m_period->deleteLater();
    }
    SimpleButton::Options o;
    o.fontSize = 18;
    o.height = m_height - 2;
    o.foregroundColor = currentTheme().primary;
    m_period = new SimpleButton(
        Translator::tr(m_am ? QStringLiteral("timePicker.am") : QStringLiteral("timePicker.pm")),
        [this] { togglePeriod(); }, o, m_periodBox);
    m_period->setObjectName(QStringLiteral("ThreeSectionTimePickerPeriod"));
    m_periodBox->layout()->addWidget(m_period);
}

void ThreeSectionTimePicker::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) redraw();
    QWidget::changeEvent(event);
}

void ThreeSectionTimePicker::_fireTimeChangedEvent()
{
    if (!m_hour || !m_minute) return;
    // 12 counts as 0 before the period is added: 12 AM gives 0, 12 PM gives 12, 3 PM gives 15.
    const int hour = *m_hour % 12 + (m_am ? 0 : 12);
    if (m_onChanged) m_onChanged(QTime(hour, *m_minute));
}
