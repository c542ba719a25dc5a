#pragma once

#include <QString>

struct CloseOutReportSetting;
struct Closeout;
struct OrderSummary;

// The sections of the printed close-out report, top to bottom.
enum class CloseOutSection {
    Header,
    Totals,
    OrderTypeSales,
    PaymentSummary,
    Cash,
    CreditCard,
    Account,
    OtherPayments,
    Purchases,
    GiftCardSales,
    CertificateSales,
    MembershipReloads,
    SalesSummary,
    FoodSales,
    SalesCategory,
    Surcharge,
    OrderSummary,
    OrderChannelSummary,
    DeletedDish,
    Discount,
    UnpaidOrder,
    VoidOrder,
    VoidCardOrder,
    CombinedOrder,
    PayOut,
    VoidPayOut,
    TipsAndCharges,
    SharedTips,
    CreditCardTips,
    CelebrationCakesDeposit,
    CelebrationCakesPaid,
    Tax,
    TaxInfo,
    AverageSales,
    SignOff,
};

// Whether a section prints: its switches are on and it has something to show. A group section
// (payments, purchases, sales) prints when any of its own blocks prints, so a block is never
// hidden only because a sibling is empty.
bool closeOutSectionPrints(const CloseOutReportSetting& setting, const Closeout& report, CloseOutSection section);

// Inside "Order Summary": whether an order-type entry prints, and whether it shows its lines.
bool closeOutOrderSummaryEntryPrints(const CloseOutReportSetting& setting, const OrderSummary& entry);
bool closeOutOrderSummaryEntryShowsLines(const CloseOutReportSetting& setting, const OrderSummary& entry);
// "Dine-in/Stay" for "stay", else the name with only its first letter in upper case.
QString closeOutOrderSummaryHeading(const OrderSummary& entry);

// "Shift Report" for one staff member's report, else "Close Out Report".
QString closeOutTitle(const Closeout& report);
// The terminal the report is for, "All" when it is for every terminal.
QString closeOutTerminalText(const Closeout& report);
