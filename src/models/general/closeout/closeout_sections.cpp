/*
 * Decides which parts of the close-out report print and supplies some of its headings.
 * closeOutSectionPrints is the entry point for sections: it combines the switches in the settings
 * with the content of the report, and asks blockPrints for blocks that belong to a group. Entries
 * inside the order summary are then chosen by name through the two entry functions. Everything
 * here is a pure function of its arguments, so calls can come in any order.
 */
#include "models/general/closeout/closeout_sections.h"

#include "models/general/closeout/closeout.h"
#include "models/general/setting/close_out_report_setting.h"

namespace {

bool cardOrderBlockHasContent(const CardOrderSummary& s)
{
    // Voided entries alone are enough: count 0 with voidedCount 2 gives true.
    return s.count > 0 || s.voidedCount > 0;
}

// A block inside a group, on its own account: its own switch and its own content.
bool blockPrints(const CloseOutReportSetting& s, const Closeout& r, CloseOutSection section)
{
    // The group's own switch is not tested here; closeOutSectionPrints adds it for groups and
    // blocks alike.
    switch (section) {
        // Cash taken in is enough even when nothing remains: cashIn 50 with cashRemain 0 prints.
        case CloseOutSection::Cash:
            return s.cashPayment && (r.cashPaymentSummary.cashRemain > 0 || r.cashPaymentSummary.cashIn > 0);
        // Online details are tested apart from count, so a report with only online payments keeps
        // its block.
        case CloseOutSection::CreditCard:
            return s.creditCardPayment &&
                   (r.creditCardPaymentSummary.count > 0 || !r.creditCardPaymentSummary.onlineDetails.isEmpty());
        case CloseOutSection::Account:
            return s.loyalty && r.customPaymentSummary.count > 0;
        case CloseOutSection::OtherPayments:
            return s.otherPayments && r.otherPaymentSummary.count > 0;
        case CloseOutSection::GiftCardSales:
            return s.giftCardSales && cardOrderBlockHasContent(r.giftCardPurchaseSummary);
        case CloseOutSection::CertificateSales:
            return s.certificateSales && cardOrderBlockHasContent(r.certificatePurchaseSummary);
        case CloseOutSection::MembershipReloads:
            return s.loyaltyReloads && cardOrderBlockHasContent(r.membershipPurchaseSummary);
        case CloseOutSection::FoodSales:
            return s.foodSales && r.foodSales.count > 0;
        case CloseOutSection::SalesCategory:
            return s.salesCategory && r.salesCategory.count > 0;
        case CloseOutSection::Surcharge:
            return s.surcharge && r.surchargeSummary.count > 0;
        // Groups and stand-alone sections end up here. A new block needs a case above as well as
        // one in closeOutSectionPrints, or it would never print.
        default:
            return false;
    }
}

// Stops at the first block that prints; an empty list gives false.
bool anyBlockPrints(const CloseOutReportSetting& s, const Closeout& r, std::initializer_list<CloseOutSection> blocks)
{
    for (auto b : blocks) {
        if (blockPrints(s, r, b)) return true;
    }
    return false;
}

}  // namespace

