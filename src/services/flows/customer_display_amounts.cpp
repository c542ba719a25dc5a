/*
 * Works out what a card sale on the customer display charges and carries unfinished card business
 * between two programs as text. handOverText() writes a kept approval or unsettled sale as JSON,
 * and takeHandOver() checks it and puts it into the receiving side's CardSale for the same order.
 * The keys and their nesting must therefore match in both. Where the order takes the card itself,
 * paidText() and takePaid() pass just the chosen tip.
 */
#include "services/flows/customer_display_amounts.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "extensions/cents.h"
#include "models/general/order/order.h"
#include "services/flows/card_journal_settler.h"
#include "services/flows/held_order.h"
#include "utils/date_time.h"

namespace CustomerDisplayCard {

// The surcharge is worked out on the order's total alone, without the tip: for 50.00 and a tip of
// 750 the base is 5000. A negative tip counts as none.
CardSale::Amounts amounts(const TipsSetting* tips, const Order& order, qint64 tipCents)
{
    CardSale::Amounts out;
    out.baseCents = Cents::fromAmount(order.totalAmount);
    out.surchargeCents = CardSale::surchargeCents(tips, out.baseCents);
    out.tipCents = std::max<qint64>(0, tipCents);
    return out;
}

QString reference(qint64 msSinceEpoch)
{
    // Drops the first of the 13 digits to keep the reference short: 1700000000000 becomes
    // 700000000000, in hex a2fb405800. Twelve digits need at most ten hex digits, and the values
    // repeat after 10^12 ms, about 31 years.
    const QString digits = QString::number(msSinceEpoch).left(13).right(12);
    return QString::number(digits.toLongLong(), 16);
}

CardSale::ReferenceMaker referenceMaker()
{
    return [] {
        // Two sales in the same millisecond (a fixed clock, a quick second run) still differ.
        static qint64 last = 0;
        // Also rises when the clock is set back: with last at 1000 and the clock at 990 the next
        // is 1001. The static is shared by the makers handed out in this program.
        last = std::max(Clock::current().now().microsecondsSinceEpoch() / 1000, last + 1);
        return reference(last);
    };
}

namespace {

// A missing key and a value of another type both read as empty, which takeHandOver() refuses for
// the order id and the reference.
QString textOf(const Json& json, const char* key)
{
    return json.contains(key) && json[key].is_string() ? QString::fromStdString(json[key].get<std::string>())
                                                       : QString();
}

// Whole numbers only: 12.5 or a quoted "12" reads as 0.
qint64 centsOf(const Json& json, const char* key)
{
    return json.contains(key) && json[key].is_number_integer() ? json[key].get<qint64>() : 0;
}

}  // namespace

std::optional<QString> handOverText(const QString& orderId, const CardSale& sale)
{
    Json out = Json::object();
    out["orderId"] = orderId.toStdString();
    // The approval goes first: a card already approved must be recorded, not charged again.
    if (const auto approval = sale.unrecordedApproval()) {
        // What the journal keeps of it, no more: the message crosses to another process.
        out["approval"] = CardJournal::stripped(approval->response).toJson();
        // Beside the approval, not inside it, whereas a sale carries its surcharge in its own
        // object; the reader looks in the same places.
        out["surchargeCents"] = approval->surchargeCents;
    } else if (const auto kept = sale.unsettledSale()) {
        Json s = Json::object();
        s["reference"] = kept->reference.toStdString();
        s["amountCents"] = kept->amountCents;
        s["tipCents"] = kept->tipCents;
        s["surchargeCents"] = kept->surchargeCents;
        s["dineinOverride"] = kept->dineinOverride;
        // Left out when unset, so that the reader can tell no invoice number from an empty one.
        if (kept->invoiceNumber) s["invoiceNumber"] = kept->invoiceNumber->toStdString();
        out["sale"] = s;
    } else {
        return std::nullopt;
    }
    return QString::fromStdString(out.dump());
}

bool takeHandOver(ProviderContainer& container, const QString& text,
                  const std::function<bool(const QString& orderId)>& onScreen)
{
    // With exceptions off, broken text gives a discarded value, which is no object and is refused
    // below. The refusals all come before the CardSale is touched.
    const Json json = Json::parse(text.toStdString(), nullptr, false);
    if (!json.is_object()) return false;
    const QString orderId = textOf(json, "orderId");
    if (orderId.isEmpty()) return false;
    std::optional<CardSale::Approval> approval;
    std::optional<CardSale::Sale> sale;
    if (json.contains("approval") && json["approval"].is_object()) {
        approval = CardSale::Approval{PaymentResponse::fromJson(json["approval"]), centsOf(json, "surchargeCents")};
        if (approval->reference().isEmpty()) return false;
    } else if (json.contains("sale") && json["sale"].is_object()) {
        const Json& s = json["sale"];
        sale = CardSale::Sale{};
        sale->reference = textOf(s, "reference");
        sale->amountCents = centsOf(s, "amountCents");
        sale->tipCents = centsOf(s, "tipCents");
        sale->surchargeCents = centsOf(s, "surchargeCents");
        sale->dineinOverride =
            s.contains("dineinOverride") && s["dineinOverride"].is_boolean() && s["dineinOverride"].get<bool>();
        if (s.contains("invoiceNumber") && s["invoiceNumber"].is_string())
            sale->invoiceNumber = textOf(s, "invoiceNumber");
        if (sale->reference.isEmpty()) return false;
    } else {
        return false;
    }
    // Only an approval can be recorded without the guest's card. Without an onScreen callback it
    // is left to the CardSale that takes it over.
    const bool recordHere = approval && onScreen && !onScreen(orderId);
    const std::shared_ptr<CardSale> kept = cardSaleFor(container, orderId);
    kept->takeOver(std::move(sale), std::move(approval));
    if (recordHere) {
        // Rewritten under this program by the take-over, so the settler may claim it now.
        kept->handOver();
        CardJournalSettler::instance()->start();
    }
    return true;
}

std::optional<QString> paidText(const CardSale& sale, qint64 tipCents)
{
    if (!sale.takesCardOnTheOrder()) return std::nullopt;
    return QString::number(tipCents);
}

QCoro::Task<> takePaid(std::shared_ptr<HeldOrder> held, std::optional<QString> text)
{
    if (!held || !held->workedOutHere()) co_return;
    bool named = false;
    // toLongLong clears `named` on text that is no number, so "0" is a chosen tip of nothing,
    // while missing or unreadable text means that no tip was named.
    const qint64 tipCents = text ? text->toLongLong(&named) : 0;
    const std::optional<Order> order = held->order();
    const qint64 balance = order ? Cents::fromAmount(order->balanceAmount) : 0;
    if (named && tipCents >= 0) {
        auto paying = CardSale::takeOnTheOrder(held, balance, tipCents);
        co_await paying;
        co_return;
    }
    // No usable tip came, so the balance is paid as a plain tender, as at the counter.
    auto paying = CardSale::takeTenderOnTheOrder(held, order.value_or(Order{}), balance);
    co_await paying;
}

}  // namespace CustomerDisplayCard
