/*
 * Picks the tip suggestions for an order type and computes the cash discount and card surcharge in
 * cents. A specific suggestion that lists the order type replaces the general values as a whole;
 * otherwise those of the setting apply. Suggestions come in two forms: sorted lists of the
 * positive values, and slots that keep their positions for the default index.
 */
#include "models/general/setting/tips_setting.h"

#include "models/record_impl.h"

#include "extensions/cents.h"

#include <algorithm>

namespace {

// Suggestions are shared objects compared by identity; a list entry must be an object.
struct SuggestionListCodec {
    using List = QList<std::shared_ptr<const SpecificTipSuggestion>>;
    static void read(const Json& j, List& out)
    {
        if (!j.is_array()) kv::failKind("a list", j);
        out.clear();
        std::size_t i = 0;
        for (const auto& e : j) {
            // The kind check sits inside the try as well, so a wrong kind is also reported with
            // its place: a bad third entry is reported under "[2]".
            try {
                if (!e.is_object()) kv::failKind("an object", e);
                out.push_back(std::make_shared<const SpecificTipSuggestion>(SpecificTipSuggestion::fromJson(e)));
            } catch (const JsonReadError& err) {
                kv::detail::rethrowUnder(err, nullptr, "[" + std::to_string(i) + "]");
            }
            ++i;
        }
    }
    // An empty pointer is written as null, so the entries after it keep their positions.
    static Json write(const List& v)
    {
        Json arr = Json::array();
        for (const auto& e : v) arr.push_back(e ? e->toJson() : Json(nullptr));
        return arr;
    }
    static QString text(const List& v)
    {
        QStringList parts;
        for (const auto& e : v) parts << (e ? e->toString() : QStringLiteral("null"));
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
};

// Drops zero and negative values, which stand for unused slots, and keeps duplicates: 20, 0, 15,
// 18 become 15, 18, 20. NaN fails the test too and never reaches the sort, which needs a proper
// order.
QList<double> positiveSorted(std::initializer_list<double> values)
{
    QList<double> out;
    for (double v : values) {
        if (v > 0) out.push_back(v);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

KV_RECORD(SpecificTipSuggestion, KV_FIELD(id).required(), KV_FIELD(specificTipId).required(), KV_FIELD(orderTypeIds),
          KV_FIELD(tip1Perc), KV_FIELD(tip2Perc), KV_FIELD(tip3Perc), KV_FIELD(tip4Perc), KV_FIELD(tip1Amt),
          KV_FIELD(tip2Amt), KV_FIELD(tip3Amt), KV_FIELD(tip4Amt), KV_FIELD(defaultTipPercIndex),
          KV_FIELD(defaultTipAmtIndex))

KV_RECORD(TipsSetting, KV_FIELD(id), KV_FIELD(branchId), KV_FIELD(companyId), KV_FIELD(tipsThreshold),
          KV_FIELD(isTipBeforeTax), KV_FIELD(isTipAfterOrderDiscount), KV_FIELD(tip1Perc), KV_FIELD(tip2Perc),
          KV_FIELD(tip3Perc), KV_FIELD(tip4Perc), KV_FIELD(tip1Amt), KV_FIELD(tip2Amt), KV_FIELD(tip3Amt),
          KV_FIELD(tip4Amt), KV_FIELD(creditCardTipRate), KV_FIELD(serviceChargeCondition),
          KV_FIELD(serviceChargePercentage), KV_FIELD(gratutityCondition), KV_FIELD(gratutityPercentage),
          KV_FIELD(paymentAdjustmentType), KV_FIELD(ccSurchargeDisplayName), KV_FIELD(cashDiscountDisplayName),
          KV_FIELD(ccSurchargeValue), KV_FIELD(ccSurchargeFlag), KV_FIELD(cashDiscountValue),
          KV_FIELD(cashDiscountFlag), KV_FIELD(ccSurchargeDisplayOnly), KV_FIELD(branchIds),
          KV_FIELD(specificTipSuggestionList).codec<SuggestionListCodec>(), KV_FIELD(defaultTipPercIndex),
          KV_FIELD(defaultTipAmtIndex), KV_FIELD(tipSharingType))

QList<double> SpecificTipSuggestion::getPercentTipsList() const
{
    return positiveSorted({tip1Perc, tip2Perc, tip3Perc, tip4Perc});
}

QList<double> SpecificTipSuggestion::getAmountTipsList() const
{
    return positiveSorted({tip1Amt, tip2Amt, tip3Amt, tip4Amt});
}

bool SpecificTipSuggestion::containsOrderType(const QString& orderType) const
{
    // An empty order type looks for id 0, and a name without an id looks for -1.
    const int id = orderType.isEmpty() ? 0 : orderTypeIdOf(orderType).value_or(-1);
    return orderTypeIds.contains(id);
}

// The first match in list order wins. The pointer is borrowed from the list, so it must not
// outlive the entry there; null means the general values apply.
const SpecificTipSuggestion* TipsSetting::specificTipSuggestionFor(const QString& orderType) const
{
    for (const auto& s : specificTipSuggestionList) {
        if (s && s->containsOrderType(orderType)) return s.get();
    }
    return nullptr;
}

QList<double> TipsSetting::getPercentTipsList(const QString& orderType) const
{
    // Once a suggestion matches, its list is final, even when it is empty.
    if (const auto* s = specificTipSuggestionFor(orderType)) return s->getPercentTipsList();
    return positiveSorted({tip1Perc, tip2Perc, tip3Perc, tip4Perc});
}

QList<double> TipsSetting::getAmountTipsList(const QString& orderType) const
{
    if (const auto* s = specificTipSuggestionFor(orderType)) return s->getAmountTipsList();
    return positiveSorted({tip1Amt, tip2Amt, tip3Amt, tip4Amt});
}

// The index counts from 1, and the slot it names must hold a positive value. With 15, 0, 20 an
// index of 3 is returned as 3, while 2 and 0 give nothing.
std::optional<int> TipSlots::preselected() const
{
    if (defaultIndex < 1 || defaultIndex > values.size()) return std::nullopt;
    if (!(values[defaultIndex - 1] > 0)) return std::nullopt;
    return defaultIndex;
}

// Keeps zeros and the stored order, since sorting or dropping values would make the default index
// point at another tip. Values and index come from the same source, never mixed.
TipSlots TipsSetting::percentSlots(const QString& orderType) const
{
    if (const auto* s = specificTipSuggestionFor(orderType))
        return {{s->tip1Perc, s->tip2Perc, s->tip3Perc, s->tip4Perc}, s->defaultTipPercIndex};
    return {{tip1Perc, tip2Perc, tip3Perc, tip4Perc}, defaultTipPercIndex};
}

TipSlots TipsSetting::amountSlots(const QString& orderType) const
{
    if (const auto* s = specificTipSuggestionFor(orderType))
        return {{s->tip1Amt, s->tip2Amt, s->tip3Amt, s->tip4Amt}, s->defaultTipAmtIndex};
    return {{tip1Amt, tip2Amt, tip3Amt, tip4Amt}, defaultTipAmtIndex};
}

qint64 TipsSetting::cashDiscountCents(qint64 subtotalCents) const
{
    // A nonzero flag makes the value a fixed amount that ignores the subtotal.
    if (cashDiscountFlag != 0) return Cents::fromAmount(cashDiscountValue);
    return Cents::shareOf(subtotalCents, cashDiscountValue);
}

qint64 TipsSetting::cardSurchargeCents(qint64 baseCents, bool shown) const
{
    // A display-only surcharge counts just for callers that pass shown as true; other adjustment
    // types have no surcharge.
    if (paymentAdjustmentType != 0 || (ccSurchargeDisplayOnly && !shown)) return 0;
    if (ccSurchargeFlag != 0) return std::max<qint64>(0, Cents::cutAmount(ccSurchargeValue));
    // A negative base counts as 0, and the outer limit keeps a negative rate from turning the
    // surcharge into a discount.
    return std::max<qint64>(0, Cents::percentOf(std::max<qint64>(0, baseCents), ccSurchargeValue));
}
