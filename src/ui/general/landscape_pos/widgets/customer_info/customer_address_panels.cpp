/*
 * Shows the way to a customer's address in two panels that watch the same shared map state. One
 * builds a map URL and opens it in the browser; the other fetches distance and travel time and
 * shows them as text. Each has a travel mode bar whose choice triggers a new load, and a cancel
 * button that resets the shared state. New coordinates in that state also trigger a load, and the
 * route panel numbers its requests so that an older answer cannot replace a newer one.
 */
#include "ui/general/landscape_pos/widgets/customer_info/customer_address_panels.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "platform/run_for.h"
#include "platform/web_view_host.h"
#include "providers/shared_state_providers.h"
#include "services/maps/maps_service.h"
#include "ui/kit/guarded.h"
#include "ui/kit/icons.h"
#include "ui/kit/load_state.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "utils/translator.h"

namespace {

// Both panels pass an action that resets the shared map state; the button itself closes nothing.
Button* cancelButton(QWidget* parent, std::function<void()> action)
{
    ButtonOptions look;
    look.label = QStringLiteral("Cancel");
    look.color = kit::black;
    look.borderColor = kit::black;
    look.fontSize = 26;
    look.height = kit::h(70);
    look.action = std::move(action);
    auto* button = new Button(look, parent);
    button->setObjectName(QStringLiteral("CustomerMapCancelButton"));
    return button;
}
}  // namespace

// One mode of the bar, filled in the dark primary colour while chosen.
class TravelModeButton : public QAbstractButton {
public:
    TravelModeButton(int glyph, QWidget* parent) : QAbstractButton(parent), m_glyph(glyph)
    {
        setCheckable(true);
        setFixedHeight(kit::h(70));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const AppTheme& theme = currentTheme();
        p.fillRect(rect(), isChecked() ? theme.primaryDark : theme.primary);
        const int side = kit::h(40);
        // Centres the glyph: with a width of 200 and a side of 40 it starts at 100 - 20 = 80,
        // leaving 80 on either side.
        p.drawPixmap(width() / 2 - side / 2, height() / 2 - side / 2,
                     icons::korGlyph(m_glyph, side, isChecked() ? kit::white : theme.primaryDark));
    }

private:
    int m_glyph;
};

// The order is shared: the bar's glyphs and buttons are matched to these modes by index, so a
// change here needs the same change in the constructor. The strings also go into the map URL and
// the route request.
const QStringList& TravelModeBar::modes()
{
    static const QStringList list{QStringLiteral("driving"), QStringLiteral("bicycling"), QStringLiteral("walking")};
    return list;
}

TravelModeBar::TravelModeBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TravelModeBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const int glyphs[] = {0xF321, 0xF320, 0xF322};
    for (int i = 0; i < 3; ++i) {
        auto* button = new TravelModeButton(glyphs[i], this);
        const QString mode = modes()[i];
        button->setObjectName(QStringLiteral("TravelMode_") + mode);
        button->setChecked(mode == m_mode);
        connect(button, &QAbstractButton::clicked, this, [this, mode] {
            // A click has already toggled the checkable button, so pressing the chosen mode
            // unchecks it; setMode() checks it again and unchecks the others. It runs before the
            // signal because the panels read the bar's mode in their handlers.
            setMode(mode);
            emit chosen(mode);
        });
        row->addWidget(button);
        m_buttons << button;
    }
}

// Emits nothing, so a caller that sets the mode from code must start the load itself. A mode not
// in modes() leaves every button unchecked.
void TravelModeBar::setMode(const QString& mode)
{
    m_mode = mode;
    for (int i = 0; i < m_buttons.size(); ++i) m_buttons[i]->setChecked(modes()[i] == mode);
}

// ---- the web map ----

QString CustomerInfoAddressMap::getGoogleMapUrl(const CustomerAddressMapDto& state, const QString& mode)
{
    const auto branch = LocalStorage::branch();
    if (state.lat && state.lng)
        return maps::routeUrl(branch ? branch->latitude.value_or(0) : 0, branch ? branch->longitude.value_or(0) : 0,
                              *state.lat, *state.lng, mode);
    // Without a destination there is no route to draw: the map searches for the store by name, or
    // for an empty text when no branch is stored. The mode plays no part here.
    return maps::placeSearchUrl(branch ? branch->name.value_or(QString()) : QString());
}

