/*
 * Lists the fields of the tax, discount and surcharge records, and builds the label of a tax.
 */
#include "models/general/order/order_tax.h"

#include "models/record_impl.h"
#include "utils/translator.h"

KV_RECORD(OrderTax, KV_FIELD(taxID), KV_FIELD(name), KV_FIELD(taxRate), KV_FIELD(amount), KV_FIELD(inclusiveTax))

KV_RECORD(OrderDiscount, KV_FIELD(id), KV_FIELD(discountID), KV_FIELD(discountCategory), KV_FIELD(maxDiscount),
          KV_FIELD(amount), KV_FIELD(discountBy), KV_FIELD(name), KV_FIELD(rate), KV_FIELD(discountType),
          KV_FIELD(rateModifier))

KV_RECORD(OrderSurcharge, KV_FIELD(surchargeID), KV_FIELD(surchargeBy), KV_FIELD(name), KV_FIELD(rate),
          KV_FIELD(amount), KV_FIELD(surchargeType), KV_FIELD(creditCardSurchargeIdentifier))

QString OrderTax::getName() const
{
    // No name, or the generic English word (the demo's), reads in the user's language.
    QString s = !name || *name == QLatin1String("Tax") ? Translator::tr(QStringLiteral("tax")) : *name;
    // Added after the name is chosen, so translated and given names are marked alike: an inclusive
    // "VAT" reads "VAT*".
    if (inclusiveTax) s += QLatin1Char('*');
    // A name that is present but empty is kept, as only an absent one is replaced.
    return s;
}
