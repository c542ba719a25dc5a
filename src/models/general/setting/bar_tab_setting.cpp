/*
 * Decides how much to authorise on a card for a bar tab, first when the tab opens and later as it
 * grows. The mode texts select the rule, and an unknown or empty mode falls through to the minimum
 * or to no further amount. Results pass through wholeUnitsUp.
 */
#include "models/general/setting/bar_tab_setting.h"

#include "extensions/cents.h"
#include "models/record_impl.h"

// Eight members are paired with a quoted name that differs from their own;
// largeTransactionIncrement goes with "largeTransactionAmount", not with the "FixAmount" one.
KV_RECORD(BarTabSetting, KV_FIELD(enableBarTabPreAuthorization), KV_FIELD(defaultTabName),
          KV_FIELD(initialAuthMode, "initailPreAuthorization"),
          KV_FIELD(initialAuthAmount, "initailPreAuthorizationFixAmount"),
          KV_FIELD(incrementalAuthMode, "incrementalAuthTrigger"),
          KV_FIELD(incrementalAuthIncrement, "incrementalAuthTriggerFixAmount"),
          KV_FIELD(incrementalAuthBuffer, "incrementalAuthTriggerBufferAmount"),
          KV_FIELD(largeTransactionAuthMode, "largeTransactionAuthTrigger"),
          KV_FIELD(largeTransactionAuthTriggerAmount, "largeTransactionAuthFixAmount"),
          KV_FIELD(largeTransactionIncrement, "largeTransactionAmount"))

namespace {

// Rounds up to a whole unit after settling the amount on cents, so 1.2 * 20.00 gives 24, not 25.
int wholeUnitsUp(double amount)
{
    // NaN and infinity must stop here, as converting them to int is undefined.
    if (!std::isfinite(amount) || amount <= 0) return 0;
    const qint64 cents = Cents::fromAmount(amount);
    return static_cast<int>(std::ceil(double(cents) / 100.0));
}

}  // namespace

int BarTabSetting::firstAuthorizationAmount(double base) const
{
    double amount = 0;
    if (initialAuthMode == QLatin1String("fixed"))
        amount = initialAuthAmount;
    else if (initialAuthMode == QLatin1String("first"))
        amount = base;
    else if (initialAuthMode == QLatin1String("120_percent_first"))
        amount = base * 1.2;
    // Written as a negation so that NaN also becomes 1. A first round of 15.30 at 120 percent is
    // 18.36 and gives 19.
    if (!(amount >= 1)) amount = 1;
    return wholeUnitsUp(amount);
}

bool BarTabSetting::isLargeTransaction(double base) const
{
    if (largeTransactionAuthMode == QLatin1String("fixed")) return base > largeTransactionAuthTriggerAmount;
    if (largeTransactionAuthMode == QLatin1String("inc_fixed")) return base > incrementalAuthIncrement;
    // With an increment of 50, a base of 100 is not large yet; 100.01 is.
    if (largeTransactionAuthMode == QLatin1String("twice_inc_fixed")) return base > 2 * incrementalAuthIncrement;
    return false;
}

int BarTabSetting::furtherAuthorizationAmount(double base, double orderTotal, double authorized) const
{
    // The large-transaction rule comes first and overrides the incremental mode.
    if (isLargeTransaction(base)) return wholeUnitsUp(largeTransactionIncrement);
    // A total of 60.25 against 50 held gives 11; a total already covered gives 0.
    if (incrementalAuthMode == QLatin1String("excess")) return wholeUnitsUp(orderTotal - authorized);
    if (incrementalAuthMode == QLatin1String("fixed"))
        return orderTotal > 0 ? wholeUnitsUp(incrementalAuthIncrement) : 0;
    if (incrementalAuthMode == QLatin1String("fixed_buffer"))
        return orderTotal > authorized + incrementalAuthBuffer ? wholeUnitsUp(incrementalAuthIncrement) : 0;
    return 0;
}
