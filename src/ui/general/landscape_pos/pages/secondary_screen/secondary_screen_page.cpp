/*
 * Shows one child page at a time, chosen by the name of the route data last received. The
 * constructor connects to the receiver and builds the first page from its latest data; after that
 * each signal replaces the page through onRouteData. Both paths must settle m_route before calling
 * getPageByRouter, which takes its choice from there. The theme outlives a single route: a
 * readable order sets it, and the card and receipt pages then rely on it.
 */
#include "ui/general/landscape_pos/pages/secondary_screen/secondary_screen_page.h"

#include <nlohmann/json.hpp>

#include <QVBoxLayout>

#include "services/secondary_screen/secondary_display_receiver.h"
#include "ui/general/landscape_pos/widgets/secondary_screen/secondary_screen_credit_card_page.h"
#include "ui/general/landscape_pos/widgets/secondary_screen/secondary_screen_views.h"
#include "ui/kit/style.h"
#include "utils/log_service.h"

namespace {

// The record of a route's data, read from its JSON text form again.
template <class T>
std::optional<T> read(const std::optional<Json>& data, const QString& route)
{
    // A parse or fromJson exception ends here as a log line and nullopt, so it doesn't escape into
    // the signal handler.
    try {
        if (data && data->is_object()) return T::fromJson(Json::parse(data->dump()));
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("secondary display: the \"%1\" data cannot be read: %2")
                              .arg(route, QString::fromUtf8(e.what())));
        return std::nullopt;
    }
    // Reached without an exception, when data is absent or is another kind of JSON, such as an
    // array or null.
    LogService::error(QStringLiteral("secondary display: the \"%1\" data is not an object").arg(route));
    return std::nullopt;
}

}  // namespace

SecondaryScreenPage::SecondaryScreenPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("SecondaryScreenPage"));
    setKind(this, "panel");
    setAttribute(Qt::WA_StyledBackground);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    const auto receiver = container().read(secondaryDisplayReceiverProvider);
    connect(receiver.get(), &SecondaryDisplayReceiver::received, this, &SecondaryScreenPage::onRouteData);
    // The connection brings only later signals, so data that arrived before this page existed is
    // picked up here.
    if (receiver->latest()) m_route = *receiver->latest();
    m_page = getPageByRouter();
    m_layout->addWidget(m_page);
}

void SecondaryScreenPage::onRouteData(const SecondaryScreenRouteData& data)
{
    m_route = data;
    if (m_page) {
        m_layout->removeWidget(m_page);
        // removeWidget leaves the old page a child of this widget, so it must be hidden until the
        // event loop deletes it.
        m_page->hide();
        m_page->deleteLater();
    }
    m_page = getPageByRouter();
    m_layout->addWidget(m_page);
}

QWidget* SecondaryScreenPage::emptyPage() const
{
    // Has no parent yet; the caller's addWidget gives it one, and with it an owner.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("SecondaryScreenEmptyPage"));
    return page;
}

QWidget* SecondaryScreenPage::getPageByRouter()
{
    const QString& name = m_route.routeName;
    if (name == QLatin1String("order")) {
        auto data = read<SecondaryScreenData>(m_route.data, name);
        if (!data || !data->order) return emptyPage();
        // Set once: if the first order brings colour A and the next colour B, both are drawn with
        // A.
        if (!m_theme) m_theme = ThemeUtils::getPosTheme(data->themeColor);
        return new SecondaryScreenOrderPage(context(), std::move(*data), *m_theme);
    }
    if (name == QLatin1String("main")) {
        QStringList urls;
        // Data that isn't an array leaves the list empty. A non-string element becomes its JSON
        // text, so 5 gives "5"; dumping strings too would add quotes.
        if (m_route.data && m_route.data->is_array())
            for (const Json& url : *m_route.data)
                urls << (url.is_string() ? QString::fromStdString(url.get<std::string>())
                                         : QString::fromStdString(url.dump()));
        return new SecondaryScreenMainPage(context(), urls);
    }
    // The card and receipt pages need the theme of an "order" first; before one they show the
    // empty page.
    if (!m_theme) {
        if (name == QLatin1String("creditCard") || name == QLatin1String("receipt") ||
            name == QLatin1String("swipeCard"))
            LogService::info(QStringLiteral("secondary display: \"%1\" before any order, nothing shown").arg(name));
        return emptyPage();
    }
    if (name == QLatin1String("creditCard")) {
        auto data = read<SecondaryScreenPaymentData>(m_route.data, name);
        if (!data || !data->order) return emptyPage();
        return new SecondaryScreenCreditCardPage(context(), std::move(*data), *m_theme);
    }
    if (name == QLatin1String("receipt")) {
        auto data = read<SecondaryScreenReceiptData>(m_route.data, name);
        if (!data) return emptyPage();
        return new SecondaryScreenReceiptPage(context(), std::move(*data), *m_theme);
    }
    if (name == QLatin1String("swipeCard")) return new SecondaryScreenSwipeAlertPage(context(), *m_theme);
    return emptyPage();
}
