#include "ui/shared_widgets/pickers/date_picker.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextCharFormat>

#include "ui/shared_widgets/custom_dropdown_overlay.h"
#include "ui/kit/theme.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/buttons.h"

namespace {

QDateTime now()
{
    return QDateTime::fromMSecsSinceEpoch(uiClock()->nowMs());
}

}  // namespace

PopOverDatePicker::PopOverDatePicker(std::optional<QDateTime> initial,
                                     std::function<void(std::optional<QDateTime>)> onChanged, Options options,
                                     QWidget* parent)
    : QWidget(parent), m_options(std::move(options)), m_onChanged(std::move(onChanged)), m_selected(std::move(initial))
{
    setObjectName(QStringLiteral("PopOverDatePicker"));
    const QColor primary = currentTheme().primary;
    auto* field = new QWidget;
    field->setObjectName(QStringLiteral("PopOverDatePickerField"));
    field->setAttribute(Qt::WA_StyledBackground, true);
    field->setFixedSize(m_options.width, m_options.height);
    field->setStyleSheet(QStringLiteral("#PopOverDatePickerField{border:1px solid %1;border-radius:4px;background:%2;}")
                             .arg(primary.name(), m_options.backgroundColor.name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(field);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    auto arrow = [&](const QString& glyph, int days, const QString& name) {
        SimpleButton::Options o;
        o.fontSize = 24;
        o.foregroundColor = m_options.foregroundColor;
        o.width = 48;
        o.height = std::max(20, m_options.height - 2);
        auto* button = new SimpleButton(
            glyph, [this, days] { addDaysClick(days); }, o, field);
        button->setObjectName(name);
        return button;
    };
    if (m_options.showArrowNavigation)
        row->addWidget(arrow(QStringLiteral("❮"), -1, QStringLiteral("PopOverDatePickerBack")));
    StackedButton::Options open;
    open.borderColor = Qt::transparent;
    open.action = [this] { openCalendar(); };
    open.padding = QMargins(8, 0, 8, 0);
    auto* opener = new StackedButton(open, field);
    opener->setObjectName(QStringLiteral("PopOverDatePickerOpen"));
    m_text = new QLabel(opener);
    m_text->setObjectName(QStringLiteral("PopOverDatePickerText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(m_options.alignment);
    opener->contentLayout()->setAlignment(m_options.alignment);
    opener->addContent(m_text);
    opener->contentLayout()->setStretch(0, 1);
    row->addWidget(opener, 1);
    if (m_options.showArrowNavigation)
        row->addWidget(arrow(QStringLiteral("❯"), 1, QStringLiteral("PopOverDatePickerForward")));

    // The calendar popover: the clear button on top when asked for, then the month.
    m_popover = new QWidget;
    m_popover->setObjectName(QStringLiteral("PopOverDatePickerCalendar"));
    m_popover->setAttribute(Qt::WA_StyledBackground, true);
    m_popover->setStyleSheet(QStringLiteral("#PopOverDatePickerCalendar{background:white;border:1px solid #ddd;}"));
    m_popover->setFixedSize(300, m_options.showClearButton ? 384 : 332);
    auto* column = new QVBoxLayout(m_popover);
    column->setContentsMargins(10, 10, 10, 10);
    if (m_options.showClearButton) {
        SimpleButton::Options o;
        o.width = 280;
        o.height = 40;
        o.fontSize = 16;
        o.backgroundColor = primary;
        o.foregroundColor = Qt::white;
        auto* clearButton = new SimpleButton(
            m_options.clearButtonText, [this] { clear(); }, o, m_popover);
        clearButton->setObjectName(QStringLiteral("PopOverDatePickerClear"));
        column->addWidget(clearButton, 0, Qt::AlignHCenter);
    }
    m_calendar = new QCalendarWidget(m_popover);
    m_calendar->setObjectName(QStringLiteral("PopOverDatePickerMonth"));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate day) { pick(day); });
    column->addWidget(m_calendar, 1);

    m_dropdown = new DropdownController(this);
    auto* overlay = new CustomDropdownOverlay(m_dropdown, field, m_popover, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(overlay);
    redraw();
}

QDateTime PopOverDatePicker::minDate() const
{
    return m_options.minDate.value_or(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
}

QDateTime PopOverDatePicker::maxDate() const
{
    return m_options.maxDate.value_or(now());
}

QString PopOverDatePicker::shownText() const
{
    return m_text->text();
}

bool PopOverDatePicker::isCalendarOpen() const
{
    return m_dropdown->isShowing();
}

void PopOverDatePicker::addDaysClick(int days)
{
    QDateTime result = m_selected.value_or(now()).addMSecs(qint64(days) * 24 * 3600 * 1000);
    const QDateTime first = minDate();
    if (result < first) {
        result = first;
    } else {
        const QDateTime last = maxDate();
        if (result > last) result = last;
    }
    if (m_selected && *m_selected == result) return;
    m_selected = result;
    redraw();
    if (m_onChanged) m_onChanged(m_selected);
}

void PopOverDatePicker::openCalendar()
{
    const QColor primary = currentTheme().primary;
    m_calendar->setDateRange(minDate().date(), maxDate().date());
    m_calendar->setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat today;
    today.setBackground(primary);
    today.setForeground(Qt::white);
    m_calendar->setDateTextFormat(now().date(), today);
    if (m_selected) {
        QTextCharFormat marked = m_calendar->dateTextFormat(m_selected->date());
        marked.setFontUnderline(true);
        marked.setFontWeight(QFont::Bold);
        m_calendar->setDateTextFormat(m_selected->date(), marked);
        m_calendar->setSelectedDate(m_selected->date());
    }
    m_dropdown->show();
}

void PopOverDatePicker::pick(const QDate& day)
{
    m_selected = QDateTime(day, QTime(0, 0));
    m_dropdown->hide();
    redraw();
    if (m_onChanged) m_onChanged(m_selected);
}

void PopOverDatePicker::clear()
{
    m_selected.reset();
    m_dropdown->hide();
    redraw();
    if (m_onChanged) m_onChanged(std::nullopt);
}

void PopOverDatePicker::redraw()
{
    QFont font = m_text->font();
    font.setPixelSize(std::max(1, qRound(m_options.fontSize)));
    font.setWeight(m_options.fontWeight);
    m_text->setFont(font);
    m_text->setText(m_selected ? m_selected->toString(QStringLiteral("M/d/yyyy")) : m_options.placeholder);
    m_text->setStyleSheet(QStringLiteral("color:%1;background:transparent;")
                              .arg((m_selected ? m_options.foregroundColor : m_options.placeholderColor).name()));
}
