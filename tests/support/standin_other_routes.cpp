// The rest of what a terminal can ask the order server, so that no request of the program meets
// a 404 here. Each route does the plain thing its comment says; what the stand-in does not keep
// (cards sold at the counter, stored-value tenders, refunds, moving lines between orders, weighed
// and re-composed lines, gratuity and tax exemption) is refused with 400 and a message naming it,
// so the terminal shows its failure alert and nothing moves.

#include "support/standin_order_server.h"

#include "extensions/cents.h"
#include "services/orvo/demo_order.h"
#include "support/standin_call.h"

using namespace standin;

void StandinOrderServer::addOtherRoutes()
{
    const auto refused = [](const char* what) {
        const QString text = QStringLiteral("The stand-in does not keep %1.").arg(QString::fromLatin1(what));
        return [text](Call&) { return Reply{400, message(text)}; };
    };
    const auto taken = [](Call&) { return Reply{200, "{}"}; };
    const auto none = [](Call&) { return Reply{200, "[]"}; };

    // Cards sold at the counter (gift cards, certificates, house accounts, memberships): no card
    // order is open, and none is made.
    on("GET", "/api/cardorder", [](Call&) { return Reply{204, {}}; });
    onPrefix("GET", "/api/cardorder/lock/", [](Call&) {
        return Reply{404, message(QStringLiteral("No such card order."))};
    });
    on("POST", "/api/cardorder/unlock", taken);
    on("GET", "/api/cardorder/gift-card/orders", none);
    onPrefix("GET", "/api/creditcard/transactions/card-order/", none);
    for (const char* path :
         {"/api/cardorder", "/api/cardorder/void", "/api/cardorder/tips", "/api/cardorder/adjust/cash-tips"})
        on("POST", path, refused("card orders"));
    onPrefix("POST", "/api/cardorder/detail/", refused("card orders"));
    onPrefix("POST", "/api/cardorder/payment/", refused("card orders"));
    onPrefix("POST", "/v2/cardorder/", refused("card orders"));
    on("DELETE", "/api/cardorder/detail/extraneous", refused("card orders"));

    // Tenders of stored value and refunds.
    for (const char* path :
         {"/v2/payment/gift-card", "/v2/payment/membership", "/v2/payment/house-account", "/v2/payment/certificate",
          "/v2/payment/coupon", "/v2/payment/voucher", "/v2/payment/citcon"})
        on("POST", path, refused("stored-value tenders"));
    on("DELETE", "/v2/payment/voucher", refused("stored-value tenders"));
    on("POST", "/api/creditcard/refund", refused("refunds"));
    // A third-party account or a house comp pays as cash does, under its own payment type.
    const auto paidAs = [this](const QString& tender) {
        return [this, tender](Call& c) {
            return heldReply(c, [&](Order& o) {
                const qint64 cents = Cents::fromAmount(c.real("paidAmount"));
                if (cents <= 0) return false;
                o = demoorder::withPayment(o, tender, cents, 0, Clock::current().now());
                return true;
            });
        };
    };
    on("POST", "/v2/payment/third-party-account", paidAs(QStringLiteral("third party account")));
    on("POST", "/v2/payment/house-comp", paidAs(QStringLiteral("house comp")));
    // The guest's signature is taken and not shown again.
    on("POST", "/v2/creditcard/signature", taken);

    // The whole order comped: its subtotal off, as an order discount of the comp's name.
    on("POST", "/api/order/discount/comp", [this](Call& c) {
        return heldReply(c, [&](Order& o) {
            OrderDiscount d;
            d.id = demoorder::nextId();
            d.name = c.arg("comp_name");
            d.discountBy = c.arg("staff");
            d.discountType = QStringLiteral("percent");
            d.rate = 1.0;
            o.discountList = {d};
            return true;
        });
    });
    on("POST", "/api/order/tax-exempt", refused("tax exemptions"));
    on("PUT", "/v2/order/gratuity", refused("gratuity"));
    on("POST", "/v2/order/transfer-items", refused("lines moved between orders"));
    on("POST", "/v2/order/bar-tab-transfer-items", refused("lines moved between orders"));
    on("POST", "/v2/details/break-line", refused("break lines"));
    on("POST", "/v2/details/delay-send", refused("delayed sends"));
    onPrefix("PUT", "/v2/details/", refused("re-composed lines"));
    on("DELETE", "/api/details", refused("lines deleted this way"));
    // The held order's lines named taken to go.
    on("POST", "/v2/details/order-type", [this](Call& c) {
        return heldReply(c, [&](Order& o) {
            QStringList ids;
            if (c.body.is_object() && c.body.contains("detailIDs") && c.body["detailIDs"].is_array())
                for (const Json& id : c.body["detailIDs"])
                    if (id.is_string()) ids << QString::fromStdString(id.get<std::string>());
            for (OrderSeat& seat : o.seatList)
                for (OrderDetail& line : seat.detailsList)
                    if (ids.contains(line.id.value_or(QString()))) line.orderType = c.text("orderType");
            return true;
        });
    });

    // Options of a line (or of a combo choice) and its size, from the store's menu the process
    // applied, as the demo edits them.
    const auto onLineOf = [this](Call& c, const QString& id,
                                 const std::function<void(OrderDetail&, const QString& partId)>& edit) {
        return heldReply(c, [&](Order& o) {
            QList<OrderDetail> lines = o.detailList();
            bool found = false;
            for (OrderDetail& line : lines) {
                QString part;
                for (const OrderComboDetail& p : line.comboDetailsList)
                    if (p.id == id) part = id;
                if (line.id != id && part.isEmpty()) continue;
                edit(line, part);
                line = demoorder::repriced(line);
                found = true;
            }
            o = demoorder::recalculated(o, lines);
            return found;
        });
    };
    const auto toggle = [onLineOf](Call& c) {
        const int modifier = c.arg("modifier_id").toInt();
        return onLineOf(c, c.arg("detail_id"), [modifier](OrderDetail& line, const QString& part) {
            if (part.isEmpty())
                demoorder::toggleModifier(line, modifier);
            else
                demoorder::togglePartModifier(line, part, modifier);
        });
    };
    on("POST", "/api/modifier/toggle", toggle);
    on("DELETE", "/api/modifier", toggle);
    on("POST", "/api/modifier/quantity", [onLineOf](Call& c) {
        const int modifier = c.arg("modifier_id").toInt();
        const int quantity = c.arg("quantity").toInt();
        return onLineOf(c, c.arg("detail_id"), [&](OrderDetail& line, const QString&) {
            demoorder::setModifierQuantity(line, modifier, quantity);
        });
    });
    on("POST", "/api/details/variant", [onLineOf](Call& c) {
        const int variant = c.arg("variant_id").toInt();
        return onLineOf(c, c.arg("detail_id"),
                        [variant](OrderDetail& line, const QString&) { demoorder::setVariant(line, variant); });
    });
    on("POST", "/api/combodetail/variant", [onLineOf](Call& c) {
        const int variant = c.arg("variant_id").toInt();
        const QString part = c.arg("combo_detail_id");
        return onLineOf(c, c.arg("detail_id"),
                        [&](OrderDetail& line, const QString&) { demoorder::setPartVariant(line, part, variant); });
    });
    on("DELETE", "/api/combodetail", [onLineOf](Call& c) {
        const QString part = c.arg("combo_detail_id");
        return onLineOf(c, c.arg("detail_id"),
                        [&](OrderDetail& line, const QString&) { demoorder::removePart(line, part); });
    });
    on("POST", "/api/combodetail", refused("combo choices added one at a time"));

    // The held order's due time, as the terminal sets it (local time).
    on("POST", "/v2/order/due-time", [this](Call& c) {
        const auto due = DateTime::parse(c.text("dueTime"));
        if (!due) return Reply{400, message(QStringLiteral("No such time."))};
        return heldReply(c, [&](Order& o) {
            o.timeDue = due;
            return true;
        });
    });
    // A pickup order called ready, a tracking number, a dispatch: taken, nothing shown of them.
    onPrefix("PATCH", "/v2/order/pickup/ready/", [this](Call& c) {
        const bool known = m_book.find(c.tail("/v2/order/pickup/ready/")).has_value();
        return known ? Reply{200, "true"} : Reply{404, message(QStringLiteral("No such order."))};
    });
    on("POST", "/v2/order/tracking", taken);
    on("POST", "/v3/order/dispatch", taken);

    // A party (an order at a table) moved to another table.
    const auto moveParty = [this](Call& c) {
        const auto found = m_book.find(c.text("partyId"));
        if (!found || c.text("tableName").isEmpty()) return Reply{400, message(QStringLiteral("No such party."))};
        const QString holder = m_locks.value(found->id);
        if (!holder.isEmpty() && holder != c.terminal) return Reply{400, message(QString::fromLatin1(kLockedMessage))};
        Order order = *found;
        order.tableName = c.text("tableName");
        keep(order);
        changed(order);
        return Reply{200, "{}"};
    };
    on("POST", "/v2/party/table", moveParty);
    on("POST", "/v2/party/bar", moveParty);
    on("POST", "/v2/party/table/copy", refused("parties copied to other tables"));
    on("POST", "/v2/party/combine", refused("combined parties"));
    on("POST", "/v2/party/bar/combine", refused("combined parties"));

    // The store's configuration is the demo's own: nothing to load again.
    on("GET", "/api/data/invalidate", taken);
    on("GET", "/v2/data/invalidate/floor", taken);
    onPrefix("GET", "/v2/data/invalidate/menuitem/", taken);
    on("POST", "/v2/data/cancel-reload", taken);
    // Notifications read: taken (none is listed as unread).
    onPrefix("PATCH", "/v2/notification/mark-read/", taken);
    // The shared printers' mapping and print method: none and "image", as a store that set none.
    on("GET", "/v2/printer/mapping", none);
    on("PUT", "/v2/printer/mapping", taken);
    on("GET", "/v2/printer/print-method", [](Call&) { return Reply{200, R"({"print-method":"image"})"}; });
    on("PUT", "/v2/printer/print-method", taken);
}
