/*
 * Drives the secondary display's window from a table of three routes. The constructor hands the
 * table to RoleWindow and then starts the window; showRoute later replaces the whole route stack,
 * with either the display page or the "undefined" page. For the latter, the requested name travels
 * in an UndefinedRoute, which the route's builder turns into the message on screen.
 */
#include "app/secondary_display_window.h"

#include <nlohmann/json.hpp>

#include <QLabel>
#include <QVBoxLayout>

#include "route_config/overlay_ui_feedback.h"
#include "ui/general/landscape_pos/pages/secondary_screen/secondary_screen_page.h"
#include "ui/kit/style.h"

namespace {

// Carries the unmatched name from showRoute to the builder of the "undefined" route, which reads
// it back with argsAs.
struct UndefinedRoute : RouteArgs {
    QString name;
    QString toString() const override { return name; }
};

// An empty page, or one line of text.
class SecondaryDisplayTextPage : public Page {
public:
    SecondaryDisplayTextPage(const PageContext& context, const QString& text) : Page(context)
    {
        setObjectName(QStringLiteral("SecondaryDisplayTextPage"));
        setKind(this, "panel");
        // A custom QWidget subclass paints a style sheet background only with this attribute set.
        setAttribute(Qt::WA_StyledBackground);
        auto* column = new QVBoxLayout(this);
        if (text.isEmpty()) return;
        auto* label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("SecondaryDisplayTextPageText"));
        // The text can contain an arbitrary route name; under Qt's automatic format detection,
        // markup in that name would be rendered instead of shown.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
};

std::vector<RouteEntry> secondaryRoutes()
{
    return {{"/",
             "blank",
             [](const RouteInfo&, const PageContext& c) -> Page* { return new SecondaryDisplayTextPage(c, {}); },
             {},
             true},
            {"/secondScreen", "secondScreen",
             [](const RouteInfo&, const PageContext& c) -> Page* { return new SecondaryScreenPage(c); }},
            {"", "undefined", [](const RouteInfo& route, const PageContext& c) -> Page* {
                 // Without UndefinedRoute arguments the pointer is null, and the message then ends
                 // without a name.
                 const auto* args = route.argsAs<UndefinedRoute>();
                 return new SecondaryDisplayTextPage(
                     c, QStringLiteral("No route defined for ") + (args ? args->name : QString()));
             }}};
}

}  // namespace

SecondaryDisplayWindow::SecondaryDisplayWindow()
    : RoleWindow(Role::None, kDesignSize, secondaryRoutes(), overlayUiFeedback)
{
    setObjectName(QStringLiteral("SecondaryDisplayWindow"));
    start();
}

void SecondaryDisplayWindow::showRoute(const QString& name)
{
    if (name == QLatin1String("secondScreen")) {
        router().replaceAll(QStringLiteral("/secondScreen"));
        return;
    }
    auto args = std::make_shared<UndefinedRoute>();
    args->name = name;
    // This route has an empty path, so it is requested by its name, unlike the display page above.
    router().replaceAll(RouteRequest::byName(QStringLiteral("undefined"), std::move(args)));
}
