/*
 * Keeps one optional moment, shows it as text in a field and reports its changes through a
 * callback. The arrows go through `addDaysClick()`, which steps the moment and holds it within the
 * limits. The calendar's answer comes back through the overlay's `finished` signal to `take()`,
 * which sets midnight of the day or empties the field; `pick()` and `clear()` use that same route
 * while a calendar is open. Both ways store the value first, then redraw, then call back, so the
 * callback finds the picker up to date. `m_open` points to the calendar while there is one and
 * keeps a second from opening.
 */
#include "ui/shared_widgets/pickers/date_picker.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QTextCharFormat>

#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/custom_dropdown_overlay.h"
#include "ui/shell/overlay_of.h"

namespace {

// The current moment in local time, read from the interface's clock rather than the system's, so
// the marked day and the default last moment agree.
QDateTime now()
{
    return QDateTime::fromMSecsSinceEpoch(uiClock()->nowMs());
}

// The field's frame comes from the sheet; a ground other than clear is painted inside it.
class DateField : public QWidget {
public:
    DateField(const QColor& ground, bool framed) : m_ground(ground)
    {
        setObjectName(QStringLiteral("PopOverDatePickerField"));
        setKind(this, framed ? "datePickerField" : "transparent");
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // A fully transparent ground needs no painting; what lies behind the field shows through.
        if (m_ground.alpha() == 0) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_ground);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
    }

private:
    QColor m_ground;
};

}  // namespace

// The month popover: the clear button on top when asked for, then the month. It answers the
// tapped day, or an invalid date for the clear button.
class DatePickerCalendar : public OverlayOf<QDate, AnchoredDropdown> {
public:
    DatePickerCalendar(QWidget* field, const PopOverDatePickerOptions& options, const QDate& first, const QDate& last,
                       std::optional<QDate> selected)
        : OverlayOf(field)
    {
        setObjectName(QStringLiteral("PopOverDatePickerCalendar"));
        setKind(this, "datePickerCalendar");
        // The clear button is 40 high; the 52 extra pixels hold it and the gap below it, leaving
        // the month about the same room either way.
        setFixedSize(300, options.showClearButton ? 384 : 332);
        const QColor primary = currentTheme().primary;
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(10, 10, 10, 10);
        if (options.showClearButton) {
            SimpleButton::Options o;
            o.width = 280;
            o.height = 40;
            o.fontSize = 16;
            o.backgroundColor = primary;
            o.foregroundColor = kit::white;
            auto* clearButton = new SimpleButton(
                options.clearButtonText, [this] { answer(QDate()); }, o, this);
            clearButton->setObjectName(QStringLiteral("PopOverDatePickerClear"));
            column->addWidget(clearButton, 0, Qt::AlignHCenter);
        }
        m_month = new QCalendarWidget(this);
        m_month->setObjectName(QStringLiteral("PopOverDatePickerMonth"));
        m_month->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        // Days outside the range cannot be chosen in the month, which is how the picker's limits
        // reach the calendar.
        m_month->setDateRange(first, last);
        QTextCharFormat today;
        today.setBackground(primary);
        today.setForeground(kit::white);
        m_month->setDateTextFormat(now().date(), today);
        if (selected) {
            // Starting from the format the day already has matters when the chosen day is today:
            // it keeps the coloured ground and gains the underline and bold type.
            QTextCharFormat marked = m_month->dateTextFormat(*selected);
            marked.setFontUnderline(true);
            marked.setFontWeight(QFont::Bold);
            m_month->setDateTextFormat(*selected, marked);
            m_month->setSelectedDate(*selected);
        } else if (options.openOn && options.openOn->isValid()) {
            m_month->setCurrentPage(options.openOn->year(), options.openOn->month());
        }
        // `clicked` also comes for a tap on the day already selected, where a change of selection
        // would not, so that tap answers and closes the calendar too.
        connect(m_month, &QCalendarWidget::clicked, this, [this](QDate day) { answer(day); });
        column->addWidget(m_month, 1);
    }

    QCalendarWidget* month() const { return m_month; }

private:
    QCalendarWidget* m_month;
};

