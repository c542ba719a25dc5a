/*
 * Builds and edits the list behind the delay-send dialog. fromOrder turns order lines into
 * unchanged entries and files them through add; apply then swaps chosen entries for changed copies
 * made by withDelay, held or cleared, which set isDirty. dirtyEntries finally picks out what was
 * changed, so a list fresh from fromOrder yields nothing.
 */
#include "models/orvo/order_detail/delay_send.h"

#include <algorithm>

#include "models/general/order/order.h"
#include "models/general/order/order_detail.h"
#include "models/general/order/order_seat.h"
#include "models/record_impl.h"

KV_WRITER(DelaySendReq, KV_FIELD(delayTime), KV_FIELD(delayType), KV_FIELD(detailId), KV_FIELD(quantity),
          KV_FIELD(name), KV_FIELD(isDirty))

KV_WRITER(DelaySendCategory, KV_FIELD(name), KV_FIELD(list))

KV_WRITER(DelaySendItemList, KV_FIELD(menuCategories))

DelaySendReq DelaySendReq::withDelay(int minutes) const
{
    // Works on a copy, as held and cleared do. A timed delay and a type word exclude each other: a
    // held entry given 15 minutes ends with delayTime 15 and no delayType.
    DelaySendReq r = *this;
    r.delayTime = minutes;
    r.delayType.reset();
    r.isDirty = true;
    return r;
}

DelaySendReq DelaySendReq::held() const
{
    DelaySendReq r = *this;
    r.delayTime.reset();
    r.delayType = QStringLiteral("hold");
    r.isDirty = true;
    return r;
}

DelaySendReq DelaySendReq::cleared() const
{
    DelaySendReq r = *this;
    r.delayTime.reset();
    // An explicit word, not an absent type: an absent type with no time would not tell the
    // receiver of the entry that a delay was removed.
    r.delayType = QStringLiteral("clear");
    r.isDirty = true;
    return r;
}

void DelaySendItemList::add(const QString& category, const DelaySendReq& entry)
{
    auto it = std::find_if(menuCategories.begin(), menuCategories.end(),
                           [&](const DelaySendCategory& c) { return c.name == category; });
    // A known category keeps its place, so only a new one needs the sort below.
    if (it != menuCategories.end()) {
        it->list.push_back(entry);
        return;
    }
    menuCategories.push_back(DelaySendCategory{category, {entry}});
    // Code-unit order; lines without a category share the nameless group, which sorts first.
    std::stable_sort(menuCategories.begin(), menuCategories.end(),
                     [](const DelaySendCategory& a, const DelaySendCategory& b) { return a.name < b.name; });
}

void DelaySendItemList::apply(const QList<QString>& detailIds,
                              const std::function<DelaySendReq(const DelaySendReq&)>& change)
{
    for (auto& category : menuCategories)
        for (auto& entry : category.list)
            if (detailIds.contains(entry.detailId)) entry = change(entry);
}

QList<DelaySendReq> DelaySendItemList::dirtyEntries() const
{
    QList<DelaySendReq> out;
    for (const auto& category : menuCategories)
        for (const auto& entry : category.list)
            if (entry.isDirty) out.push_back(entry);
    return out;
}

DelaySendItemList DelaySendItemList::fromOrder(const StoreLookups& store, const Order& order, const DateTime& now)
{
    DelaySendItemList list;
    for (const auto& seat : order.seatList) {
        for (const auto& line : seat.detailsList) {
            if (line.breakLine) continue;
            DelaySendReq entry;
            // Only a new line whose time is still ahead gets a delay. The division drops the part
            // minute: 150 seconds ahead gives 2, and 59 seconds gives 0, which is still a present
            // value.
            if (line.sendStatus == QLatin1String("new") && line.sendTime && line.sendTime->isAfter(now))
                entry.delayTime =
                    int((line.sendTime->microsecondsSinceEpoch() - now.microsecondsSinceEpoch()) / 60'000'000);
            if (line.sendStatus == QLatin1String("sent"))
                entry.delayType = QStringLiteral("sent");
            else if (line.sendStatus == QLatin1String("hold"))
                entry.delayType = QStringLiteral("hold");
            else
                entry.delayType = QString();
            // Lines without an identifier all get the empty one, so apply cannot tell them apart.
            entry.detailId = line.id.value_or(QString());
            entry.quantity = line.quantity;
            entry.name = line.getName(store);
            list.add(line.menuCategory.value_or(QString()), entry);
        }
    }
    return list;
}