bool closeOutSectionPrints(const CloseOutReportSetting& s, const Closeout& r, CloseOutSection section)
{
    using S = CloseOutSection;
    const auto& totals = r.closeOutSummary;
    switch (section) {
        case S::Header:
            return s.showHeader;
        // The amounts decide, not a count: total 0 with grossSales 120 still prints.
        case S::Totals:
            return s.closeOutSummary && (totals.total > 0 || totals.grossSales > 0);
        // Asks for Totals first, because this breakdown hangs on that section: with the totals
        // hidden it stays hidden too, whatever salesBreakdown says.
        case S::OrderTypeSales:
            return closeOutSectionPrints(s, r, S::Totals) && s.salesBreakdown && totals.orderTypeSales.count > 0;

        // The list must name the same blocks as the cases below it. A block left out could print
        // while its group does not.
        case S::PaymentSummary:
            return s.paymentSummary && anyBlockPrints(s, r, {S::Cash, S::CreditCard, S::Account, S::OtherPayments});
        // A block needs the group switch as well as its own. With paymentSummary on, cashPayment
        // on and cashIn 50, both Cash and PaymentSummary print; with paymentSummary off, neither
        // does.
        case S::Cash:
        case S::CreditCard:
        case S::Account:
        case S::OtherPayments:
            return s.paymentSummary && blockPrints(s, r, section);

        case S::Purchases:
            return s.prepaid && anyBlockPrints(s, r, {S::GiftCardSales, S::CertificateSales, S::MembershipReloads});
        case S::GiftCardSales:
        case S::CertificateSales:
        case S::MembershipReloads:
            return s.prepaid && blockPrints(s, r, section);

        case S::SalesSummary:
            return s.salesSummary && anyBlockPrints(s, r, {S::FoodSales, S::SalesCategory, S::Surcharge});
        case S::FoodSales:
        case S::SalesCategory:
        case S::Surcharge:
            return s.salesSummary && blockPrints(s, r, section);

        case S::OrderSummary:
            return s.orderSummary && !r.orderSummaries.isEmpty();
        // Shares the orderSummary switch with the section above but looks at its own list, so
        // either can print without the other.
        case S::OrderChannelSummary:
            return s.orderSummary && !r.originSummaries.isEmpty();

        case S::DeletedDish:
            return s.otherDetails && s.deletedDishBreakdown && !r.deletedDishes.isEmpty();
        case S::Discount:
            return s.otherDetails && s.discount && !r.discountSummary.isEmpty();
        case S::UnpaidOrder:
            return s.otherDetails && s.unpaidOrder && !r.unpaidOrder.details.isEmpty();
        case S::VoidOrder:
            return s.otherDetails && s.voidOrderBreakdown && !r.voidOrders.isEmpty();
        // One switch governs voided orders and voided card orders; each still needs entries of its
        // own.
        case S::VoidCardOrder:
            return s.otherDetails && s.voidOrderBreakdown && !r.voidCardOrders.isEmpty();
        // Has no switch of its own, only the otherDetails switch shared by this run of sections.
        case S::CombinedOrder:
            return s.otherDetails && !r.combinedOrders.isEmpty();
        case S::PayOut:
            return s.otherDetails && s.payout && !r.payoutSummary.isEmpty();
        case S::VoidPayOut:
            return s.otherDetails && s.payout && !r.voidPayoutSummary.isEmpty();
        case S::TipsAndCharges:
            return s.otherDetails && s.tipSummary && !r.tipsSummary.details.isEmpty();
        case S::SharedTips:
            return s.otherDetails && s.tipSummary && !r.tipSharingSummaries.isEmpty();
        case S::CreditCardTips:
            return s.otherDetails && s.creditCardTips && r.creditCardTips.count > 0;
        case S::CelebrationCakesDeposit:
            return s.otherDetails && s.celebrationCakes && r.cakeSummary.count >= 1;
        case S::CelebrationCakesPaid:
            return s.otherDetails && s.celebrationCakes && r.pickUpCakeSummary.count >= 1;
        case S::Tax:
            return s.otherDetails && s.taxSummary && r.taxSummary.count > 0;
        // The two counts are added before the comparison, so taxableCount 0 with nonTaxableCount 3
        // prints. The amounts are not looked at.
        case S::TaxInfo:
            return s.otherDetails && s.taxInfo && r.taxInfo.taxableCount + r.taxInfo.nonTaxableCount > 0;
        case S::AverageSales:
            return s.otherDetails && s.averageSales && r.averageSales.orderCount > 0;

        // Depends on the switch alone, like Header, so it prints even for a report without
        // figures.
        case S::SignOff:
            return s.review;
    }
    // Each enumerator returns above, so only a value outside the enum gets here. With no default
    // case, a compiler can warn when a new section is not handled.
    return false;
}

// Names are matched exactly, including case and the space in "to go". An entry with another name,
// such as "bar", has no switch and prints.
bool closeOutOrderSummaryEntryPrints(const CloseOutReportSetting& s, const OrderSummary& entry)
{
    if (entry.name == QLatin1String("stay")) return s.dineIn;
    if (entry.name == QLatin1String("to go")) return s.togo;
    if (entry.name == QLatin1String("delivery")) return s.delivery;
    if (entry.name == QLatin1String("pickup")) return s.pickUp;
    return true;
}

// Does not test whether the entry itself prints: with dineIn off and dineInBreakdown on, a "stay"
// entry still gives true. A caller has to ask closeOutOrderSummaryEntryPrints as well.
bool closeOutOrderSummaryEntryShowsLines(const CloseOutReportSetting& s, const OrderSummary& entry)
{
    if (entry.name == QLatin1String("stay")) return s.dineInBreakdown;
    if (entry.name == QLatin1String("to go")) return s.togoBreakdown;
    if (entry.name == QLatin1String("delivery")) return s.deliveryBreakdown;
    if (entry.name == QLatin1String("pickup")) return s.pickUpBreakdown;
    // Of the names without a switch, only "bar" shows its lines; another unknown name prints
    // without them.
    return entry.name == QLatin1String("bar");
}

QString closeOutOrderSummaryHeading(const OrderSummary& entry)
{
    if (entry.isStay()) return QStringLiteral("Dine-in/Stay");
    if (entry.name.isEmpty()) return entry.name;
    // Lowers the rest of the name too, so "to go" becomes "To go" and "DELIVERY" becomes
    // "Delivery".
    return entry.name.left(1).toUpper() + entry.name.mid(1).toLower();
}

QString closeOutTitle(const Closeout& report)
{
    return report.staff.isEmpty() ? QStringLiteral("Close Out Report") : QStringLiteral("Shift Report");
}

QString closeOutTerminalText(const Closeout& report)
{
    return report.terminal.isEmpty() ? QStringLiteral("All") : report.terminal;
}