// The initial value is shown as given, without a call to `onChanged`. The text label must exist
// before `redraw()` at the end, which writes to it.
PopOverDatePicker::PopOverDatePicker(std::optional<QDateTime> initial,
                                     std::function<void(std::optional<QDateTime>)> onChanged, Options options,
                                     QWidget* parent)
    : QWidget(parent), m_options(std::move(options)), m_onChanged(std::move(onChanged)), m_selected(std::move(initial))
{
    setObjectName(QStringLiteral("PopOverDatePicker"));
    m_field = new DateField(m_options.backgroundColor, m_options.framed);
    m_field->setFixedSize(m_options.width, m_options.height);
    auto* row = new QHBoxLayout(m_field);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    // Builds one arrow button. The helper's reference captures serve only during construction; the
    // click handler outlives it and so copies `days`.
    auto arrow = [&](const QString& glyph, int days, const QString& name) {
        SimpleButton::Options o;
        o.fontSize = 24;
        o.foregroundColor = m_options.foregroundColor;
        o.width = 48;
        // Two pixels less than the field, for the one-pixel margins above and below: a field of 36
        // gets arrows of 34. Very low fields still get 20.
        o.height = std::max(20, m_options.height - 2);
        auto* button = new SimpleButton(
            glyph, [this, days] { addDaysClick(days); }, o, m_field);
        button->setObjectName(name);
        return button;
    };
    if (m_options.showArrowNavigation)
        row->addWidget(arrow(QStringLiteral("❮"), -1, QStringLiteral("PopOverDatePickerBack")));
    StackedButton::Options open;
    open.borderColor = kit::transparent;
    open.action = [this] { openCalendar(); };
    open.padding = QMargins(8, 0, 8, 0);
    auto* opener = new StackedButton(open, m_field);
    opener->setObjectName(QStringLiteral("PopOverDatePickerOpen"));
    m_text = new QLabel(opener);
    m_text->setObjectName(QStringLiteral("PopOverDatePickerText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(m_options.alignment);
    opener->contentLayout()->setAlignment(m_options.alignment);
    opener->addContent(m_text);
    // The label takes all the width inside the button, so its own alignment decides where the text
    // stands.
    opener->contentLayout()->setStretch(0, 1);
    row->addWidget(opener, 1);
    if (m_options.showArrowNavigation)
        row->addWidget(arrow(QStringLiteral("❯"), 1, QStringLiteral("PopOverDatePickerForward")));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_field);
    redraw();
}

// An open calendar closes with its field, telling this picker nothing more.
PopOverDatePicker::~PopOverDatePicker()
{
    if (!m_open) return;
    // Disconnecting comes first: `finish()` would otherwise run the `finished` handler on a picker
    // that is being destroyed.
    disconnect(m_open, nullptr, this, nullptr);
    m_open->finish();
}

QDateTime PopOverDatePicker::minDate() const
{
    return m_options.minDate.value_or(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
}

QDateTime PopOverDatePicker::maxDate() const
{
    // Read again at each call, so without a given limit the last moment moves on with the clock.
    return m_options.maxDate.value_or(now());
}

QString PopOverDatePicker::shownText() const
{
    return m_text->text();
}

bool PopOverDatePicker::isCalendarOpen() const
{
    // A finished calendar counts as closed even while its object still exists.
    return m_open && !m_open->isFinished();
}

QCalendarWidget* PopOverDatePicker::calendar() const
{
    return m_open ? m_open->month() : nullptr;
}

void PopOverDatePicker::addDaysClick(int days)
{
    // An empty field steps from the current moment: back gives yesterday at this time, while
    // forward gives tomorrow, which the default last moment cuts back to now. The step is 24 hours
    // in milliseconds, and the 64-bit factor keeps large day counts from overflowing.
    QDateTime result = m_selected.value_or(now()).addMSecs(qint64(days) * 24 * 3600 * 1000);
    const QDateTime first = minDate();
    if (result < first) {
        result = first;
    } else {
        const QDateTime last = maxDate();
        if (result > last) result = last;
    }
    // A step that lands on the value already held, as at a fixed limit, ends without redraw or
    // callback. An empty field always goes on, since it gains a value.
    if (m_selected && *m_selected == result) return;
    m_selected = result;
    redraw();
    if (m_onChanged) m_onChanged(m_selected);
}

void PopOverDatePicker::openCalendar()
{
    if (m_open) return;
    OverlayHost* host = AnchoredDropdown::contextAround(m_field).overlays;
    if (!host) return;  // not in a role window: nowhere to show it
    std::optional<QDate> selected;
    if (m_selected) selected = m_selected->date();
    // The calendar works in whole days, so the times of both limits are dropped: a last moment of
    // today at 15:00 leaves all of today open to choice.
    m_open = new DatePickerCalendar(m_field, m_options, minDate().date(), maxDate().date(), selected);
    // A tap outside answers nothing and changes nothing.
    connect(m_open, &Overlay::finished, this, [this](const RouteResult& closed) {
        // Cleared before the answer is taken, so a callback run by `take()` sees the picker closed
        // and may open it again.
        m_open = nullptr;
        // Two kinds of empty must be kept apart: no answer at all leaves the value alone, while an
        // answer holding an invalid date clears it.
        if (const std::optional<QDate> day = DatePickerCalendar::answerIn(closed)) take(*day);
    });
    host->open(m_open);
}

void PopOverDatePicker::pick(const QDate& day)
{
    // With the calendar open the day is given as its answer, which closes it and reaches `take()`
    // through the `finished` handler. Calling `take()` here as well would report the change twice.
    if (m_open)
        m_open->answer(day);
    else
        take(day);
}

void PopOverDatePicker::clear()
{
    // The invalid date stands for no day, just as from the calendar's clear button.
    if (m_open)
        m_open->answer(QDate());
    else
        take(QDate());
}

void PopOverDatePicker::take(const QDate& day)
{
    // The old value goes first, so an invalid day leaves the field empty. A valid one is stored at
    // midnight local time, dropping any time of day held before. Unlike an arrow step, choosing
    // the same day again still calls back.
    m_selected.reset();
    if (day.isValid()) m_selected = QDateTime(day, QTime(0, 0));
    redraw();
    if (m_onChanged) m_onChanged(m_selected);
}

void PopOverDatePicker::redraw()
{
    // The field's other lengths are fixed pixels, so is its text.
    setTextPixels(m_text, m_options.fontSize, m_options.fontWeight);
    // The C locale keeps month and day names in English whatever the system's language. With the
    // default format, 5 March 2024 reads 3/5/2024.
    m_text->setText(m_selected ? QLocale::c().toString(*m_selected, m_options.displayFormat) : m_options.placeholder);
    setTextColour(m_text, m_selected ? m_options.foregroundColor : m_options.placeholderColor);
}
