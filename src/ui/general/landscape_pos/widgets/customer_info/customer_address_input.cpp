/*
 * Turns typed or picked addresses into form fields and coordinates. Typing in the street field
 * waits out a delay, asks the maps service for suggestions and lists them in a drop-down; a picked
 * suggestion or saved address is written back into the fields. A change of street, city, state or
 * zip schedules geocoding into the caller's AddressPoint, while the map button geocodes at once
 * and publishes to the shared map state. Two counters mark the newest suggestion and geocoding
 * request, so a late answer to an older one is dropped. The delivery fee line is a separate widget
 * with no part in this.
 */
#include "ui/general/landscape_pos/widgets/customer_info/customer_address_input.h"

#include <nlohmann/json.hpp>

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "platform/run_for.h"
#include "providers/shared_state_providers.h"
#include "services/maps/maps_service.h"
#include "ui/general/landscape_pos/widgets/customer_info/customer_info_common.h"
#include "ui/general/landscape_pos/widgets/glyph_button.h"
#include "ui/kit/debounce.h"
#include "ui/kit/guarded.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/input/text_formatters.h"
#include "utils/translator.h"

namespace {
constexpr int kMapGlyph = 0xF35D;

// Reads a string member of a JSON value. A missing key, a value of another type or a non-object
// gives an empty string; contains() must come before j[key], since the const operator[] may not be
// used with an absent key.
QString textOf(const Json& j, const char* key)
{
    return j.is_object() && j.contains(key) && j[key].is_string() ? QString::fromStdString(j[key].get<std::string>())
                                                                  : QString();
}
}  // namespace

// The fields and the point belong to the caller and must outlive this widget. A null field is
// skipped wherever it is used, but refreshCoordinates writes through the point without a check.
CustomerAddressInput::CustomerAddressInput(ProviderContainer& container, AddressFields fields, AddressPoint* point,
                                           QWidget* parent)
    : QWidget(parent), m_container(container), m_fields(fields), m_point(point)
{
    setObjectName(QStringLiteral("CustomerAddressInput"));
    // Also sets m_label, which retranslate() fills at the end of this constructor.
    QHBoxLayout* row = customerrow::start(this, &m_label);

    auto* fieldBox = new QWidget;
    auto* fieldRow = new QHBoxLayout(fieldBox);
    fieldRow->setContentsMargins(0, 0, 0, 0);
    fieldRow->setSpacing(0);
    m_street = new FormattedLineEdit({}, fieldBox);
    m_street->setObjectName(QStringLiteral("CustomerStreetField"));
    customerrow::outline(m_street);
    fieldRow->addWidget(m_street, 1);
    m_savedButton = customerrow::addMenuButton(fieldBox, fieldRow, QStringLiteral("CustomerSavedAddressMenu"),
                                               [this] { runFor(this, askSaved()); });

    m_list = new QWidget;
    m_list->setObjectName(QStringLiteral("CustomerAddressSuggestions"));
    setKind(m_list, "outlinedList");
    m_list->setFixedWidth(kit::w(500));
    m_listRows = new QVBoxLayout(m_list);
    m_listRows->setContentsMargins(0, 0, 0, 0);
    m_listRows->setSpacing(0);
    m_controller = new DropdownController(this);
    auto* anchored = new CustomDropdownOverlay(m_controller, fieldBox, m_list, this);
    row->addWidget(anchored, 1);

    auto* mapBox = new QWidget(this);
    setKind(mapBox, "primaryFill");
    mapBox->setAttribute(Qt::WA_StyledBackground);
    mapBox->setFixedSize(kit::h(50), kit::h(50));
    auto* mapLayout = new QHBoxLayout(mapBox);
    mapLayout->setContentsMargins(0, 0, 0, 0);
    auto* map = new GlyphButton(
        kMapGlyph, kit::h(30), [this] { runFor(this, onOpenMap()); }, mapBox);
    map->setObjectName(QStringLiteral("CustomerAddressMapButton"));
    mapLayout->addWidget(map);
    row->addWidget(mapBox);

    // textEdited reports the user's typing and not setText(). The number rises at the keystroke,
    // before the delay, so an answer still out for the earlier text is outdated at once and not
    // 300 ms later.
    connect(m_street, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int number = ++m_suggestNumber;
        Debouncer::run(kSuggestTag, kSuggestDelayMs, this,
                       [this, text, number] { runFor(this, fetchSuggestions(text, number)); });
    });
    // textChanged also fires for text set by code, so a chosen suggestion or saved address is
    // geocoded like a typed one. The cast gives the list a single element type.
    for (QLineEdit* f : {static_cast<QLineEdit*>(m_street), m_fields.city, m_fields.state, m_fields.zip})
        if (f) connect(f, &QLineEdit::textChanged, this, [this] { scheduleCoordinates(); });
    // Watches the whole application, because a press beside the field goes to some other widget;
    // eventFilter() narrows it to this window.
    qApp->installEventFilter(this);
    retranslate();
}

