#pragma once

#include "constants/enum_names.h"

// The actions offered on a selected order line of the counter POS.
enum class OrderActions {
    SpecialRequest,
    QuantityUp,
    QuantityDown,
    Delete,
    DelaySend,
    DueTime,
    AssignSeat,
    Discount,
    Comp,
    Breakline,
    Note,
    PriceOverride,
    TransferItem,
    MarkStay,
    Scale,
    Surcharge,
    Modifier,
    Search,
};

// The entries of the counter POS "more" menu.
enum class MoreActions {
    GiftCard,
    Customer,
    Payout,
    Summary,
    Closeout,
    BackOffice,
    Help,
    Terminal,
    Transactions,
    TipPool
};

template <>
struct EnumNames<OrderActions> {
    static constexpr const char* type = "OrderActions";
    static constexpr std::array<std::string_view, 18> names{
        "SpecialRequest", "QuantityUp", "QuantityDown", "Delete",    "DelaySend", "DueTime",
        "AssignSeat",     "Discount",   "Comp",         "Breakline", "Note",      "PriceOverride",
        "TransferItem",   "MarkStay",   "Scale",        "Surcharge", "Modifier",  "Search",
    };
};

template <>
struct EnumNames<MoreActions> {
    static constexpr const char* type = "MoreActions";
    static constexpr std::array<std::string_view, 10> names{"GiftCard",     "Customer",   "Payout", "Summary",
                                                            "Closeout",     "BackOffice", "Help",   "Terminal",
                                                            "Transactions", "TipPool"};
};

// The terminal's stored lists of active actions: comma-separated value names.
namespace OrderActionsCustomization {
// Blank text: the first eight actions, SpecialRequest to Discount. Otherwise the named
// actions in text order, each once; unknown names and empty pieces are skipped.
QList<OrderActions> parseActiveCsv(const QString& csv);
// The parsed list holds Modifier.
bool parseAndFindAction(const QString& csv);
}  // namespace OrderActionsCustomization

namespace MoreActionsCustomization {
// Blank text: every entry but TipPool.
QList<MoreActions> parseActiveCsv(const QString& csv);
}  // namespace MoreActionsCustomization