CustomerInfoAddressMap::CustomerInfoAddressMap(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), m_container(container)
{
    setObjectName(QStringLiteral("CustomerInfoAddressMap"));
    setKind(this, "panel");
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* viewBox = new QWidget(this);
    viewBox->setFixedHeight(qRound(kit::screenSize().height() * 2 / 3));
    auto* viewColumn = new QVBoxLayout(viewBox);
    // The map opens in the terminal's browser; the panel names the address it shows.
    m_view = new QLabel(viewBox);
    m_view->setObjectName(QStringLiteral("CustomerMapAddress"));
    m_view->setTextFormat(Qt::PlainText);
    m_view->setWordWrap(true);
    m_view->setAlignment(Qt::AlignCenter);
    setTextSize(m_view, 20);
    setTextColour(m_view, kit::grey700);
    m_view->hide();
    viewColumn->addWidget(m_view, 1);
    column->addWidget(viewBox);
    m_bar = new TravelModeBar(this);
    // A mode chosen before the first load is not lost: start() loads with whatever the bar shows
    // by then.
    connect(m_bar, &TravelModeBar::chosen, this, [this] {
        if (!m_loading) load();
    });
    column->addWidget(m_bar);
    column->addStretch(1);
    column->addWidget(
        cancelButton(this, [this] { m_container.notifier(customerAddressMapProvider)->resetCustomerAddressMap(); }));

    // The comparison must come before m_state is replaced. A page opens just for new coordinates
    // with the map switched on, so a state that closes the map or repeats the position opens none.
    m_state = container.watch(customerAddressMapProvider, this, [this](const CustomerAddressMapDto& state) {
        const bool moved = state.lat != m_state.lat || state.lng != m_state.lng;
        m_state = state;
        redraw();
        if (!m_loading && state.toggleMap && moved) load();
    });
    redraw();
    // The view starts once the panel is on screen; the first load takes the values of then.
    QMetaObject::invokeMethod(
        this, [this] { start(); }, Qt::QueuedConnection);
}

// Setting the same mode again returns early, as each load() opens a browser page. A press on the
// bar does not pass through here and loads even for the mode already chosen.
void CustomerInfoAddressMap::setMode(const QString& mode)
{
    if (mode == m_bar->mode()) return;
    m_bar->setMode(mode);
    if (!m_loading) load();
}

// m_loading stays set until the first load is done, so changes of mode or position before it alter
// the values it reads and start no load of their own.
void CustomerInfoAddressMap::start()
{
    load();
    m_loading = false;
    redraw();
}

// Each call asks the browser to open the URL, so it must not serve as a mere redraw. m_loaded
// records the URL whether or not it opened; on failure the text turns red and still shows the
// address.
void CustomerInfoAddressMap::load()
{
    const QUrl url(getGoogleMapUrl(m_state, m_bar->mode()));
    m_loaded << url;
    // Said as it is: open in the browser, or not opened at all.
    const bool opened = WebViewHost::current().open(url);
    m_view->setText(Translator::tr(opened ? QStringLiteral("customerInfo.mapInBrowser")
                                          : QStringLiteral("customerInfo.mapNotOpened")) +
                    u'\n' + url.toString());
    setTextColour(m_view, opened ? kit::grey700 : kit::red);
}

void CustomerInfoAddressMap::redraw()
{
    m_view->setVisible(!m_loading);
    // The travel mode matters for a route alone, so the bar is hidden while the map shows the
    // store search.
    m_bar->setVisible(m_state.lat && m_state.lng);
}

// ---- the route panel ----

CustomerDeliveryInfo::CustomerDeliveryInfo(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), m_container(container)
{
    setObjectName(QStringLiteral("CustomerDeliveryInfo"));
    setKind(this, "panel");
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kit::w(20), kit::h(20), kit::w(20), kit::h(20));
    column->setSpacing(kit::h(16));
    m_bar = new TravelModeBar(this);
    connect(m_bar, &TravelModeBar::chosen, this, [this] { refresh(); });
    column->addWidget(m_bar);
    // The route loads where it shows, with the kit's bound and a Retry that asks again.
    auto* route = new QWidget;
    auto* routeColumn = new QVBoxLayout(route);
    routeColumn->setContentsMargins(0, 0, 0, 0);
    // Creates both labels through the addresses of the members; they live inside the route widget
    // and so show only while LoadState shows it.
    for (QLabel** label : {&m_distanceLabel, &m_durationLabel}) {
        *label = new QLabel(route);
        (*label)->setTextFormat(Qt::PlainText);
        setTextSize(*label, 24);
        routeColumn->addWidget(*label);
    }
    m_routeLoad = new LoadState(route, this);
    m_routeLoad->setObjectName(QStringLiteral("CustomerRouteLoad"));
    m_routeLoad->setSpinnerColor(currentTheme().primary);
    m_routeLoad->setRetry([this] { refresh(); });
    column->addWidget(m_routeLoad);
    m_distanceLabel->setObjectName(QStringLiteral("CustomerRouteDistance"));
    m_durationLabel->setObjectName(QStringLiteral("CustomerRouteDuration"));
    column->addStretch(1);
    column->addWidget(
        cancelButton(this, [this] { m_container.notifier(customerAddressMapProvider)->resetCustomerAddressMap(); }));
    // Compared with the old state before that is replaced. Other changes need no new request, and
    // the redraw covers them.
    m_state = container.watch(customerAddressMapProvider, this, [this](const CustomerAddressMapDto& state) {
        const bool moved = state.lat != m_state.lat || state.lng != m_state.lng;
        m_state = state;
        if (moved) refresh();
        redraw();
    });
    // Comes last because it reads m_state and touches the bar, the labels and the load widget,
    // which must exist by then.
    refresh();
}

