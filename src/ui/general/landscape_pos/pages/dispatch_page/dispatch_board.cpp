/*
 * Sorts dispatched orders into buckets by courier status and derives from them the counts, search
 * results, row order and texts of a dispatch board. The number from courierCode decides the
 * bucket, the progress steps and the en-route line. groupOrders ties search, bucket and sort
 * together, while the text functions format single rows and the lines of an order. No state is
 * kept apart from two placeholder tables, built once, whose ids must agree.
 */
#include "ui/general/landscape_pos/pages/dispatch_page/dispatch_board.h"

#include <algorithm>

#include "constants/order_constants.h"
#include "extensions/date_time_extension.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace dispatchboard {

namespace {

QString withParam(const QString& key, const QString& name, const QString& value)
{
    QString t = Translator::tr(key);
    return t.replace(QLatin1Char('{') + name + QLatin1Char('}'), value);
}

// Whole seconds since the epoch, used as a sort key; an absent time gives 0.
qint64 seconds(const std::optional<DateTime>& t)
{
    return t ? t->microsecondsSinceEpoch() / 1000000 : 0;
}

}  // namespace

QList<DispatchBucket> allBuckets()
{
    return {DispatchBucket::allActive,      DispatchBucket::newOrder,  DispatchBucket::awaitingCourier,
            DispatchBucket::outForDelivery, DispatchBucket::delivered, DispatchBucket::issues};
}

// These strings end translation keys and object names, so they must stay even where they differ
// from the enumerator: newOrder gives new.
QString nameOf(DispatchBucket bucket)
{
    switch (bucket) {
        case DispatchBucket::allActive:
            return QStringLiteral("allActive");
        case DispatchBucket::newOrder:
            return QStringLiteral("new");
        case DispatchBucket::awaitingCourier:
            return QStringLiteral("awaitingCourier");
        case DispatchBucket::outForDelivery:
            return QStringLiteral("outForDelivery");
        case DispatchBucket::delivered:
            return QStringLiteral("delivered");
        case DispatchBucket::issues:
            return QStringLiteral("issues");
    }
    return {};
}

QString labelOf(DispatchBucket bucket)
{
    return Translator::tr(QStringLiteral("dispatchPage.bucket.") + nameOf(bucket));
}

int courierCode(const std::optional<DispatchStatus2>& status)
{
    if (!status || !status->courier || !status->courier->status) return 0;
    return *status->courier->status;
}

// Tests run from the highest code down, so each range needs only its lower bound. Code 85 fails
// the tests for 100, 90 and 87 and lands in awaitingCourier; 87 to 89 are outForDelivery, 90 to 99
// delivered. What remains, including the 0 of a row without a status, is newOrder.
DispatchBucket dispatchBucketForStatus(const std::optional<DispatchStatus2>& status)
{
    const int code = courierCode(status);
    if (code >= 100 || code == 76) return DispatchBucket::issues;
    if (code >= 90) return DispatchBucket::delivered;
    if (code >= 87) return DispatchBucket::outForDelivery;
    if (code >= 80 || code == 73) return DispatchBucket::awaitingCourier;
    return DispatchBucket::newOrder;
}

// The map's values are optional themselves, so an unknown id and an id stored without a status
// give the same empty result.
std::optional<DispatchStatus2> statusOf(const DispatchStatuses& statuses, const QString& orderId)
{
    const auto it = statuses.constFind(orderId);
    return it == statuses.constEnd() ? std::nullopt : *it;
}

// allActive is a sum, not a bucket a row can fall into. Two new rows and one delivered row give
// newOrder 2, allActive 2 and delivered 1. The buckets added up here must match those
// bucketsToShow returns for allActive.
QMap<DispatchBucket, int> computeCounts(const QList<SimpleOrder>& rows, const DispatchStatuses& statuses)
{
    QMap<DispatchBucket, int> counts;
    for (DispatchBucket b : allBuckets()) counts[b] = 0;
    for (const SimpleOrder& row : rows) {
        const DispatchBucket b = dispatchBucketForStatus(statusOf(statuses, row.id));
        ++counts[b];
        if (b == DispatchBucket::newOrder || b == DispatchBucket::awaitingCourier ||
            b == DispatchBucket::outForDelivery)
            ++counts[DispatchBucket::allActive];
    }
    return counts;
}

