/*
 * Loads one menu item's on-sale state from the cloud, lets staff change it and sends the change
 * back with a PUT. The rules are static functions that work only on the state, JSON and time
 * passed to them, and the popup's methods apply them to the one State it holds. A tap in the body
 * calls a method here, which changes that State and has the body drawn again from it. Loading and
 * saving are coroutines that redraw before they wait and again when they fail. A load has to
 * succeed first, because saving does nothing without item data.
 */
#include "ui/general/landscape_pos/widgets/menu_item_available_popup/menu_item_available_popup.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include <QVBoxLayout>

#include "extensions/date_time_extension.h"
#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "services/cloud/cloud_client.h"
#include "services/http/interceptor/http_interceptor.h"
#include "ui/general/landscape_pos/widgets/menu_item_available_popup/menu_item_available_popup_content.h"
#include "ui/kit/style.h"
#include "utils/log_service.h"

namespace {

const char* const kMenuItems = "/api/v1/menu-items/";

// None when the key is missing, its value is not text, or the text does not parse, so callers have
// a single case to handle.
std::optional<DateTime> dateOf(const Json& object, const char* key)
{
    if (!object.is_object()) return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return DateTime::parse(QString::fromStdString(it->get<std::string>()));
}

// A whole number from a JSON number or a numeric text; none for anything else.
std::optional<int> wholeNumber(const Json& value)
{
    if (value.is_number_integer()) {
        const auto v = value.get<long long>();
        // The range is checked before narrowing to int, so 3000000000 gives none instead of a
        // wrapped number.
        if (v < INT_MIN || v > INT_MAX) return std::nullopt;
        return int(v);
    }
    if (value.is_number()) {
        const double v = value.get<double>();
        // The limit of 1e9 lies inside the range of int, which keeps the cast below defined. The
        // fraction is dropped towards zero: 2.9 gives 2 and -2.9 gives -2.
        if (!std::isfinite(v) || std::abs(v) > 1e9) return std::nullopt;
        return int(std::trunc(v));
    }
    if (value.is_string()) {
        bool ok = false;
        // Spaces around the digits are accepted, so " 3 " gives 3, while "3.0" is no whole number
        // to toInt and gives none.
        const int v = QString::fromStdString(value.get<std::string>()).trimmed().toInt(&ok);
        if (ok) return v;
    }
    return std::nullopt;
}

// Strict on purpose of the type: 1, "true", null and a missing key all count as false.
bool exactlyTrue(const Json& object, const char* key)
{
    if (!object.is_object()) return false;
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

// 23:59:59 local on that day.
DateTime endOfDay(const QDate& day)
{
    return DateTime::fromParts(day.year(), day.month(), day.day(), 23, 59, 59).value_or(DateTime());
}

// Whether an answer of the service says so: a JSON object whose "code" is 0.
bool succeeded(const std::optional<Json>& answer)
{
    // The code is compared as a number, so 0 and 0.0 both pass, while the text "0" or a missing
    // code counts as a failure.
    if (!answer) return false;
    const auto it = answer->find("code");
    return it != answer->end() && it->is_number() && it->get<double>() == 0;
}

}  // namespace

// ---- the rules ----

QString MenuItemAvailablePopup::itemPath(int menuItemId)
{
    // Item 42 gives "/api/v1/menu-items/42". The menu's number is not part of this address, unlike
    // the one for saving.
    return QString::fromLatin1(kMenuItems) + QString::number(menuItemId);
}

// Menu 7 and item 42 give "/api/v1/menu-items/7/42/pos-update-sold-out"; the menu comes first, so
// swapping the arguments would address another item.
QString MenuItemAvailablePopup::soldOutPath(int menuId, int menuItemId)
{
    return QString::fromLatin1(kMenuItems) + QString::number(menuId) + QLatin1Char('/') + QString::number(menuItemId) +
           QStringLiteral("/pos-update-sold-out");
}

// The number is returned without a range check, which is left to the caller. If the first spelling
// is present but holds no number, the result is `missing` and the second spelling is not tried.
int MenuItemAvailablePopup::storedOption(const Json& data, int missing)
{
    if (!data.is_object()) return missing;
    // The service spells the key both ways; the first spelling wins when it is there.
    auto it = data.find("itemSoldOutOpton");
    if (it == data.end()) it = data.find("itemSoldOutOption");
    if (it == data.end()) return missing;
    return wholeNumber(*it).value_or(missing);
}

// Works on a copy of the state and returns it, so fields not set here, such as editing, errorText
// and reloadCounter, carry over from before the load.
MenuItemAvailablePopup::State MenuItemAvailablePopup::applyLoadedData(State state, const Json& data,
                                                                      const DateTime& now)
{
    state.itemData = data;
    const bool soldOut = exactlyTrue(data, "isSoldOut");
    state.available = !soldOut;
    if (!soldOut) {
        state.option = TodayOpenHour;
        state.customRange.reset();
        return state;
    }
    int option = storedOption(data, TodayOpenHour);
    // A missing number has already become TodayOpenHour above; a number outside the six periods
    // becomes OneHour. So no number gives 1, while 0 or 9 gives 2.
    if (option < TodayOpenHour || option > Custom) option = OneHour;
    state.option = option;
    if (option != Custom) {
        state.customRange.reset();
        return state;
    }
    const auto end = dateOf(data, "snoozeEnd");
    if (!end) return state;  // the custom range stays as it was
    // The start is the time of this load, not a stored one, and the end is widened to the last
    // second of its local day. A stored end of 5:08 PM on Dec 14 becomes 23:59:59 on Dec 14.
    state.customRange = CustomRange{now, endOfDay(end->toLocal().date())};
    return state;
}

// The day is taken in local time before converting back. At 03:00 UTC on Dec 15, in a zone five
// hours behind, it is still Dec 14, so the result is 04:59:59 UTC on Dec 15.
DateTime MenuItemAvailablePopup::_endOfTodayLocalUtc(const DateTime& now)
{
    return endOfDay(now.toLocal().date()).toUtc();
}

// Looks for the first enabled entry of today's weekday and turns its closing time into a moment
// after now. Without such an entry, or when its end cannot be read, the period runs to the end of
// the local day.
DateTime MenuItemAvailablePopup::_snoozeEndFromOpenDays(const Json* openDays, const DateTime& nowUtc)
{
    const DateTime local = nowUtc.toLocal();
    const int today = local.weekday() % 7;  // Sunday 0 ... Saturday 6
    if (openDays && openDays->is_array()) {
        for (const Json& entry : *openDays) {
            // contains() has to come before the lookup, because reading an absent key from a
            // constant JSON object is undefined. A "day" that is no number never equals today, so
            // that entry is skipped.
            if (!entry.is_object() || !entry.contains("day") || wholeNumber(entry["day"]) != today ||
                !exactlyTrue(entry, "isEnabled"))
                continue;
            const auto closing = dateOf(entry, "end");
            if (!closing) break;
            // The closing time as written, on today's local date.
            auto end = DateTime::fromParts(local.year(), local.month(), local.day(), closing->hour(), closing->minute(),
                                           closing->second());
            if (!end) break;
            // A closing time at or before now is taken to belong to the next day. At 22:30 with a
            // closing time of 02:00, today's 02:00 has passed, so 24 hours are added and the
            // period ends at 02:00 tomorrow.
            if (!end->isAfter(local)) end = end->addSeconds(86400);
            const DateTime utc = end->toUtc();
            // Keeps the end later than the start in any case; the fallback is one hour from now.
            return utc.isAfter(nowUtc) ? utc : nowUtc.addSeconds(3600);
        }
    }
    return _endOfTodayLocalUtc(nowUtc);
}

Json MenuItemAvailablePopup::_utcIso(const std::optional<DateTime>& t)
{
    if (!t) return nullptr;
    return t->toUtc().toIso8601String().toStdString();
}

// Both times derive from the same `now`, so the period has its exact length: TwoHours saved at
// 17:08:00 UTC ends at 19:08:00 UTC. For an available item both times are sent as null and the
// option goes back to TodayOpenHour, whatever was chosen before.
Json MenuItemAvailablePopup::buildSoldOutPayload(const State& state, const DateTime& now)
{
    Json body = Json::object();
    if (state.available) {
        body["isSoldOut"] = false;
        body["snoozeStart"] = nullptr;
        body["snoozeEnd"] = nullptr;
        body["itemSoldOutOpton"] = int(TodayOpenHour);
        return body;
    }
    const DateTime start = now.toUtc();
    // An option outside the six matches no case below and leaves the end equal to the start.
    DateTime end = start;
    switch (state.option) {
        case TodayOpenHour: {
            const Json* openDays =
                state.itemData && state.itemData->contains("openDays") ? &(*state.itemData)["openDays"] : nullptr;
            end = _snoozeEndFromOpenDays(openDays, start);
            break;
        }
        case OneHour:
            end = start.addSeconds(3600);
            break;
        case TwoHours:
            end = start.addSeconds(7200);
            break;
        case FourHours:
            end = start.addSeconds(14400);
            break;
        case Indefinitely:
            // The body carries an end time for every sold-out period, so a far date stands for "no
            // end". The summary line recognises this period by its number, not by this date.
            end = *DateTime::fromParts(2099, 12, 31, 23, 59, 59, 0, 0, true);
            break;
        case Custom:
            // Without a range the period would be empty; onSave refuses that choice before the
            // body is built.
            end = state.customRange ? state.customRange->end.toUtc() : start;
            break;
    }
    body["isSoldOut"] = true;
    body["snoozeStart"] = _utcIso(start);
    body["snoozeEnd"] = _utcIso(end);
    body["itemSoldOutOpton"] = state.option;
    return body;
}

QString MenuItemAvailablePopup::_soldOutForSummaryLine(const Json& data)
{
    // The fallback 0 is no valid period, so an item without a stored number cannot be mistaken for
    // Indefinitely and its stored end is shown instead.
    if (storedOption(data, 0) == Indefinitely) return QStringLiteral("Indefinitely");
    const auto end = dateOf(data, "snoozeEnd");
    if (!end) return QStringLiteral("\u2014");
    return DateTimeExtension::format(end->toLocal(), QStringLiteral("MMM d h:mm a"));
}

QString MenuItemAvailablePopup::itemName(const Json& data)
{
    if (!data.is_object()) return {};
    if (const auto it = data.find("englishName"); it != data.end() && it->is_string())
        return QString::fromStdString(it->get<std::string>());
    if (const auto it = data.find("nameList"); it != data.end() && it->is_array() && !it->empty()) {
        const Json& first = it->front();
        // Only the first entry of the list is considered; a later entry with a name is not used
        // when the first has none.
        if (first.is_object() && first.contains("localName") && first["localName"].is_string())
            return QString::fromStdString(first["localName"].get<std::string>());
    }
    return {};
}

MenuItemAvailablePopup::CustomRange MenuItemAvailablePopup::customRangeFor(const QDate& day, const DateTime& now)
{
    DateTime end = endOfDay(day);
    // Picking today during its very last second would give an end that is not after now, so the
    // end moves one second ahead and the range never has zero length.
    if (!end.isAfter(now)) end = now.addSeconds(1);
    return {now, end};
}

// Both the stored value and the present choice must be sold out. Going to Available and back sets
// editing in chooseAvailable, so the periods appear then and not the summary.
bool MenuItemAvailablePopup::showsSummary(const State& state)
{
    return state.itemData && exactlyTrue(*state.itemData, "isSoldOut") && !state.available && !state.editing;
}

// ---- the popup ----

MenuItemAvailablePopup::MenuItemAvailablePopup(const PageContext& context, int menuId, int menuItemId)
    : OverlayOf(context), m_menuId(menuId), m_menuItemId(menuItemId)
{
    setObjectName(QStringLiteral("MenuItemAvailablePopup"));
    setKind(this, "availabilityPopup");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_content = new MenuItemAvailablePopupContent(this, this);
    column->addWidget(m_content);
    // The width is fixed before the first redraw because sizeHint and the cut of the title both
    // read it.
    setFixedWidth(std::clamp(w(1200), 280, 770));
    setMinimumHeight(400);
    // The load redraws the body before its first wait, so m_content has to exist by this point.
    run([this] { return getMenuItemInfo(); }, {}, {}, {.what = QStringLiteral("menu item availability")});
}

// The height is asked for at the fixed width, since the title and the error text wrap and grow
// with it. It follows the body but does not go below the minimum of 400.
QSize MenuItemAvailablePopup::sizeHint() const
{
    const QSize natural = sizeForWidth(width());
    return {width(), std::max(400, natural.height())};
}

QCoro::Task<> MenuItemAvailablePopup::getMenuItemInfo()
{
    // Remembers which load this is. If retry() raises the counter from 0 to 1 while this one
    // waits, its late answer is dropped below and cannot overwrite the newer load's state.
    const int load = m_state.reloadCounter;
    m_state.loading = true;
    redraw();
    std::optional<Json> data;
    std::exception_ptr failure;
    // The item is asked for the saved branch; without one there is nothing to ask.
    if (const auto branch = LocalStorage::branch()) {
        cloud::ClientProfile profile;
        profile.host = cloud::Host::Zapiro;
        profile.headers = {{"branch_id", LocalStorage::branchId().toUtf8()},
                           {"company_id", branch->companyID.value_or(QString()).toUtf8()}};
        auto client = cloud::makeClient(profile);
        try {
            auto asking = client->send(HttpRequest::get(itemPath(m_menuItemId)));
            const HttpResponse response = co_await guarded(asking);
            const auto reply = cloud::answerObject(response);
            // An answer that reports a failure or has no data object leaves both `data` and
            // `failure` empty; the body then shows the failed load without an exception behind it.
            if (succeeded(reply) && reply->contains("data") && (*reply)["data"].is_object()) data = (*reply)["data"];
        } catch (const HttpError&) {
            // Shown as "Could not load item." below.
            failure = std::current_exception();
        }
    }
    if (load != m_state.reloadCounter) co_return;  // a newer load is on its way
    m_state.loading = false;
    m_state.loadFailure = failure;
    // The whole state goes in and comes back, so the loading flag and failure set just above are
    // kept.
    if (data) m_state = applyLoadedData(m_state, *data, Clock::current().now());
    redraw();
}

void MenuItemAvailablePopup::retry()
{
    // Dropping the item makes the body show the load state again, and raising the counter makes an
    // earlier load still under way give up.
    m_state.itemData.reset();
    ++m_state.reloadCounter;
    run([this] { return getMenuItemInfo(); }, {}, {}, {.what = QStringLiteral("menu item availability")});
}

void MenuItemAvailablePopup::chooseAvailable(bool available)
{
    // A tap on the side already chosen changes nothing, so tapping "Sold Out" while the summary
    // shows does not open the periods.
    if (!m_state.available == !available) return redraw();
    // Turning to "Sold Out" opens the periods at once.
    if (!available) m_state.editing = true;
    m_state.available = available;
    redraw();
}

void MenuItemAvailablePopup::chooseOption(int option)
{
    // The custom range is left alone, so a picked date is still there when the user returns to
    // Custom.
    m_state.option = option;
    redraw();
}

void MenuItemAvailablePopup::startEditing()
{
    m_state.editing = true;
    redraw();
}

void MenuItemAvailablePopup::pickCustomDate(const QDate& day)
{
    m_state.customRange = customRangeFor(day, Clock::current().now());
    m_state.option = Custom;
    redraw();
}

QCoro::Task<> MenuItemAvailablePopup::tapDateField()
{
    // With another period chosen, the first tap on the field only switches to Custom; the next tap
    // opens the calendar.
    if (m_state.option != Custom) {
        chooseOption(Custom);
        co_return;
    }
    const QDate today = Clock::current().now().toLocal().date();
    const QDate last = today.addYears(1);
    QDate initial = m_state.customRange ? m_state.customRange->end.toLocal().date() : today;
    // The stored end may lie in the past, and the calendar does not offer days before today.
    if (initial < today) initial = today;
    auto* picker = new MenuItemAvailableDatePicker(context(), initial, today, last);
    auto asking = picker->ask();
    const std::optional<QDate> day = co_await guarded(asking);
    // No day comes back when the picker is cancelled, and the earlier range then stays.
    if (day) pickCustomDate(*day);
}

QCoro::Task<> MenuItemAvailablePopup::onSave()
{
    m_state.errorText.reset();
    // A second save is refused while one runs. The redraw still removes the error text cleared
    // above.
    if (!m_state.itemData || m_state.saving) {
        redraw();
        co_return;
    }
    if (!m_state.available && m_state.option == Custom && !m_state.customRange) {
        m_state.errorText = QStringLiteral("Please select a date range for custom.");
        redraw();
        co_return;
    }
    m_state.saving = true;
    redraw();
    // The body is built before the request goes out, so the period counts from the tap on Save and
    // not from the service's answer.
    const Json body = buildSoldOutPayload(m_state, Clock::current().now());
    cloud::ClientProfile profile;
    profile.host = cloud::Host::Zapiro;
    profile.headers = {{"content-type", "application/json"}};
    auto client = cloud::makeClient(profile);
    try {
        auto saving = client->send(HttpRequest::withMethod("PUT", soldOutPath(m_menuId, m_menuItemId)).json(body));
        const HttpResponse response = co_await guarded(saving);
        const auto reply = cloud::answerObject(response);
        if (succeeded(reply)) {
            // Closes the popup with its result, so the saving flag is not reset on this path.
            answer(QStringLiteral("success"));
            co_return;
        }
        const QString message = reply ? cloud::answerMessage(*reply) : QString();
        m_state.errorText = message.isEmpty() ? QStringLiteral("Save failed") : message;
    } catch (const HttpError& e) {
        // The server's or the connection's own words are for the log; staff read the failure.
        LogService::error(QStringLiteral("Menu item availability not saved: ") + e.message());
        m_state.errorText = failureTextFor(e);
    }
    // Reached after a refused or failed save: the choices are kept and the Save button becomes
    // active again.
    m_state.saving = false;
    redraw();
}

void MenuItemAvailablePopup::redraw()
{
    // The time is passed along because the period tiles show the clock time at which they would
    // end, and it has to be fresh at each redraw.
    m_content->redraw(m_state, Clock::current().now());
}

void MenuItemAvailablePopup::retranslate()
{
    redraw();
}
