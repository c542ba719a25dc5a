#include "ui/shared_widgets/status_alerts.h"
#include "ui/shared_widgets/report_toast.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

#include <qcorotimer.h>

#include "local_storage/local_storage.h"
#include "providers/event_clock.h"
#include "ui/kit/failure_notice.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/role_window.h"
#include "utils/translator.h"

namespace {

constexpr int kFailedLines = 10;
// Marks the alert of a client's failure report, which a caller's own text may take over.
constexpr const char* kReportProperty = "failureReport";
// When a caller's dialog that tells a failure opened, on the kit's clock.
constexpr const char* kToldProperty = "failureTold";
// When the client's report last showed as a toast on a host, on the kit's clock.
constexpr const char* kReportToastProperty = "failureReportToast";

QSize okButtonSize(Role role)
{
    return role == Role::HandPos ? QSize(300, 140) : QSize(200, 100);
}

QString objectNameFor(StatusAlert::Kind kind)
{
    switch (kind) {
        case StatusAlert::Kind::Failed:
            return QStringLiteral("FailedAlert");
        case StatusAlert::Kind::Info:
            return QStringLiteral("InfoAlert");
        case StatusAlert::Kind::Successful:
            return QStringLiteral("SuccessfulAlert");
    }
    return {};
}

// The client's failure report still up on this window and opened within the fold window; with
// `anyFailure` also a failure alert of a caller's own.
StatusAlert* freshFailure(OverlayHost* host, bool anyFailure)
{
    const qint64 now = uiClock()->nowMs();
    const auto open = host->overlays();
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        auto* alert = qobject_cast<StatusAlert*>(*it);
        if (alert && !alert->isFinished() && alert->kind() == StatusAlert::Kind::Failed &&
            (anyFailure || alert->property(kReportProperty).toBool()) &&
            now - alert->openedAt() < failure_notice::kFoldMs)
            return alert;
    }
    return nullptr;
}

}  // namespace

// A caller's dialog still up that told a failure within the fold window.
bool FailedAlert::toldByFreshDialog(OverlayHost* host)
{
    const qint64 now = uiClock()->nowMs();
    for (Overlay* open : host->overlays()) {
        const QVariant told = open->property(kToldProperty);
        if (told.isValid() && !open->isFinished() && now - told.toLongLong() < failure_notice::kFoldMs) return true;
    }
    return false;
}

namespace {

// A caller's own alert: it speaks for the failure, so the client's waiting report stays quiet,
// and a fresh report takes this text instead of a second alert opening.
void open(const PageContext& context, StatusAlert::Kind kind, const QString& message)
{
    if (!context.overlays) return;
    if (kind != StatusAlert::Kind::Successful) failure_notice::spoke();
    if (kind == StatusAlert::Kind::Failed) {
        // A dialog that told this failure a moment ago is still up: the alert would repeat it.
        if (FailedAlert::toldByFreshDialog(context.overlays)) return;
        if (StatusAlert* report = freshFailure(context.overlays, false)) {
            report->setMessage(message);
            report->setProperty(kReportProperty, false);
            return;
        }
    }
    context.overlays->open(new StatusAlert(context, kind, message));
}

void openOnTop(StatusAlert::Kind kind, const QString& message)
{
    if (auto* window = RoleWindow::primary()) open(window->context(), kind, message);
}

}  // namespace

// ---- LineLimitedLabel ----

LineLimitedLabel::LineLimitedLabel(const QString& text, int maxLines, QWidget* parent)
    : QLabel(text, parent), m_maxLines(maxLines)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QStringList LineLimitedLabel::shownLines(int width) const
{
    if (width < 0) width = contentsRect().width();
    width = std::max(width, 1);
    // A text layout breaks only at line separators: a message's own lines stay lines.
    QString all = text();
    all.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(all, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    int cutAt = -1;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (m_maxLines > 0 && lines.size() == m_maxLines - 1) {
            cutAt = line.textStart();
            break;
        }
        lines << all.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    if (cutAt >= 0) {
        // The rest of the text on the last line, cut with an ellipsis when it does not fit.
        const QString rest = all.mid(cutAt).simplified();
        lines << QFontMetrics(font()).elidedText(rest, Qt::ElideRight, width);
    }
    return lines;
}

int LineLimitedLabel::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    const int lines = int(shownLines(width - m.left() - m.right()).size());
    return std::max(1, lines) * QFontMetrics(font()).lineSpacing() + m.top() + m.bottom();
}