CustomerAddressInput::~CustomerAddressInput()
{
    qApp->removeEventFilter(this);
}

void CustomerAddressInput::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // An address already in the fields when the form opens is geocoded on first show, unless a
    // change of text has scheduled that before.
    if (!m_drawnOnce) scheduleCoordinates();
}

// ---- suggestions ----

QCoro::Task<> CustomerAddressInput::fetchSuggestions(QString text, int number)
{
    // An emptied field closes the list without asking the service.
    if (text.isEmpty()) {
        m_suggestions.clear();
        showSuggestions();
        co_return;
    }
    auto fetching = maps::fetchSuggestions(text);
    const auto answer = co_await guardedBy(this, fetching);
    // Only the newest typing's answer is shown.
    if (number != m_suggestNumber || !answer) co_return;
    // Without an answer the code has returned above and the earlier list stays; an answer with no
    // entries replaces it and closes the drop-down.
    m_suggestions = *answer;
    showSuggestions();
    if (!m_suggestions.isEmpty()) m_controller->show();
}

// Rebuilds the rows from m_suggestions. Call it after each change of that list, because a row
// keeps just its index and would otherwise pick from the new list by an old position.
void CustomerAddressInput::showSuggestions()
{
    while (QLayoutItem* item = m_listRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int i = 0; i < m_suggestions.size(); ++i) {
        SimpleButtonOptions look;
        look.fontSize = 22;
        look.height = kit::h(56);
        look.foregroundColor = kit::black87;
        look.textAlign = Qt::AlignLeft | Qt::AlignVCenter;
        look.padding = QMargins(kit::w(12), 0, kit::w(12), 0);
        auto* entry = new SimpleButton(
            textOf(m_suggestions[i], "description"), [this, i] { chooseSuggestion(i); }, look, m_list);
        entry->setObjectName(QStringLiteral("CustomerAddressSuggestion_") + QString::number(i));
        m_listRows->addWidget(entry);
    }
    // Rows are 56 design units high with no spacing, so three suggestions give three times
    // kit::h(56). An empty list keeps the height of one row.
    m_list->setFixedHeight(kit::h(56) * std::max<int>(1, int(m_suggestions.size())));
    if (m_suggestions.isEmpty()) m_controller->hide();
    scheduleCoordinates();
}

bool CustomerAddressInput::suggestionsOpen() const
{
    return m_controller->isShowing();
}

// City and state are overwritten when the suggestion has them, the zip in either case. A position
// outside the list does nothing.
void CustomerAddressInput::chooseSuggestion(int position)
{
    if (position < 0 || position >= m_suggestions.size()) return;
    const customertext::SuggestionFill fill = customertext::fillFromSuggestion(m_suggestions[position]);
    // Text set here is no typing: no suggestions are asked for it.
    m_street->setValue(fill.street);
    if (fill.city && m_fields.city) m_fields.city->setText(*fill.city);
    if (fill.state && m_fields.state) m_fields.state->setText(*fill.state);
    if (m_fields.zip) m_fields.zip->setText(fill.zip);
    // Both steps are needed: the raised number discards an answer to a request already sent, and
    // the cancel stops one still waiting for its delay. Either could reopen the list after the
    // choice.
    ++m_suggestNumber;
    Debouncer::cancel(kSuggestTag);
    m_suggestions.clear();
    showSuggestions();
}

// A press outside the street field closes the list and takes the focus off the field. This happens
// after a delay, and the event is passed on, so the pressed widget handles its press first.
// isWidgetType() must be tested before the cast.
bool CustomerAddressInput::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && watched != m_street &&
        static_cast<QWidget*>(watched)->window() == window() && isVisible()) {
        Debouncer::run(kTapOutsideTag, kTapOutsideDelayMs, this, [this] {
            m_controller->hide();
            if (m_street->hasFocus()) m_street->clearFocus();
        });
    }
    return QWidget::eventFilter(watched, event);
}

// ---- saved addresses ----

void CustomerAddressInput::setSavedAddresses(QList<CustomerAddress> addresses)
{
    // The menu button shows from two saved addresses up; with none or one it is hidden.
    m_saved = std::move(addresses);
    m_savedButton->setVisible(hasSavedMenu());
}

// Keeps the order of m_saved and leaves none out, since the menu's answer is looked up in m_saved.
QStringList CustomerAddressInput::savedEntries() const
{
    QStringList out;
    for (const CustomerAddress& a : m_saved) out << a.getFullAddress();
    return out;
}

// A value the saved address lacks empties its field, so nothing of the address shown before is
// mixed into the chosen one.
void CustomerAddressInput::chooseSaved(int position)
{
    const CustomerAddress* a = chosenById(m_saved, position);
    if (!a) return;
    m_street->setValue(a->street.value_or(QString()));
    if (m_fields.street2) m_fields.street2->setText(a->address2.value_or(QString()));
    if (m_fields.city) m_fields.city->setText(a->city.value_or(QString()));
    if (m_fields.state) m_fields.state->setText(a->state.value_or(QString()));
    if (m_fields.zip) m_fields.zip->setText(a->postalCode.value_or(QString()));
    if (m_fields.organization) m_fields.organization->setText(a->organization.value_or(QString()));
}

