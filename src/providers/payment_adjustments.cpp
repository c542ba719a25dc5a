/*
 * Computes the tip suggestions and the card surcharge or cash discount from the store's tip
 * settings. For tips, the order's type and base amount select a setting, the threshold selects
 * percentages or fixed amounts, and slotsOf turns the four configured values into a numbered list.
 * For the adjustment, discountOrCharge computes in cents, publishes the amount as state and
 * returns it with a label. Without store settings both sides give empty results instead of
 * failing.
 */
#include "providers/payment_adjustments.h"

#include <QLocale>

#include "extensions/cents.h"
#include "extensions/double_extension.h"
#include "models/orvo/data/data.h"
#include "providers/taking_order.h"
#include "services/orvo/order_service.h"
#include "services/orvo/store_snapshot_provider.h"

const NotifierProvider<TipSelect> tipSelectProvider(QStringLiteral("tipSelectProvider"), ProviderLifetime::AutoDispose);
const NotifierProvider<SurchargeDiscountNotifier> surchargeDiscountNotifierProvider(
    QStringLiteral("surchargeDiscountNotifierProvider"));
const StateProvider<std::optional<CreditCardTransaction>> creditCardTransactionProvider(
    QStringLiteral("creditCardTransactionProvider"), std::optional<CreditCardTransaction>());

namespace {

std::optional<TipsSetting> tipsSetting()
{
    const auto data = currentStoreData();
    if (!data) return std::nullopt;
    return data->tipsSetting;
}

// Cents as the tip screens show them: rounded, then written with two decimals and read back.
double tipCents(double amount)
{
    // Reading the text back gives the double nearest to the shown two decimals, so the amount used
    // and the amount displayed agree: 18% of 12.35 is 2.223 and becomes 2.22.
    return QString::number(DoubleExtension::roundToPrecision(amount), 'f', 2).toDouble();
}

struct Slot {
    std::optional<double> percentage;
    double amount;
    bool isDefault;
};

QList<TipSelection> numbered(const QList<Slot>& entries)
{
    QList<TipSelection> out;
    // The index is the list's size before the append, that is, the place among the offered entries
    // and not the configured slot. With slot 2 left out, slots 1, 3 and 4 get 0, 1 and 2.
    for (const auto& s : entries)
        out.append(TipSelection{s.percentage, tipCents(s.amount), int(out.size()), s.isDefault});
    return out;
}

// How a percentage P of the base B is taken. The two lists multiply in a different order, and in
// floating point the order can move a tip by a cent.
enum class PercentOf { rateTimesBase, baseTimesPercent };

double percentOf(PercentOf order, double p, double base)
{
    return order == PercentOf::rateTimesBase ? p / 100 * base : base * p / 100;
}

// The four slots of a tip list: percentages of the base when `percent`, else fixed amounts.
template <class Setting, class Offered>
QList<TipSelection> slotsOf(const Setting& s, bool percent, double base, Offered offered,
                            PercentOf order = PercentOf::rateTimesBase)
{
    const double values[] = {percent ? s.tip1Perc : s.tip1Amt, percent ? s.tip2Perc : s.tip2Amt,
                             percent ? s.tip3Perc : s.tip3Amt, percent ? s.tip4Perc : s.tip4Amt};
    // Counted from 1, like k below. A value outside 1 to 4, or one naming a slot that is not
    // offered, leaves no entry marked as default.
    const int defaultIndex = percent ? s.defaultTipPercIndex : s.defaultTipAmtIndex;
    QList<Slot> entries;
    for (int k = 1; k <= 4; ++k) {
        const double v = values[k - 1];
        if (!offered(v)) continue;
        if (percent)
            entries.append(Slot{v, percentOf(order, v, base), defaultIndex == k});
        else
            entries.append(Slot{std::nullopt, v, defaultIndex == k});
    }
    return numbered(entries);
}

bool aboveZero(double v)
{
    return v > 0;
}

// "3.0" for 3, "3.5" for 3.5.
QString realText(double v)
{
    QString text = QString::number(v, 'g', QLocale::FloatingPointShortest);
    // Whole numbers get a decimal part; text in exponent form is left as it is, since appending to
    // it would spoil the number.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) text += QStringLiteral(".0");
    return text;
}

QString labelOf(const QString& displayName, const QString& fallback, int flag, double value)
{
    QString label = displayName.trimmed();
    if (label.isEmpty()) label = fallback;
    // Only flag 0 shows the value as a percentage: a blank display name, the fallback "Fee" and
    // the value 3 give "Fee (3.0%)". With another flag the name stands alone.
    if (flag == 0) label += QStringLiteral(" (") + realText(value) + QStringLiteral("%)");
    return label;
}

}  // namespace

