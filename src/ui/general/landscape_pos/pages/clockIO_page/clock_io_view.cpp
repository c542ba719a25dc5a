/*
 * Shows the outcome of a finished clock-in or clock-out from values copied in at construction. The
 * constructor decides which rows exist, while the label texts come from retranslate() and the icon
 * from applyTheme(), so both must be called once before the view is shown. Both can be called
 * again when the language or theme changes, as they only overwrite what is there.
 */
#include "ui/general/landscape_pos/pages/clockIO_page/clock_io_view.h"
#include "ui/general/landscape_pos/widgets/tip_sharing/tip_sharing_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "extensions/date_time_extension.h"
#include "ui/kit/icons.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "utils/date_time.h"
#include "utils/translator.h"

namespace {

constexpr int kClockGlyph = 62215;
constexpr int kIconSize = 120;

}  // namespace

// A direction other than "in" gets the "see you" line whatever the hour. For a clock-in the change
// is at noon: 11 gives the morning text, 12 and 20 both give the afternoon one.
QString ClockIOView::salutationKey(const QString& direction, int hour)
{
    if (direction != QLatin1String("in")) return QStringLiteral("clockInOut.seeYou");
    return hour >= 12 ? QStringLiteral("clockInOut.afternoon") : QStringLiteral("clockInOut.goodMorning");
}

ClockIOView::ClockIOView(QString fullName, QString direction, QString activeShift, std::optional<QString> clockIO,
                         std::function<void()> onOk, QWidget* parent)
    : QWidget(parent),
      m_fullName(std::move(fullName)),
      m_direction(std::move(direction)),
      m_activeShift(std::move(activeShift)),
      m_clockIO(std::move(clockIO))
{
    setObjectName(QStringLiteral("ClockIOView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kit::r(40), kit::r(32), kit::r(40), kit::r(28));
    column->setSpacing(kit::r(14));
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("ClockIOIcon"));
    m_icon->setAlignment(Qt::AlignCenter);
    column->addWidget(m_icon);
    m_greeting = tipsharing::plainLabel(this, QStringLiteral("ClockIOGreeting"), 28, QFont::Bold);
    m_greeting->setAlignment(Qt::AlignCenter);
    m_greeting->setWordWrap(true);
    column->addWidget(m_greeting);
    m_salutation = tipsharing::plainLabel(this, QStringLiteral("ClockIOSalutation"), 22,
                                          m_direction == QLatin1String("in") ? -1 : QFont::Bold);
    m_salutation->setAlignment(Qt::AlignCenter);
    column->addWidget(m_salutation);
    column->addSpacing(kit::r(10));

    // The row's label and value are kept as members so that retranslate() can fill them later.
    const auto times = tipsharing::addLabelValueRow(column, this, QStringLiteral("ClockIOTimes"), 18);
    m_timesLabel = times.label;
    m_times = times.value;
    // The shift is shown after a clock-out only.
    if (m_direction != QLatin1String("in") && !m_activeShift.isEmpty()) {
        const auto shift = tipsharing::addLabelValueRow(column, this, QStringLiteral("ClockIOActiveShift"), 18);
        m_shiftLabel = shift.label;
        m_shift = shift.value;
    }
    column->addSpacing(kit::r(10));

    ButtonOptions ok;
    ok.label = QStringLiteral("OK");
    ok.height = kit::r(60);
    ok.fontSize = 22;
    // The view does not close anything itself; OK runs the callback from its owner, which here
    // finishes the page.
    ok.action = std::move(onOk);
    m_ok = new Button(ok, this);
    m_ok->setObjectName(QStringLiteral("ClockIOViewOk"));
    column->addWidget(m_ok);
}

void ClockIOView::retranslate()
{
    const bool in = m_direction == QLatin1String("in");
    m_greeting->setText(
        Translator::tr(in ? QStringLiteral("clockInOut.welcome") : QStringLiteral("clockInOut.goodbye")) +
        QStringLiteral(", ") + m_fullName);
    // Read once so that the salutation and the fallback time below come from the same moment.
    const DateTime now = Clock::current().now();
    m_salutation->setText(Translator::tr(salutationKey(m_direction, now.hour())));
    m_timesLabel->setText(Translator::tr(QStringLiteral("clockInOut.clockinout")));
    // Without clock times from the server, the present time stands in, in a form such as
    // 03/09/2024 05:30 PM.
    m_times->setText(m_clockIO && !m_clockIO->isEmpty()
                         ? *m_clockIO
                         : DateTimeExtension::format(now, QStringLiteral("MM/dd/yyyy hh:mm a")));
    // m_shift and m_shiftLabel are created together or not at all, so testing one covers both;
    // they are null after a clock-in or without a shift name.
    if (m_shift) {
        m_shiftLabel->setText(Translator::tr(QStringLiteral("clockInOut.activeShift")));
        m_shift->setText(m_activeShift);
    }
}

void ClockIOView::applyTheme(const AppTheme& theme)
{
    // The colour is drawn into the pixmap, so a theme change needs a new one.
    m_icon->setPixmap(icons::korGlyph(kClockGlyph, kit::r(kIconSize), theme.primary));
}
