/*
 * Turns the program's start arguments into the customer-display window and fits its layout to the
 * place window 0 gave it. fromArguments() parses the arguments, connects to the parent process and
 * hands both to the constructor. The constructor publishes the link and the theme in the window's
 * container, adjusts the design size and only then starts the single route. Placement comes from
 * WindowClient, not from the arguments.
 */
#include "app/customer_display_window.h"

#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/screens.h"
#include "platform/window_manager.h"
#include "route_config/overlay_ui_feedback.h"
#include "services/customer_display/display_window_link.h"
#include "ui/general/landscape_pos/pages/customer_facing_display/customer_facing_display_page.h"
#include "ui/kit/theme.h"
#include "utils/log_service.h"

namespace {

// `adImages` is captured by value, so the page builder keeps its own list after the constructor's
// arguments are moved away.
std::vector<RouteEntry> displayRoutes(const QStringList& adImages)
{
    return {{"/",
             "CustomerFacingDisplayRoute",
             [adImages](const RouteInfo&, const PageContext& context) -> Page* {
                 return new CustomerFacingDisplayPage(context, adImages);
             },
             {},
             true}};
}

}  // namespace

int CustomerDisplayWindow::currentWindowId()
{
    return WindowClient::currentWindowId();
}

std::optional<QRect> CustomerDisplayWindow::placedScreenFrame()
{
    const QRect place = WindowClient::placement();
    if (!place.isValid()) return std::nullopt;
    const ScreenSource& screens = ScreenSource::current();
    const QList<QRect> frames = screens.frames();
    // Separate screens of one display share their coordinates: the name window 0 gave first.
    const QString name = WindowClient::placementScreen();
    // The index is shared by frames() and nameOf(). An empty or unknown name falls through to the
    // search by position.
    for (int i = 0; i < frames.size() && !name.isEmpty(); ++i)
        if (screens.nameOf(i) == name) return frames[i];
    // With screens at x 0 to 1919 and 1920 to 3839, a place 800 wide at x 1920 has its middle at
    // 2319 and gets the second frame. A middle outside every frame gives none.
    for (const QRect& frame : frames)
        if (frame.contains(place.center())) return frame;
    return std::nullopt;
}

QSizeF CustomerDisplayWindow::designSizeOn(const QSizeF& place, const QSizeF& screen)
{
    // An empty screen would mean a division by zero below, and an empty place a design size of
    // nothing.
    if (place.isEmpty() || screen.isEmpty()) return kDesignSize;
    // Takes the same share of the design size as the place takes of the screen: 640x720 on
    // 1280x720 gives 960x1080.
    const QSizeF kept(place.width() * kDesignSize.width() / screen.width(),
                      place.height() * kDesignSize.height() / screen.height());
    // Never narrower than the order column and a margin: a smaller screen's narrow place shows
    // the order smaller instead of cutting it.
    const double grow = std::max(1.0, kNarrowestWidth / kept.width());
    // Both sides grow by one factor, so the proportions stay. A 384x1080 place on a 1920x1080
    // screen is kept as 384x1080, then grows by 420/384 to 420x1181.25.
    return kept * grow;
}

std::optional<CustomerDisplayArguments> CustomerDisplayWindow::parse(const QStringList& arguments)
{
    if (arguments.isEmpty()) return std::nullopt;
    auto ignore = [&](const QString& why) -> std::optional<CustomerDisplayArguments> {
        LogService::info(QStringLiteral("start arguments ignored: ") + why);
        return std::nullopt;
    };
    // A lone "--company-id=..." ends here: it is logged, and the main window starts as usual.
    if (arguments.size() != 2) return ignore(QStringLiteral("%1 arguments").arg(arguments.size()));
    bool ok = false;
    const int id = arguments[0].toInt(&ok);
    if (!ok) return ignore(QStringLiteral("the window identifier is not a whole number"));
    QJsonParseError error;
    const QByteArray text = arguments[1].toUtf8();
    // Blank options count as an empty object, so the window starts with no theme and no images.
    // Text that fails to parse gives a null document, which the check below rejects together with
    // arrays.
    const QJsonDocument doc =
        text.trimmed().isEmpty() ? QJsonDocument(QJsonObject()) : QJsonDocument::fromJson(text, &error);
    if (!doc.isObject()) return ignore(QStringLiteral("the window options are not a JSON object"));
    CustomerDisplayArguments parsed;
    parsed.windowId = id;
    const QJsonObject options = doc.object();
    const QJsonValue theme = options.value(QStringLiteral("theme"));
    if (theme.isString()) parsed.theme = theme.toString();
    // A missing or non-array value yields an empty array, and entries that are not strings are
    // skipped: ["a.png", 3] leaves one image.
    for (const auto& image : options.value(QStringLiteral("adImages")).toArray())
        if (image.isString()) parsed.adImages << image.toString();
    return parsed;
}

std::unique_ptr<CustomerDisplayWindow> CustomerDisplayWindow::fromArguments(const QStringList& arguments)
{
    auto parsed = parse(arguments);
    if (!parsed) return nullptr;
    // The identifier is read before the next statement moves `parsed` away.
    std::shared_ptr<WindowChannel> channel = WindowClient::connectToParent(parsed->windowId);
    return std::make_unique<CustomerDisplayWindow>(std::move(*parsed), std::move(channel));
}

// The base class is initialized first, so displayRoutes() reads `arguments` before m_arguments
// takes its contents.
CustomerDisplayWindow::CustomerDisplayWindow(CustomerDisplayArguments arguments, std::shared_ptr<WindowChannel> channel)
    : RoleWindow(Role::None, kDesignSize, displayRoutes(arguments.adImages), overlayUiFeedback),
      m_arguments(std::move(arguments)),
      m_channel(std::move(channel))
{
    WindowClient::setCurrentWindowId(m_arguments.windowId);
    // Set before start(), so the link is already in the container when the first page is built.
    container().set(displayWindowLinkProvider, std::make_shared<DisplayWindowLink>(m_arguments.windowId, m_channel));
    setObjectName(QStringLiteral("CustomerDisplayWindow"));
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // Read as the key's text: no theme is "null", which names no colour and gives the base theme,
    // not the store's.
    const AppTheme theme = ThemeUtils::getPosTheme(m_arguments.theme.value_or(QStringLiteral("null")));
    setCurrentTheme(theme);
    container().set(appThemeProvider, theme);
    const QRect place = WindowClient::placement();
    // Sizes alone are compared: a window as large as its screen, or one with no known screen,
    // keeps kDesignSize.
    if (const auto screen = placedScreenFrame(); screen && screen->size() != place.size())
        setDesignSize(designSizeOn(place.size(), screen->size()));
    // Comes last because the theme, link and design size have to be in place before the route
    // opens.
    start();
}