// The bar's setMode() does not signal, hence the explicit refresh. Setting the same mode asks
// again.
void CustomerDeliveryInfo::setMode(const QString& mode)
{
    m_bar->setMode(mode);
    refresh();
}

void CustomerDeliveryInfo::refresh()
{
    const auto branch = LocalStorage::branch();
    const QString key = maps::storeKey();
    // Cleared before the request, so the old distance and time are never shown under a new mode or
    // address.
    m_distance.reset();
    m_duration.reset();
    // A route needs the customer's position, the branch's position and a store key; if one is
    // missing, no request is sent.
    if (m_state.lat && m_state.lng && branch && branch->latitude && branch->longitude && !key.isEmpty()) {
        // fetch() compares this number with m_requests after its wait. With request 4 still out
        // and 5 started, the answer to 4 finds 5 and returns, and the spinner keeps running for 5.
        const int number = ++m_requests;
        m_loading = true;
        m_routeFailed = false;
        // Started before the fetch, so that even an answer that comes at once ends a loading state
        // already begun.
        m_routeLoad->begin();
        runFor(this,
               fetch(*branch->latitude, *branch->longitude, *m_state.lat, *m_state.lng, m_bar->mode(), key, number));
    } else {
        ++m_requests;  // an answer still out is no longer wanted
        m_loading = false;
    }
    redraw();
}

// The strings are taken by value because the coroutine goes on after refresh() has returned and
// its locals are gone.
QCoro::Task<> CustomerDeliveryInfo::fetch(double originLat, double originLng, double lat, double lng, QString mode,
                                          QString key, int number)
{
    maps::RouteSummary summary;
    std::exception_ptr failed;
    try {
        auto fetching = maps::fetchRoute(originLat, originLng, lat, lng, mode, key);
        summary = co_await guardedBy(this, fetching);
    } catch (const std::exception&) {
        summary = {};
        // Kept for after the number check, so that a failure of an outdated request is dropped
        // just like its answer and does not replace the newer one's spinner.
        failed = std::current_exception();
    }
    // Only the newest request's answer is shown, and only it ends the loading.
    if (number != m_requests) co_return;
    m_distance = summary.distance;
    m_duration = summary.duration;
    m_loading = false;
    m_routeFailed = bool(failed);
    if (failed)
        m_routeLoad->fail(failed);
    else
        m_routeLoad->finish();
    redraw();
}

// Empty when neither value is known. If just the time is known, the line still appears, with
// nothing after "Distance: ".
QString CustomerDeliveryInfo::distanceLine() const
{
    if (!m_distance && !m_duration) return {};
    return QStringLiteral("Distance: ") + m_distance.value_or(QString());
}

QString CustomerDeliveryInfo::durationLine() const
{
    if (!m_distance && !m_duration) return {};
    // Gives for example "Est. time (walking): 12 mins". The bar's mode fits the value, because a
    // change of mode goes through refresh(), which clears the old time.
    return QStringLiteral("Est. time (") + m_bar->mode() + QStringLiteral("): ") + m_duration.value_or(QString());
}

// Sets visibility from the state alone, so it may be called at any point. While loading or after a
// failure the load widget shows without the two lines; with a distance or time it shows both
// lines; a successful answer with neither hides it. Without coordinates the bar is hidden too,
// leaving the cancel button.
void CustomerDeliveryInfo::redraw()
{
    const bool located = m_state.lat && m_state.lng;
    m_bar->setVisible(located);
    m_routeLoad->setVisible(located && (m_loading || m_routeFailed || m_distance || m_duration));
    const bool shown = located && !m_loading && (m_distance || m_duration);
    m_distanceLabel->setVisible(shown);
    m_durationLabel->setVisible(shown);
    m_distanceLabel->setText(distanceLine());
    m_durationLabel->setText(durationLine());
}