QCoro::Task<> CustomerAddressInput::askSaved()
{
    if (!hasSavedMenu()) co_return;
    auto* menu = new CustomerChoiceMenu(m_street, savedEntries(), QStringLiteral("CustomerSavedAddressEntry_"));
    auto asking = menu->ask();
    const auto chosen = co_await guardedBy(this, asking);
    if (chosen) chooseSaved(*chosen);
}

// ---- coordinates ----

void CustomerAddressInput::scheduleCoordinates()
{
    auto text = [](QLineEdit* f) { return f ? f->text() : QString(); };
    // The separator keeps the field borders in the comparison: city "AB" with state "C" and city
    // "A" with state "BC" would otherwise both read "ABC" and count as unchanged.
    const QString drawn =
        QStringList{m_street->text(), text(m_fields.city), text(m_fields.state), text(m_fields.zip)}.join(QChar(0x1F));
    // Unchanged text returns before the number rises, so a request still out for this same address
    // keeps its right to answer.
    if (m_drawnOnce && drawn == m_lastDrawn) return;
    m_drawnOnce = true;
    m_lastDrawn = drawn;
    const QString query =
        maps::orderAddressQuery(m_street->text(), text(m_fields.city), text(m_fields.state), text(m_fields.zip));
    // Taken when the text changes, not when the request leaves: an answer for the old address is
    // refused even while the new one waits for its delay. onOpenMap() draws from the same counter.
    const int number = ++m_geocodeNumber;
    Debouncer::run(kGeocodeTag, kGeocodeDelayMs, this,
                   [this, query, number] { runFor(this, refreshCoordinates(query, number)); });
}

QCoro::Task<> CustomerAddressInput::refreshCoordinates(QString query, int number)
{
    const QString key = maps::storeKey();
    if (key.isEmpty()) co_return;  // no store key: the coordinates stay as they are
    try {
        auto geocoding = maps::geocode(query, key);
        const QList<Json> results = co_await guardedBy(this, geocoding);
        if (number != m_geocodeNumber) co_return;
        if (const auto at = maps::firstLocation(results)) {
            m_point->lat = at->first;
            m_point->lng = at->second;
        }
    } catch (const std::exception& e) {
        // A failure keeps the coordinates found before: no address is stored at 0,0 for it.
        qDebug().noquote() << QStringLiteral("Geocoding failed: ") + QString::fromUtf8(e.what());
    }
}

// Publishes a state with toggleMap set even when there is no store key, the request fails or no
// location is found; the coordinates are then not filled in, and the map panel falls back to a
// search for the store.
QCoro::Task<> CustomerAddressInput::onOpenMap()
{
    auto text = [](QLineEdit* f) { return f ? f->text() : QString(); };
    const QString query =
        maps::orderAddressQuery(m_street->text(), text(m_fields.city), text(m_fields.state), text(m_fields.zip));
    const int number = ++m_geocodeNumber;
    CustomerAddressMapDto state;
    state.toggleMap = true;
    const QString key = maps::storeKey();
    if (!key.isEmpty()) {
        try {
            auto geocoding = maps::geocode(query, key);
            const QList<Json> results = co_await guardedBy(this, geocoding);
            // An edit of the address or a second press during the wait raises the number, and this
            // call then leaves the map state as it was.
            if (number != m_geocodeNumber) co_return;
            if (const auto at = maps::firstLocation(results)) {
                state.lat = at->first;
                state.lng = at->second;
            }
        } catch (const std::exception& e) {
            qDebug().noquote() << QStringLiteral("Geocoding failed: ") + QString::fromUtf8(e.what());
        }
    }
    m_container.notifier(customerAddressMapProvider)->setState(state);
}

void CustomerAddressInput::retranslate()
{
    m_label->setText(Translator::tr(QStringLiteral("customerInfo.street")));
}

void CustomerAddressInput::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

// ---- delivery fee ----

CustomerDeliveryFeeInput::CustomerDeliveryFeeInput(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CustomerDeliveryFeeInput"));
    QHBoxLayout* row = customerrow::start(this, &m_label);
    m_field = new FormattedLineEdit({currencyInput()}, this);
    m_field->setObjectName(QStringLiteral("CustomerDeliveryFeeField"));
    // A hint for on-screen keyboards that does not restrict the text; shaping the input is left to
    // the currencyInput() formatter.
    m_field->setInputMethodHints(Qt::ImhDigitsOnly);
    customerrow::outline(m_field);
    row->addWidget(m_field, 1);
    m_label->setText(Translator::tr(QStringLiteral("customerInfo.deliveryFee")));
}

void CustomerDeliveryFeeInput::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_label->setText(Translator::tr(QStringLiteral("customerInfo.deliveryFee")));
    QWidget::changeEvent(event);
}