QList<TipSelection> TipSelect::build()
{
    return _getTipsSelections();
}

QList<TipSelection> TipSelect::_getTipsSelections()
{
    const OrderPtr counter = ref().read(takingOrderProvider);
    // A null counter order means the self-order holder supplies both the order type and the tip
    // base.
    const Order order = counter ? *counter : ref().read(orderServiceProvider);
    return getTipsSuggestion(order.orderType, order.tipSuggestionBaseAmount(currentStoreLookups()));
}

QList<TipSelection> TipSelect::getTipsSuggestion(std::optional<QString> orderType, double baseAmount)
{
    if (orderType) {
        // An entry that exists but offers no slot still decides: the optional then holds an empty
        // list, which is returned without trying the store-wide tips.
        if (auto specific = getTipsSuggestionByOrderType(*orderType, baseAmount)) return *specific;
    }
    const auto tips = tipsSetting();
    if (!tips) return {};
    // The threshold itself already counts as reached: with a threshold of 10, a base of 10 gets
    // percentages and 9.99 gets fixed amounts. Slots at zero or below are dropped.
    return slotsOf(*tips, baseAmount >= tips->tipsThreshold, baseAmount, aboveZero);
}

std::optional<QList<TipSelection>> TipSelect::getTipsSuggestionByOrderType(const QString& orderType, double baseAmount)
{
    const auto tips = tipsSetting();
    if (!tips) return std::nullopt;
    const SpecificTipSuggestion* entry = tips->specificTipSuggestionFor(orderType);
    if (!entry) return std::nullopt;
    // The store-wide threshold decides; a negative percentage is still offered.
    if (baseAmount >= tips->tipsThreshold)
        return slotsOf(
            *entry, true, baseAmount, [](double v) { return v != 0; }, PercentOf::baseTimesPercent);
    return slotsOf(*entry, false, baseAmount, aboveZero);
}

// Adjustment type 0 is a card surcharge on the charge amount, type 1 a cash discount on the
// subtotal. Any other type, like missing settings, returns an empty label with 0 and leaves the
// state as it was.
SurchargeDiscountResponse SurchargeDiscountNotifier::discountOrCharge(const Order& order)
{
    const auto tips = tipsSetting();
    if (!tips) return {};
    if (tips->paymentAdjustmentType == 0) {
        // Shown as the card sale will charge it, also where it is only displayed.
        const double amount =
            Cents::toAmount(tips->cardSurchargeCents(Cents::fromAmount(order.getChargeAmount()), true));
        // The fields are positional, discount first and surcharge second. Each branch sets the
        // other one to 0, so a surcharge and a discount never stand together.
        setState(SurchargeDiscountAmount{0, amount});
        return {
            labelOf(tips->ccSurchargeDisplayName, QStringLiteral("Fee"), tips->ccSurchargeFlag, tips->ccSurchargeValue),
            amount};
    }
    if (tips->paymentAdjustmentType == 1) {
        const double rounded = Cents::toAmount(tips->cashDiscountCents(Cents::fromAmount(order.subtotalAmount)));
        setState(SurchargeDiscountAmount{rounded, 0});
        return {labelOf(tips->cashDiscountDisplayName, QStringLiteral("Discount"), tips->cashDiscountFlag,
                        tips->cashDiscountValue),
                rounded};
    }
    return {};
}