// Keeps ASCII letters, lowered, and digits, and drops the rest, so spacing and punctuation do not
// hinder a match: "(555) 010-2" becomes 5550102.
QString normalizeForSearch(const std::optional<QString>& text)
{
    QString out;
    if (!text) return out;
    for (QChar c : *text) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9'))
            out += c;
        else if (u >= u'A' && u <= u'Z')
            out += QChar(u - u'A' + u'a');
    }
    return out;
}

// Both sides are normalized before the comparison. A query with no letter or digit left, such as a
// lone dash, matches every row.
bool dispatchOrderMatchesQuery(const SimpleOrder& o, const QString& query)
{
    const QString q = normalizeForSearch(query);
    if (q.isEmpty()) return true;
    for (const QString& field :
         {o.customerName, o.orderNumber, o.getAdjustedOrderNumber(), o.customerPhone, o.customerAddress})
        if (normalizeForSearch(field).contains(q)) return true;
    return false;
}

// Sorts ascending on one number per row, chosen by bucket. An absent delivery or due time gives 0
// and comes first. Creation times are negated: 100 and 200 seconds become -100 and -200, so the
// later order leads and one without a creation time ends last. Rows with equal keys keep their
// incoming order.
void sortSection(DispatchBucket bucket, QList<SimpleOrder>& rows, const DispatchStatuses& statuses)
{
    auto key = [&](const SimpleOrder& o) -> qint64 {
        switch (bucket) {
            case DispatchBucket::outForDelivery: {
                const auto s = statusOf(statuses, o.id);
                return s && s->courier ? seconds(s->courier->deliveryTime) : 0;
            }
            case DispatchBucket::delivered:
            case DispatchBucket::issues:
                return -seconds(o.created);  // newest first
            default:
                return seconds(o.timeDue);
        }
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const SimpleOrder& a, const SimpleOrder& b) { return key(a) < key(b); });
}

// A bucket gets an entry only when a row matched, so readers must allow for missing keys. Each
// list is sorted in place under its own bucket's rule.
QMap<DispatchBucket, QList<SimpleOrder>> groupOrders(const QList<SimpleOrder>& rows, const DispatchStatuses& statuses,
                                                     const QString& query)
{
    QMap<DispatchBucket, QList<SimpleOrder>> groups;
    for (const SimpleOrder& row : rows)
        if (dispatchOrderMatchesQuery(row, query))
            groups[dispatchBucketForStatus(statusOf(statuses, row.id))].append(row);
    for (auto it = groups.begin(); it != groups.end(); ++it) sortSection(it.key(), it.value(), statuses);
    return groups;
}

QList<DispatchBucket> bucketsToShow(DispatchBucket selected)
{
    if (selected == DispatchBucket::allActive)
        return {DispatchBucket::newOrder, DispatchBucket::awaitingCourier, DispatchBucket::outForDelivery};
    return {selected};
}

// Folds the spellings of a known partner into one short tag, ignoring case and outer spaces. An
// unknown partner comes back trimmed and in lower case; an absent or blank one gives an empty
// string, which DispatchPage takes as no tag to draw.
QString formatDispatchSourceTag(const std::optional<QString>& partner)
{
    if (!partner || partner->trimmed().isEmpty()) return {};
    const QString t = partner->trimmed().toLower();
    if (t == QLatin1String("uber") || t == QLatin1String("uber_eats") || t == QLatin1String("ubereats"))
        return QStringLiteral("uber");
    if (t == QLatin1String("doordash") || t == QLatin1String("door_dash") || t == QLatin1String("dd"))
        return QStringLiteral("dd");
    if (t == QLatin1String("grubhub") || t == QLatin1String("grub_hub")) return QStringLiteral("gh");
    if (t == QLatin1String("postmates")) return QStringLiteral("pm");
    return t;
}

QString formatDispatchSourceDisplayName(const std::optional<QString>& partner)
{
    const QString tag = formatDispatchSourceTag(partner);
    if (tag.isEmpty()) return {};
    if (tag == QLatin1String("uber")) return QStringLiteral("Uber Eats");
    if (tag == QLatin1String("dd")) return QStringLiteral("DoorDash");
    if (tag == QLatin1String("gh")) return QStringLiteral("Grubhub");
    if (tag == QLatin1String("pm")) return QStringLiteral("Postmates");
    // A non-empty tag proves that partner has a value. An unknown partner gets a capital first
    // letter and the rest in lower case: FASTBIKE becomes Fastbike.
    const QString t = partner->trimmed();
    if (t.size() == 1) return t.toUpper();
    return t.left(1).toUpper() + t.mid(1).toLower();
}

