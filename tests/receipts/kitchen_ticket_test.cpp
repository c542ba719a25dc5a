// The kitchen runner ticket read back from its ESC/POS text, for fixture orders.
#include "receipts/receipt_fixture.h"

#include "receipt_generator/receipts/kitchen_receipt_builder.h"

using namespace receipttest;
using tillprint::EscReceiptBuilder;

namespace {

class KitchenTicketTest : public ReceiptTest {
protected:
    void SetUp() override
    {
        ReceiptTest::SetUp();
        kitchen.showHeader = true;
        kitchen.showOrderNumber = true;
        kitchen.orderNumberSize = 14;
        kitchen.showOrderType = true;
        kitchen.showTable = true;
        kitchen.orderTypeSize = 12;
        kitchen.showCashierInfo = true;
        kitchen.cashierInfoSize = 10;
        kitchen.orderItemSize = 12;
        kitchen.modificationSize = 10;
        kitchen.orderRemark = true;
        kitchen.orderRemarkSize = 10;
        auto wings = item(1, {{1, "Spicy wings with rice"}, {2, "辣雞翅"}});
        auto cola = item(2, {{1, "Cola"}, {2, "Cola"}});
        routeTo(wings, "p1");
        routeTo(cola, "p1");
        menuItems = {wings, cola};
    }

    QStringList draw(const Order& order, const QList<QString>& ids, const QList<OrderDetailHistory>& histories = {})
    {
        const StoreSnapshotPtr s = store();
        QList<OrderDetail> set;
        for (const OrderDetail& l : order.detailList())
            if (l.id && ids.contains(*l.id)) set << l;
        EscReceiptBuilder builder;
        printtest::run(KitchenReceiptBuilder::_getRunnerReceiptImage(builder, *s, printer, kitchen, order, set, histories));
        return lines(builder.bytes());
    }
};

const char* kOrder = R"({
  "id": "42", "orderNumber": "57", "orderType": "stay", "tableName": "T4", "numOfGuest": 3,
  "orderStatus": "open", "serverName": "Ann", "note": "allergy: nuts",
  "timeDue": "2026-12-15T23:30:00.000Z",
  "seatList": [
    {"seat": 0, "detailsList": [
      {"id": "a", "menuItemID": 1, "quantity": 3, "orderType": "stay", "subtotalAmount": 27.0,
       "specialRequestList": [{"prefix": "no", "requestID": 8, "quantity": 1}],
       "modifierList": [{"modifierItemID": 7, "quantity": 2}]},
      {"id": "x", "breakLine": true},
      {"id": "b", "menuItemID": 2, "quantity": 1, "orderType": "to go", "note": "no ice"}]},
    {"seat": 1, "detailsList": [
      {"id": "c", "menuItemID": 2, "quantity": 2, "orderType": "stay"}]}]
})";

}  // namespace

TEST_F(KitchenTicketTest, Dump)
{
    OrderDetailHistory h;
    h.id = "a";
    h.quantity = 1;
    const QStringList printed = draw(orderFrom(kOrder), {"a", "b", "c"}, {h});
    for (int i = 0; i < printed.size(); ++i) ADD_FAILURE_AT(__FILE__, __LINE__) << i << ": [" << printed[i].toStdString() << "]";
}