QSize LineLimitedLabel::sizeHint() const
{
    const QSize full = QLabel::sizeHint();
    return {full.width(), heightForWidth(full.width())};
}

QSize LineLimitedLabel::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.averageCharWidth() * 4, metrics.lineSpacing()};
}

void LineLimitedLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const QRect box = contentsRect();
    const int spacing = QFontMetrics(font()).lineSpacing();
    int y = box.top();
    for (const QString& line : shownLines(box.width())) {
        p.drawText(QRect(box.left(), y, box.width(), spacing), int(Qt::AlignLeft | Qt::AlignVCenter), line);
        y += spacing;
    }
}

QColor StatusAlert::background(Kind kind)
{
    switch (kind) {
        case Kind::Failed:
            return kit::failedLight;
        case Kind::Info:
            return kit::infoLight;
        case Kind::Successful:
            return kit::successLight;
    }
    return kit::white;
}

QColor StatusAlert::statusColor(Kind kind)
{
    switch (kind) {
        case Kind::Failed:
            return kit::failed;
        case Kind::Info:
            return kit::info;
        case Kind::Successful:
            return kit::success;
    }
    return kit::black;
}

StatusAlert::StatusAlert(const PageContext& context, Kind kind, const QString& message)
    : OverlayOf(context), m_kind(kind), m_openedAt(uiClock()->nowMs())
{
    setObjectName(objectNameFor(kind));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(w(24), h(24), w(24), h(24));
    auto* row = new QHBoxLayout;
    m_icon = new QLabel(this);
    const int iconSize = sp(45);
    m_icon->setPixmap(icons::tinted(
        kind == Kind::Successful ? QStringLiteral("icons/check_circle.svg") : QStringLiteral("icons/error.svg"),
        iconSize, statusColor(kind)));
    m_icon->setFixedSize(iconSize, iconSize);
    row->addWidget(m_icon, 0, kind == Kind::Info ? Qt::AlignTop : Qt::AlignVCenter);
    // Failures can carry a whole server page: they are cut; the others grow the alert.
    m_message = new LineLimitedLabel(message, kind == Kind::Failed ? kFailedLines : 0, this);
    m_message->setObjectName(QStringLiteral("StatusAlertMessage"));
    row->addWidget(m_message, 1);
    column->addLayout(row);

    ButtonOptions ok;
    ok.width = w(okButtonSize(context.role).width());
    ok.height = h(okButtonSize(context.role).height());
    ok.fontSize = 20;
    ok.color = statusColor(kind);
    ok.borderColor = statusColor(kind);
    ok.action = [this] { answer(QStringLiteral("ok")); };
    m_ok = new Button(ok, this);
    m_ok->setObjectName(QStringLiteral("StatusAlertOkButton"));
    column->addWidget(m_ok, 0, Qt::AlignRight);
}

QString StatusAlert::message() const
{
    return m_message->text();
}

void StatusAlert::setMessage(const QString& message)
{
    if (m_message->text() == message) return;
    m_message->setText(message);
    m_message->updateGeometry();
    updateGeometry();
    emit placementChanged();
}

void StatusAlert::closeReports(OverlayHost* host)
{
    if (!host) return;
    for (Overlay* open : host->overlays()) {
        auto* alert = qobject_cast<StatusAlert*>(open);
        if (alert && !alert->isFinished() && alert->property(kReportProperty).toBool()) alert->finish();
    }
}

QCoro::Task<> StatusAlert::reportFailure(PageContext context, QString message)
{
    const quint64 before = failure_notice::spokenCount();
    // One turn of the event loop: the failed call's caller hears of the failure in it.
    auto turn = QCoro::sleepFor(std::chrono::milliseconds(0));
    co_await turn;  // unguarded: not a member; a static function touching only its copied arguments
    if (failure_notice::spokenCount() != before || !context.overlays) co_return;
    if (FailedAlert::toldByFreshDialog(context.overlays)) co_return;
    const bool repeated = failure_notice::repeatsRecent(message);
    if (freshFailure(context.overlays, true) || repeated) co_return;
    auto* alert = new StatusAlert(context, StatusAlert::Kind::Failed, message);
    alert->setProperty(kReportProperty, true);
    auto shown = alert->ask();
    co_await shown;  // unguarded: not a member; a static function, and the alert is gone by then
}