// Must keep the length and order of dispatchProgressSteps, since ProgressBar reads both by one
// index.
QStringList progressStepNames()
{
    return {QStringLiteral("placed"), QStringLiteral("driverAssigned"), QStringLiteral("atPickup"),
            QStringLiteral("onWay"), QStringLiteral("delivered")};
}

// The first step is done even without a status. Code 85 gives true, true, true, false, false; code
// 90 completes all five.
QList<bool> dispatchProgressSteps(const std::optional<DispatchStatus2>& status)
{
    const int c = courierCode(status);
    return {true, c >= 81 || c == 73, c >= 85, c >= 86, c >= 90 || c == 76};
}

QString usMoney(double amount)
{
    return MathUtils::currencyFormat(amount);
}

// The courier's delivery time counts only in the outForDelivery section; elsewhere, or when it is
// absent, the order's due time is used, and without that the asap text.
QString dueText(const SimpleOrder& row, const std::optional<DispatchStatus2>& status, DispatchBucket section)
{
    QString time;
    if (section == DispatchBucket::outForDelivery && status && status->courier && status->courier->deliveryTime)
        time = DateTimeExtension::format(*status->courier->deliveryTime, QStringLiteral("h:mm a"));
    else if (row.timeDue)
        time = DateTimeExtension::format(row.timeDue->toLocal(), QStringLiteral("h:mm a"));
    else
        return Translator::tr(QStringLiteral("dispatchPage.asap"));
    return withParam(QStringLiteral("dispatchPage.due"), QStringLiteral("time"), time);
}

QString summaryText(const SimpleOrder& row)
{
    const QString type =
        OrderConstants::translateOrderType(row.orderType, !row.tableName.value_or(QString()).isEmpty());
    const QString items = withParam(row.itemCount == 1 ? QStringLiteral("dispatchPage.itemCountSingle")
                                                       : QStringLiteral("dispatchPage.itemCountMany"),
                                    QStringLiteral("count"), QString::number(row.itemCount));
    return QStringList{type, items, usMoney(row.totalAmount)}.join(QStringLiteral(" · "));
}

// A line needs a courier name or a delivery time besides a fitting code. Code 87 with both gives
// the onWay step, the driver and the time; code 82 gives only the driverAssigned step and the
// driver, since the time is added for onWay alone.
QString enRouteText(const std::optional<DispatchStatus2>& status)
{
    const int c = courierCode(status);
    // An absent status has code 0 and returns on the first test, before status is dereferenced.
    if (!(c == 73 || (c >= 81 && c <= 89)) || !status->courier) return {};
    const DispatchCourier& courier = *status->courier;
    const QString name = courier.courierName.value_or(QString()).trimmed();
    if (courier.courierName.value_or(QString()).isEmpty() && !courier.deliveryTime) return {};
    QString step = QStringLiteral("placed");
    if (c >= 86 && c <= 89)
        step = QStringLiteral("onWay");
    else if (c == 85)
        step = QStringLiteral("atPickup");
    else if (c >= 81 && c <= 84)
        step = QStringLiteral("driverAssigned");
    QStringList parts{Translator::tr(QStringLiteral("dispatchPage.detail.step.") + step)};
    if (!name.isEmpty()) parts << withParam(QStringLiteral("dispatchPage.driver"), QStringLiteral("name"), name);
    if (step == QLatin1String("onWay") && courier.deliveryTime)
        parts << withParam(QStringLiteral("dispatchPage.eta"), QStringLiteral("time"),
                           DateTimeExtension::format(*courier.deliveryTime, QStringLiteral("h:mm a")));
    return parts.join(QStringLiteral(" · "));
}

QString issueText(const std::optional<DispatchStatus2>& status)
{
    QString text;
    if (status && status->courier && status->courier->reason)
        text = *status->courier->reason;
    else if (status && status->reason)
        text = *status->reason;
    text = text.trimmed();
    return text.isEmpty() ? Translator::tr(QStringLiteral("dispatchPage.issueDialog.empty")) : text;
}

