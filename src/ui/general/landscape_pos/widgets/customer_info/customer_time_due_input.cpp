/*
 * Collects an order's due time and preparation minutes and holds them for the form to read. The
 * constructor makes an empty line; init() works out the starting values, asking the order service
 * first when an order is edited, and then build() makes the controls and ready() goes out. From
 * then on the pickers call the handlers, which join the selected date and time into the due time.
 */
#include "ui/general/landscape_pos/widgets/customer_info/customer_time_due_input.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

#include "platform/run_for.h"
#include "providers/taking_order.h"
#include "services/orvo/order_service.h"
#include "ui/general/landscape_pos/widgets/pickers/time_picker.h"
#include "ui/kit/guarded.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/pickers/date_picker.h"
#include "utils/translator.h"

namespace {
// 30 days of 86,400 seconds.
constexpr qint64 kThirtyDaysSeconds = 2592000;
}  // namespace

CustomerTimeDueInput::CustomerTimeDueInput(ProviderContainer& container, bool newOrder, std::optional<DateTime> dueTime,
                                           QWidget* parent)
    : QWidget(parent), m_container(container), m_newOrder(newOrder), m_dueTime(std::move(dueTime))
{
    setObjectName(QStringLiteral("CustomerTimeDueInput"));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(kit::w(10));
    // Keeps the line's height while init() is still waiting and there are no controls.
    setMinimumHeight(kit::h(50));
    // For a new order init() waits for nothing, so ready() may go out before a caller can connect
    // to it. isReady() tells such a caller.
    runFor(this, init());
}

QCoro::Task<> CustomerTimeDueInput::init()
{
    DateTime due = Clock::current().now();
    if (!m_newOrder) {
        auto orders = m_container.notifier(orderServiceProvider);
        auto asking = orders->getPrepTime();
        const std::optional<int> minutes = co_await guardedBy(this, asking);
        // Without an answer the minutes stay empty and the field shows its placeholder.
        if (minutes) m_prepMinutes = *minutes;
        // The held order keeps what it has: an order without a due time is not given one here.
        const OrderPtr order = m_container.read(takingOrderProvider);
        // This sets only the starting date and time. m_dueTime keeps what the constructor was
        // given.
        if (order && order->timeDue) due = *order->timeDue;
    }
    const QDateTime wall = due.toQDateTime();
    m_selectedDate = wall.date();
    // Seconds are dropped, so 18:45:30 becomes 18:45.
    m_selectedTime = QTime(wall.time().hour(), wall.time().minute());
    build();
    // Set before the signal, so that a slot asking isReady() gets true.
    m_ready = true;
    emit ready();
}

void CustomerTimeDueInput::build()
{
    m_label = new QLabel(this);
    m_label->setFixedWidth(kit::w(200));
    setTextSize(m_label, 22);
    m_row->addWidget(m_label);
    m_row->addStretch(1);

    const QDateTime now = Clock::current().now().toQDateTime();
    PopOverDatePicker::Options look;
    look.width = kit::w(300);
    look.height = kit::h(50);
    look.fontSize = 22;
    look.fontWeight = QFont::Medium;
    look.alignment = Qt::AlignCenter;
    // The range starts at midnight, so today can be picked at any hour.
    look.minDate = QDateTime(now.date(), QTime(0, 0));
    look.maxDate = now.addSecs(kThirtyDaysSeconds);
    // Noon only fills the time part. The callback reads back nothing but the date.
    m_date = new PopOverDatePicker(
        QDateTime(m_selectedDate, QTime(12, 0)),
        [this](std::optional<QDateTime> picked) {
            if (picked) onDatePicked(picked->date());
        },
        look, this);
    m_date->setObjectName(QStringLiteral("CustomerTimeDueDate"));
    m_row->addWidget(m_date);

    std::optional<QDateTime> shown;
    // The time picker starts from the given due time, or from no value if there is none.
    if (m_dueTime) shown = m_dueTime->toLocal().toQDateTime();
    m_time = new ThreeSectionTimePicker([this](QTime t) { onTimeChanged(t); }, kit::h(50), 1, shown, this);
    m_time->setObjectName(QStringLiteral("CustomerTimeDueTime"));
    m_row->addWidget(m_time);

    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("CustomerPrepBox"));
    setKind(box, "outlinedBox");
    auto* inside = new QHBoxLayout(box);
    inside->setContentsMargins(kit::w(8), 0, kit::w(8), 0);
    m_prep = new QLineEdit(box);
    m_prep->setObjectName(QStringLiteral("CustomerPrepMinutesField"));
    m_prep->setValidator(new QIntValidator(0, 9999, m_prep));
    m_prep->setInputMethodHints(Qt::ImhDigitsOnly);
    m_prep->setMinimumWidth(kit::w(60));
    m_prep->setMaximumWidth(kit::w(210));
    m_prep->setFixedHeight(kit::h(48));
    setKind(m_prep, "bareField");
    setTextSize(m_prep, 22);
    if (m_prepMinutes) m_prep->setText(QString::number(*m_prepMinutes));
    m_prep->setEnabled(m_selectedTime.has_value());
    // textEdited reports typing only, so the setText() calls of the code do not come back as
    // input.
    connect(m_prep, &QLineEdit::textEdited, this, [this](const QString& text) { onPrepMinutesChanged(text); });
    inside->addWidget(m_prep);
    auto* rule = new QWidget(box);
    rule->setFixedWidth(1);
    setKind(rule, "primaryRule");
    inside->addWidget(rule);
    m_mins = new QLabel(box);
    QLabel* mins = m_mins;
    setTextSize(mins, 22);
    inside->addWidget(mins);
    m_row->addWidget(box);
    retranslate();
}

void CustomerTimeDueInput::onTimeChanged(QTime time)
{
    m_selectedTime = QTime(time.hour(), time.minute());
    // Date and time go in together: 14 May with 18:45 gives 18:45 on 14 May.
    m_dueTime = DateTime::fromQDateTime(QDateTime(m_selectedDate, *m_selectedTime));
    if (m_prep) m_prep->setEnabled(true);
}

void CustomerTimeDueInput::onDatePicked(const QDate& day)
{
    m_selectedDate = day;
    // init() has already selected a time, so picking a date alone also sets the due time.
    if (m_selectedTime) onTimeChanged(*m_selectedTime);
}

void CustomerTimeDueInput::onPrepMinutesChanged(const QString& text)
{
    bool ok = false;
    const int minutes = text.toInt(&ok);
    // Text that is not a number, such as an emptied field, leaves the last minutes in place.
    if (ok) m_prepMinutes = minutes;
}

void CustomerTimeDueInput::retranslate()
{
    // The pointers are null until build() has run, and a language change can arrive while init()
    // is still waiting.
    if (m_label) m_label->setText(Translator::tr(QStringLiteral("customerInfo.timeDue")));
    if (m_prep) m_prep->setPlaceholderText(Translator::tr(QStringLiteral("customerInfo.preparationTime")));
    if (m_mins) m_mins->setText(Translator::tr(QStringLiteral("customerInfo.mins")));
}

void CustomerTimeDueInput::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}
