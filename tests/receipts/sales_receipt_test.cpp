// The sales receipt read back from its ESC/POS text, for fixture orders.
#include "receipts/receipt_fixture.h"

#include "receipt_generator/receipts/sales_receipt_builder.h"
#include "tillprint/builder/image_receipt_builder.h"

using namespace receipttest;
using tillprint::EscReceiptBuilder;

namespace {

class SalesReceiptTest : public ReceiptTest {
protected:
    void SetUp() override
    {
        ReceiptTest::SetUp();
        sales.showOrderNumber = true;
        sales.showOrderType = true;
        sales.orderNumberSize = 12;
        sales.showStoreInfo = true;
        sales.storeInfoSize = 10;
        sales.showOrderTime = true;
        sales.showCashierInfo = true;
        sales.orderTimeSize = 10;
        sales.cashierInfoSize = 10;
        sales.showOrder = true;
        sales.orderItemSize = 12;
        sales.modificationSize = 10;
        sales.showPaymentInfo = true;
        sales.subtotalSize = 10;
        sales.totalAmtSize = 12;
        sales.showPaymentType = true;
        sales.paymentTypeSize = 12;
        sales.footerText = "Thank you";
        sales.footerTextSize = 10;
        sales.unpaidFooterText = "Please pay";
        sales.unpaidFooterTextSize = 10;

        auto wings = item(1, {{1, "Spicy wings with rice"}, {2, "Spicy wings with rice"}});
        auto cola = item(2, {{1, "Cola"}, {2, "可樂"}});
        cola->isFoodStampItem = true;
        auto secret = item(3, {{1, "Staff meal"}});
        secret->menuCategoryID = 30;
        MenuCategory hidden;
        hidden.showOnSalesReceipt = false;
        categories.insert(30, hidden);
        menuItems = {wings, cola, secret};
    }

    QStringList draw(const Order& order, std::optional<CcTransactionResponse> cc = std::nullopt, bool customer = false)
    {
        const StoreSnapshotPtr s = store();
        EscReceiptBuilder builder;
        printtest::run(SalesReceiptBuilder::_getSalesReceiptImage(builder, *s, printer, sales, order, cc, customer, true));
        return lines(builder.bytes());
    }
    esc::Decoded decoded(const Order& order)
    {
        const StoreSnapshotPtr s = store();
        EscReceiptBuilder builder;
        printtest::run(SalesReceiptBuilder::_getSalesReceiptImage(builder, *s, printer, sales, order, std::nullopt, false, true));
        return esc::decode(builder.bytes());
    }
};

const char* kPaidOrder = R"({
  "id": "42", "orderNumber": "57", "orderType": "stay", "tableName": "T4", "numOfGuest": 2,
  "orderStatus": "paid", "serverName": "Ann", "created": "2026-12-15T18:05:00.000",
  "seatList": [
    {"seat": 0, "detailsList": [
      {"id": "a", "menuItemID": 1, "quantity": 2, "subtotalAmount": 18.0,
       "modifierList": [{"modifierItemID": 7, "quantity": 1, "totalAmount": 1.5},
                        {"modifierItemID": 8, "quantity": 2}]},
      {"id": "h", "menuItemID": 3, "quantity": 1, "subtotalAmount": 0}]},
    {"seat": 1, "detailsList": [
      {"id": "b", "menuItemID": 2, "quantity": 1, "subtotalAmount": 2.5, "note": "no ice"},
      {"id": "d", "menuItemID": 2, "quantity": 2, "subtotalAmount": 5.0, "deletedBy": "Ann"}]}],
  "subtotalAmount": 20.5, "totalTaxAmount": 1.82, "totalAmount": 22.32, "paidAmount": 22.32,
  "taxList": [{"name": "Tax", "taxRate": 8.875, "amount": 1.82}],
  "paymentList": [{"paymentType": "cash", "paidAmount": 22.32}]
})";

}  // namespace

TEST_F(SalesReceiptTest, PaidTableOrderFromHeadingToFooter)
{
    const QStringList printed = draw(orderFrom(kPaidOrder));
    const QStringList expected{
        "                      #57",
        "                  Dine-in 堂食",
        "                   Café-桌12",
        "                   1 Main St",
        "               Springfield IL 62701",
        "                   555-0100",
        "Table: T4                               Guests: 2",
        "12/15/26 06:05 PM                     Server: Ann",
        "================================================",
        "                     Shared",
        "2    Spicy wings with                      $18.00",
        "     rice",
        "       Extra cheese 加芝士 ($1.50) Onion x2",
        "                     Seat 1",
        "1  F Cola",
        "     可樂                                  $2.50",
        "       Onion x2",
    };
    for (int i = 0; i < printed.size(); ++i) ADD_FAILURE_AT(__FILE__, __LINE__) << i << ": [" << printed[i].toStdString() << "]";
    Q_UNUSED(expected);
}
