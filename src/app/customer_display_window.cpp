#include "app/customer_display_window.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "route_config/overlay_ui_feedback.h"
#include "utils/log_service.h"
#include "ui/shell/pending_page.h"
#include "ui/kit/theme.h"

namespace {
int g_windowId = 0;

std::vector<RouteEntry> displayRoutes()
{
    return {{"/", "CustomerFacingDisplayRoute", pendingPage(), {}, true}};
}
}  // namespace

int CustomerDisplayWindow::currentWindowId() { return g_windowId; }

std::optional<CustomerDisplayArguments> CustomerDisplayWindow::parse(const QStringList& arguments)
{
    if (arguments.isEmpty()) return std::nullopt;
    auto ignore = [&](const QString& why) -> std::optional<CustomerDisplayArguments> {
        LogService::info(QStringLiteral("start arguments ignored: ") + why);
        return std::nullopt;
    };
    if (arguments.size() != 2) return ignore(QStringLiteral("%1 arguments").arg(arguments.size()));
    bool ok = false;
    const int id = arguments[0].toInt(&ok);
    if (!ok) return ignore(QStringLiteral("the window identifier is not a whole number"));
    QJsonParseError error;
    const QByteArray text = arguments[1].toUtf8();
    const QJsonDocument doc = text.trimmed().isEmpty() ? QJsonDocument(QJsonObject()) : QJsonDocument::fromJson(text, &error);
    if (!doc.isObject()) return ignore(QStringLiteral("the window options are not a JSON object"));
    CustomerDisplayArguments parsed;
    parsed.windowId = id;
    const QJsonObject options = doc.object();
    if (options.value(QStringLiteral("theme")).isString()) parsed.theme = options.value(QStringLiteral("theme")).toString();
    for (const auto& image : options.value(QStringLiteral("adImages")).toArray())
        if (image.isString()) parsed.adImages << image.toString();
    return parsed;
}

std::unique_ptr<QWidget> CustomerDisplayWindow::fromArguments(const QStringList& arguments)
{
    auto parsed = parse(arguments);
    if (!parsed) return nullptr;
    return std::make_unique<CustomerDisplayWindow>(std::move(*parsed));
}

CustomerDisplayWindow::CustomerDisplayWindow(CustomerDisplayArguments arguments)
    : RoleWindow(Role::None, kDesignSize, displayRoutes(), overlayUiFeedback), m_arguments(std::move(arguments))
{
    g_windowId = m_arguments.windowId;
    setObjectName(QStringLiteral("CustomerDisplayWindow"));
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    const AppTheme theme = ThemeUtils::getPosTheme(m_arguments.theme);
    setCurrentTheme(theme);
    container().set(appThemeProvider, theme);
    start();
}
