#include "ui/shared_widgets/status_alerts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "local_storage/local_storage.h"
#include "ui/kit/icons.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/role_window.h"
#include "utils/screen_scaling.h"

namespace {

constexpr int kFailedLines = 10;

QSize okButtonSize()
{
    return LocalStorage::posMode() == QLatin1String("handpos") ? QSize(300, 140) : QSize(200, 100);
}

QString objectNameFor(StatusAlert::Kind kind)
{
    switch (kind) {
    case StatusAlert::Kind::Failed: return QStringLiteral("FailedAlert");
    case StatusAlert::Kind::Info: return QStringLiteral("InfoAlert");
    case StatusAlert::Kind::Successful: return QStringLiteral("SuccessfulAlert");
    }
    return {};
}

void open(const PageContext& context, StatusAlert::Kind kind, const QString& message)
{
    if (!context.overlays) return;
    context.overlays->open(new StatusAlert(context, kind, message));
}

void openOnTop(StatusAlert::Kind kind, const QString& message)
{
    if (auto* window = RoleWindow::primary()) open(window->context(), kind, message);
}

}  // namespace

QColor StatusAlert::background(Kind kind)
{
    switch (kind) {
    case Kind::Failed: return QColor(0xFFFEE4E6);
    case Kind::Info: return QColor(0xFFFFF9D8);
    case Kind::Successful: return QColor(0xFFE0F4DE);
    }
    return Qt::white;
}

QColor StatusAlert::statusColor(Kind kind)
{
    switch (kind) {
    case Kind::Failed: return QColor(0xFFE95852);
    case Kind::Info: return QColor(0xFFFCD23E);
    case Kind::Successful: return QColor(0xFF5FB164);
    }
    return Qt::black;
}

StatusAlert::StatusAlert(const PageContext& context, Kind kind, const QString& message) : Overlay(context), m_kind(kind)
{
    setObjectName(objectNameFor(kind));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(w(24), h(24), w(24), h(24));
    auto* row = new QHBoxLayout;
    m_icon = new QLabel(this);
    const int iconSize = sp(45);
    m_icon->setPixmap(icons::tinted(kind == Kind::Successful ? QStringLiteral("icons/check_circle.svg")
                                                             : QStringLiteral("icons/error.svg"),
                                    iconSize, statusColor(kind)));
    m_icon->setFixedSize(iconSize, iconSize);
    row->addWidget(m_icon, 0, kind == Kind::Info ? Qt::AlignTop : Qt::AlignVCenter);
    m_message = new QLabel(message, this);
    m_message->setObjectName(QStringLiteral("StatusAlertMessage"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    row->addWidget(m_message, 1);
    column->addLayout(row);

    ButtonOptions ok;
    ok.width = w(okButtonSize().width());
    ok.height = h(okButtonSize().height());
    ok.fontSize = 20;
    ok.color = statusColor(kind);
    ok.borderColor = statusColor(kind);
    ok.action = [this] { finish(QVariant(QStringLiteral("ok"))); };
    m_ok = new Button(ok, this);
    m_ok->setObjectName(QStringLiteral("StatusAlertOkButton"));
    column->addWidget(m_ok, 0, Qt::AlignRight);

}

QString StatusAlert::message() const { return m_message->text(); }

QSize StatusAlert::sizeHint() const
{
    const int width = qRound(ScreenScaling::screenSize().width() * 0.27);
    return {width, layout()->heightForWidth(width) > 0 ? layout()->heightForWidth(width) : layout()->sizeHint().height()};
}

void StatusAlert::retranslate() { m_ok->setLabel(QStringLiteral("OK")); }

void StatusAlert::applyTheme(const AppTheme&)
{
    setStyleSheet(QStringLiteral("#%1{background:%2;border-radius:4px;} #StatusAlertMessage{font-weight:bold;font-size:%3px;color:black;}")
                      .arg(objectName(), background(m_kind).name())
                      .arg(sp(25)));
    if (m_kind == Kind::Failed) {
        const QFontMetrics metrics(m_message->font());
        m_message->setMaximumHeight(metrics.lineSpacing() * kFailedLines);
    }
}

void FailedAlert::show(const PageContext& context, const QString& message) { open(context, StatusAlert::Kind::Failed, message); }
void FailedAlert::showOnTopLevel(const QString& message) { openOnTop(StatusAlert::Kind::Failed, message); }
void InfoAlert::show(const PageContext& context, const QString& message) { open(context, StatusAlert::Kind::Info, message); }
void InfoAlert::showOnTopLevel(const QString& message) { openOnTop(StatusAlert::Kind::Info, message); }
void SuccessfulAlert::show(const PageContext& context, const QString& message)
{
    open(context, StatusAlert::Kind::Successful, message);
}
void SuccessfulAlert::showOnTopLevel(const QString& message) { openOnTop(StatusAlert::Kind::Successful, message); }
