#include "ui/general/landscape_pos/pages/clockIO_page/ot_request_view.h"
#include "ui/general/landscape_pos/widgets/tip_sharing/tip_sharing_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "extensions/date_time_extension.h"
#include "extensions/double_extension.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/notice_dialogs.h"

namespace {

const QString kForm = QStringLiteral("MM/dd/yyyy hh:mm a");

qint64 minutesBetween(const DateTime& from, const DateTime& to)
{
    return (to.microsecondsSinceEpoch() - from.microsecondsSinceEpoch()) / 60'000'000;
}

}  // namespace

OtRequestView::Figures OtRequestView::figures(const Shift& shift, const DateTime& clockIn, const DateTime& now)
{
    const DateTime in = clockIn.toLocal();
    const qint64 worked = minutesBetween(in, now);
    const qint64 length = shift.start && shift.end ? minutesBetween(*shift.start, *shift.end) : 0;
    auto at = [](const std::optional<DateTime>& t) { return t ? DateTimeExtension::format(*t, kForm) : QString(); };
    Figures f;
    f.worked = DateTimeExtension::format(in, kForm) + QStringLiteral(" to ") + DateTimeExtension::format(now, kForm) +
               QStringLiteral(" (") + IntExtension::toDurationString(worked) + QLatin1Char(')');
    f.shift = at(shift.start) + QStringLiteral(" to ") + at(shift.end) + QStringLiteral(" (") +
              IntExtension::toDurationString(length) + QLatin1Char(')');
    f.overtime = IntExtension::toDurationString(worked - length);
    return f;
}

OtRequestView::OtRequestView(const PageContext& context, QString fullName, Shift shift, DateTime clockIn)
    : OverlayOf(context), m_fullName(std::move(fullName)), m_shift(std::move(shift)), m_clockIn(clockIn)
{
    setObjectName(QStringLiteral("OtRequestView"));
    setDismissible(false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, r(20));
    column->setSpacing(r(12));
    m_header = new DialogHeader(objectName(), {r(60), 22, QFont::DemiBold, std::nullopt}, {}, this);
    column->addWidget(m_header);
    m_name = tipsharing::plainLabel(this, QStringLiteral("OtRequestName"), 22, QFont::Bold);
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setText(m_fullName);
    column->addWidget(m_name);
    m_content = tipsharing::plainLabel(this, QStringLiteral("OtRequestContent"), 18);
    m_content->setAlignment(Qt::AlignCenter);
    m_content->setWordWrap(true);
    column->addWidget(m_content);

    auto* rows = new QVBoxLayout;
    rows->setContentsMargins(r(24), r(8), r(24), r(8));
    rows->setSpacing(r(10));
    const auto workedRow = tipsharing::addLabelValueRow(rows, this, QStringLiteral("OtRequestWorked"), 17);
    m_workedLabel = workedRow.label;
    m_worked = workedRow.value;
    const auto shiftRow = tipsharing::addLabelValueRow(rows, this, QStringLiteral("OtRequestShift"), 17);
    m_shiftLabel = shiftRow.label;
    m_shiftValue = shiftRow.value;
    const auto overtimeRow = tipsharing::addLabelValueRow(rows, this, QStringLiteral("OtRequestOvertime"), 17);
    m_overtimeLabel = overtimeRow.label;
    m_overtime = overtimeRow.value;
    column->addLayout(rows);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(r(24), 0, r(24), 0);
    buttons->setSpacing(r(16));
    ButtonOptions notOt;
    notOt.height = r(60);
    notOt.fontSize = 20;
    notOt.color = kit::grey400;
    notOt.borderColor = kit::grey400;
    notOt.action = [this] { answer(false); };
    m_notOt = new Button(notOt, this);
    m_notOt->setObjectName(QStringLiteral("OtRequestNotOt"));
    ButtonOptions approve;
    approve.height = r(60);
    approve.fontSize = 20;
    approve.action = [this] { answer(true); };
    m_approve = new Button(approve, this);
    m_approve->setObjectName(QStringLiteral("OtRequestApprove"));
    buttons->addWidget(m_notOt, 1);
    buttons->addWidget(m_approve, 1);
    column->addLayout(buttons);
}

QCoro::Task<std::optional<bool>> OtRequestView::show(PageContext context, QString fullName, Shift shift,
                                                     DateTime clockIn)
{
    auto* view = new OtRequestView(context, std::move(fullName), std::move(shift), clockIn);
    auto asking = view->ask();
    const std::optional<bool> answered =
        co_await asking;  // unguarded: not a member; a static helper; touches only its result
    co_return answered;
}

QSize OtRequestView::sizeHint() const
{
    return sizeForWidth(r(860));
}

void OtRequestView::retranslate()
{
    m_header->setTitle(text(QStringLiteral("clockInOut.otRequestTitle")));
    m_content->setText(text(QStringLiteral("clockInOut.otRequestContent")));
    const Figures f = figures(m_shift, m_clockIn, Clock::current().now());
    m_workedLabel->setText(text(QStringLiteral("clockInOut.clockinout")));
    m_worked->setText(f.worked);
    m_shiftLabel->setText(text(QStringLiteral("clockInOut.otRequestShift")));
    m_shiftValue->setText(f.shift);
    m_overtimeLabel->setText(text(QStringLiteral("clockInOut.otRequestOT")));
    m_overtime->setText(f.overtime);
    m_notOt->setLabel(text(QStringLiteral("clockInOut.otRequestNotOT")));
    m_approve->setLabel(text(QStringLiteral("clockInOut.otRequestApprove")));
}

void OtRequestView::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
    setKind(this, "card");
}