namespace {

// A template, because requests, modifiers and combo items are passed in with their own types. When
// the lookup throws, the stored name stands in, or the display name if that is blank, so one
// failing entry does not stop the whole list.
template <class R>
QString subText(const R& r, const StoreLookups& store, const std::optional<QString>& name,
                const std::optional<QString>& display)
{
    QString t;
    try {
        t = r.getDetailString(store);
    } catch (const std::exception&) {
        t = name.value_or(QString()).trimmed().isEmpty() ? display.value_or(QString()) : *name;
    }
    return t.trimmed();
}

void addSub(DispatchItemLine& line, int level, const QString& text)
{
    if (!text.isEmpty()) line.subLines.append({level, text});
}

}  // namespace

// Level 1 holds an item's requests, modifiers and combo items, level 2 what hangs on those, and
// level 3 the requests on a combo item's modifier. Sub-lines must directly follow their parent,
// because the level is the sole record of the nesting.
QList<DispatchItemLine> itemLines(const Order& order, const StoreLookups& store)
{
    QList<DispatchItemLine> out;
    for (const OrderDetail& d : order.detailList()) {
        if (d.isDeleted()) continue;
        DispatchItemLine line;
        line.quantity = QString::number(d.quantity) + QStringLiteral("×");
        try {
            line.name = d.getName(store);
        } catch (const std::exception&) {
            line.name = Translator::tr(QStringLiteral("dispatchPage.detail.unnamedItem"));
        }
        if (line.name.trimmed().isEmpty())
            line.name = Translator::tr(QStringLiteral("dispatchPage.detail.unnamedItem"));
        // Without a positive subtotal the amount is price times quantity, with 0 taken as 1: price
        // 4.50 gives 9.00 for quantity 2 and 4.50 for quantity 0.
        line.amount = usMoney(d.subtotalAmount > 0 ? d.subtotalAmount : d.price * (d.quantity == 0 ? 1 : d.quantity));
        for (const auto& r : d.specialRequestList) addSub(line, 1, subText(r, store, r.name, r.displayName));
        for (const auto& m : d.modifierList) {
            addSub(line, 1, subText(m, store, m.name, m.displayName));
            for (const auto& r : m.specialRequestList) addSub(line, 2, subText(r, store, r.name, r.displayName));
        }
        for (const auto& c : d.comboDetailsList) {
            addSub(line, 1, subText(c, store, c.menuItemName, c.displayName));
            for (const auto& r : c.specialRequestList) addSub(line, 2, subText(r, store, r.name, r.displayName));
            for (const auto& m : c.modifierList) {
                addSub(line, 2, subText(m, store, m.name, m.displayName));
                for (const auto& r : m.specialRequestList) addSub(line, 3, subText(r, store, r.name, r.displayName));
            }
        }
        out.append(line);
    }
    return out;
}

// Built on the first call and kept for the life of the program. The ids must equal the keys of
// skeletonDispatchStatuses, or the placeholder rows would all fall into newOrder.
const QList<SimpleOrder>& skeletonOrders()
{
    static const QList<SimpleOrder> rows = [] {
        QList<SimpleOrder> out;
        const DateTime noon = *DateTime::fromParts(2026, 1, 1, 12);
        for (int i = 0; i < 6; ++i) {
            SimpleOrder o;
            o.id = QStringLiteral("skeleton_%1").arg(i);
            o.customerName = QStringLiteral("Customer Name");
            o.orderNumber = QStringLiteral("0000");
            o.orderType = QStringLiteral("delivery");
            o.created = noon;
            o.timeDue = noon;
            out.append(o);
        }
        return out;
    }();
    return rows;
}

const DispatchStatuses& skeletonDispatchStatuses()
{
    static const DispatchStatuses statuses = [] {
        DispatchStatuses out;
        // These codes map to newOrder, awaitingCourier and outForDelivery, so the placeholder
        // board has three sections of two rows and an allActive count of 6.
        const int codes[] = {0, 0, 81, 81, 87, 87};
        for (int i = 0; i < 6; ++i) {
            DispatchStatus2 s;
            s.channelOrderId = QStringLiteral("skeleton_%1").arg(i);
            DispatchCourier c;
            c.status = codes[i];
            s.courier = c;
            out.insert(*s.channelOrderId, s);
        }
        return out;
    }();
    return statuses;
}

}  // namespace dispatchboard
