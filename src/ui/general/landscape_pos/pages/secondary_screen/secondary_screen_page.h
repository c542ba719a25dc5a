#pragma once

// The secondary display's root page: it shows the page of the latest route data that reached
// the display's receiver ("order", "creditCard", "receipt", "swipeCard", "main"), drawn with the
// theme kept from the first "order" data. A name it does not know shows an empty page.

#include <optional>

#include <QPointer>

#include "models/service/secondary_screen_service/secondary_screen_data.h"
#include "services/theme/theme_utils.h"
#include "ui/kit/page.h"

class QVBoxLayout;

class SecondaryScreenPage : public Page {
    Q_OBJECT
public:
    explicit SecondaryScreenPage(const PageContext& context);

    // Replaces the current route data and rebuilds the page.
    void onRouteData(const SecondaryScreenRouteData& data);

    const SecondaryScreenRouteData& routeData() const { return m_route; }
    const std::optional<AppTheme>& keptTheme() const { return m_theme; }
    // The page of the current route (an empty one for none).
    QWidget* current() const { return m_page; }

private:
    QWidget* getPageByRouter();
    QWidget* emptyPage() const;

    SecondaryScreenRouteData m_route;
    std::optional<AppTheme> m_theme;
    QVBoxLayout* m_layout;
    QPointer<QWidget> m_page;
};