QCoro::Task<> reportFailureToast(QPointer<OverlayHost> host, QString message)
{
    const quint64 before = failure_notice::spokenCount();
    auto turn = QCoro::sleepFor(std::chrono::milliseconds(0));
    co_await turn;  // unguarded: not a member; a static function checking the host it holds weakly
    if (!host || failure_notice::spokenCount() != before) co_return;
    if (FailedAlert::toldByFreshDialog(host)) co_return;
    if (host->look() == OverlayHost::Look::Message || failure_notice::repeatsRecent(message)) co_return;
    host->showMessage(message, ToastPosition::Center, 3000);
    host->setProperty(kReportToastProperty, QVariant::fromValue(uiClock()->nowMs()));
}

void showFailureToast(OverlayHost& host, const QString& message, ToastPosition position, int durationMs)
{
    failure_notice::spoke();
    if (StatusAlert* report = freshFailure(&host, false)) report->finish();
    // The toast up from now on is the page's: a dialog that tells the failure leaves it.
    host.setProperty(kReportToastProperty, QVariant());
    host.showMessage(message, position, durationMs);
}

QSize StatusAlert::sizeHint() const
{
    // 27 % of the screen, but never narrower than its own button: on a narrow handheld screen the
    // fixed "OK" button would stick out of the alert.
    const int width = qRound(kit::screenSize().width() * 0.27);
    return sizeForWidth(std::max(width, layout()->minimumSize().width()));
}

void StatusAlert::retranslate()
{
    m_ok->setLabel(QStringLiteral("OK"));
}

void StatusAlert::applyTheme(const AppTheme&)
{
    // The ground is background(m_kind), by the look state.
    setKind(this, "statusAlert");
    setLookState(this, m_kind == Kind::Failed ? "failed" : m_kind == Kind::Info ? "info" : "successful");
    setTextColour(m_message, kit::black);
    setTextSize(m_message, 25, QFont::Bold);
}

QString failureText(const std::optional<QString>& message)
{
    static const QStringList fallbacks{
        QStringLiteral("Sorry, something wrong"), QStringLiteral("Something wrong. Please try later."),
        QStringLiteral("Something wrong, please try later"), QStringLiteral("Something Wrong")};
    if (!message || message->trimmed().isEmpty() || fallbacks.contains(*message))
        return Translator::tr(QStringLiteral("failure.somethingWrong"));
    return *message;
}

void FailedAlert::toldByDialog(Overlay* dialog)
{
    failure_notice::spoke();
    const PageContext& context = dialog->context();
    dialog->setProperty(kToldProperty, QVariant::fromValue(uiClock()->nowMs()));
    if (!context.overlays) return;
    if (StatusAlert* fresh = freshFailure(context.overlays, true)) fresh->finish();
    const QVariant toast = context.overlays->property(kReportToastProperty);
    if (context.overlays->look() == OverlayHost::Look::Message && toast.isValid() &&
        uiClock()->nowMs() - toast.toLongLong() < failure_notice::kFoldMs)
        context.overlays->dismiss();
}

void FailedAlert::show(const PageContext& context, const QString& message)
{
    open(context, StatusAlert::Kind::Failed, message);
}
void FailedAlert::showOnTopLevel(const QString& message)
{
    openOnTop(StatusAlert::Kind::Failed, message);
}
void InfoAlert::show(const PageContext& context, const QString& message)
{
    open(context, StatusAlert::Kind::Info, message);
}
void InfoAlert::showOnTopLevel(const QString& message)
{
    openOnTop(StatusAlert::Kind::Info, message);
}
void SuccessfulAlert::show(const PageContext& context, const QString& message)
{
    open(context, StatusAlert::Kind::Successful, message);
}
void SuccessfulAlert::showOnTopLevel(const QString& message)
{
    openOnTop(StatusAlert::Kind::Successful, message);
}
