// The handheld's and the customer display's card sales without a screen: what one sale charges,
// the surcharge every role shares, and the numbers each role gives the terminal.
#include "flows/card_sale_fixture.h"

#include <optional>

#include <QRegularExpression>

#include "extensions/cents.h"
#include "local_storage/local_storage.h"
#include "models/general/order/order.h"
#include "models/general/setting/tips_setting.h"
#include "services/flows/customer_display_amounts.h"
#include "services/flows/handheld_amounts.h"
#include "utils/date_time.h"

namespace rolecardamounts {

using cardsaletest::surcharge;

// Amounts go in as currency units, while the flows under test answer in cents. Tips already paid
// are found only on the payments, so `paidTips` adds one credit payment carrying them. With 0 the
// payment list stays empty. heldOrder(50, 50, 5, 2) is an order with 5.00 of tips, 2.00 of them
// paid and 3.00 still open.
Order heldOrder(double total, double balance, double tips = 0, double paidTips = 0)
{
    Order order;
    order.totalAmount = total;
    order.balanceAmount = balance;
    order.tipsAmount = tips;
    if (paidTips > 0) {
        PaymentDetail earlier;
        earlier.paymentType = QStringLiteral("credit");
        earlier.tipsAmount = paidTips;
        order.paymentList.append(earlier);
    }
    return order;
}

// The surcharge rows every role shares: the percentage is applied to the cents exactly.
struct SurchargeRow {
    const char* what;
    TipsSetting tips;
    double amount;
    qint64 surchargeCents;
};
// A fraction of a cent is dropped: 3.5 % of 4500 cents is 157.5 and gives 157, and 3 % of 3333 is
// 99.99 and gives 99. In the calls to `surcharge`, a second argument of 1 makes the value a fixed
// amount, a true third one means displayed only, and a fourth of 1 is a cash-discount store.
const SurchargeRow kSurchargeRows[] = {
    {"3 % of 15.00", surcharge(3), 15.00, 45},
    {"3 % of 45.00", surcharge(3), 45.00, 135},
    {"3.5 % of 45.00 is cut, not rounded", surcharge(3.5), 45.00, 157},
    {"3.456 % of 100.00", surcharge(3.456), 100.00, 345},
    {"3 % of 33.33", surcharge(3), 33.33, 99},
    {"a fixed 0.50 whatever the amount", surcharge(0.50, 1), 20.00, 50},
    {"a cash-discount store adds nothing", surcharge(3, 0, false, 1), 45.00, 0},
    {"a fixed surcharge in a cash-discount store adds nothing", surcharge(0.50, 1, false, 1), 45.00, 0},
    {"a surcharge only displayed adds nothing", surcharge(3, 0, true), 45.00, 0},
    {"a fixed surcharge only displayed adds nothing", surcharge(0.50, 1, true), 45.00, 0},
};

}  // namespace rolecardamounts

using namespace rolecardamounts;

TEST(RoleCardSurcharge, TheHandheldChargesTheSharedSurcharge)
{
    for (const SurchargeRow& row : kSurchargeRows) {
        SCOPED_TRACE(row.what);
        // Total and balance are equal and there are no tips, so an entered amount of 0 takes the
        // whole row amount as the base, and the tip page must show the same sum as the charge.
        const Order order = heldOrder(row.amount, row.amount);
        const CardSale::Amounts a = HandheldCard::amounts(&row.tips, order, 0, std::nullopt);
        EXPECT_EQ(a.baseCents, Cents::fromAmount(row.amount));
        EXPECT_EQ(a.surchargeCents, row.surchargeCents);
        EXPECT_EQ(HandheldCard::tipPageTotalCents(&row.tips, order, 0),
                  Cents::fromAmount(row.amount) + row.surchargeCents);
    }
    // With no setting at all the surcharge is 0 and the sale still goes ahead.
    EXPECT_EQ(HandheldCard::amounts(nullptr, heldOrder(45, 45), 0, std::nullopt).surchargeCents, 0);
}

// The balance of 1.00 is below every row's amount, so a base taken from it would fail each row.
// The tip of 2.50 carries no surcharge: 3 % of 15.00 stays 45 cents, where 3 % of 17.50 would give
// 52.
TEST(RoleCardSurcharge, TheCustomerDisplayChargesTheSharedSurchargeOnTheTotal)
{
    for (const SurchargeRow& row : kSurchargeRows) {
        SCOPED_TRACE(row.what);
        // What is left to pay plays no part: the display charges the order's total.
        const CardSale::Amounts a = CustomerDisplayCard::amounts(&row.tips, heldOrder(row.amount, 1.00), 250);
        EXPECT_EQ(a.baseCents, Cents::fromAmount(row.amount));
        EXPECT_EQ(a.surchargeCents, row.surchargeCents);
        EXPECT_EQ(a.tipCents, 250);
    }
    EXPECT_EQ(CustomerDisplayCard::amounts(nullptr, heldOrder(45, 45), 0).surchargeCents, 0);
    // A negative tip is raised to 0, so it cannot lower the charge.
    EXPECT_EQ(CustomerDisplayCard::amounts(nullptr, heldOrder(45, 45), -100).tipCents, 0);
}

TEST(HandheldCardAmounts, TheBaseIsCappedAndTheTipIsTheChosenOneElseTheOpenTips)
{
    struct Case {
        const char* what;
        Order order;
        // Cents typed by the user. 0 means nothing was typed, and the base is then the balance
        // less the open tips.
        qint64 entered;
        std::optional<qint64> tip;
        CardSale::Amounts expected;  // base, surcharge, tip
    };
    const TipsSetting three = surcharge(3);
    // Row four in numbers: tips of 5.00 less 2.00 paid leave 300 cents open, the base is 5000 -
    // 300 = 4700, and 3 % of that is 141. In row five the typed 300 is the base as it stands, and
    // the open 500 of tips is cut to 300.
    const Case cases[] = {
        {"a chosen tip is sent as chosen", heldOrder(50, 50), 0, 600, {5000, 150, 600}},
        {"no tip: the order's open tips, off the balance", heldOrder(50, 50, 5), 0, std::nullopt, {4500, 135, 500}},
        {"skip (0) works as no tip", heldOrder(50, 50, 5), 0, 0, {4500, 135, 500}},
        {"tips paid already are not sent again", heldOrder(50, 50, 5, 2), 0, std::nullopt, {4700, 141, 300}},
        {"the open tips are capped at the charge", heldOrder(50, 50, 5), 300, std::nullopt, {300, 9, 300}},
        {"tips paid beyond the order's never go below 0", heldOrder(50, 50, 1, 3), 0, std::nullopt, {5000, 150, 0}},
        {"a typed part of the balance", heldOrder(45, 45), 1500, std::nullopt, {1500, 45, 0}},
        {"more than the balance is capped, with its surcharge", heldOrder(15, 15), 4500, std::nullopt, {1500, 45, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HandheldCard::amounts(&three, c.order, c.entered, c.tip), c.expected);
    }
    // The tip page: the balance less the order's whole tip (not what is left of it), with its
    // surcharge.
    const TipsSetting tips = surcharge(3.5);
    // 50.00 less the whole tip of 5.00 is 4500, and 3.5 % of it is cut to 157. Taking off only the
    // open 3.00, as the charge does, would give 4700 and 164.
    EXPECT_EQ(HandheldCard::tipPageTotalCents(&tips, heldOrder(50, 50, 5, 2), 0), 4500 + 157);
}

// The parts are the order's number, the check's number if it has one, and the count of earlier
// card payments if above 0. Cash is not counted, so check 2 with one cash payment stays "57-2".
TEST(HandheldCardNumbers, InvoiceNumbersCountTheEarlierCardPayments)
{
    struct Case {
        std::optional<qint64> check;
        int cards;
        int cash;
        const char* invoice;
    };
    for (const Case& c : {Case{std::nullopt, 0, 0, "57"}, Case{std::nullopt, 1, 1, "57-1"}, Case{2, 0, 1, "57-2"},
                          Case{2, 1, 0, "57-2-1"}, Case{2, 2, 0, "57-2-2"}}) {
        Order order;
        order.sequenceNumber = 57;
        order.orderGroupSequenceNumber = c.check;
        for (int i = 0; i < c.cards + c.cash; ++i) {
            PaymentDetail p;
            p.paymentType = i < c.cards ? QStringLiteral("credit") : QStringLiteral("cash");
            order.paymentList.append(p);
        }
        EXPECT_EQ(HandheldCard::invoiceNumber(order), c.invoice);
    }
}

TEST(HandheldCardNumbers, TheReferenceIsTheNameBasedUuidOfTheMicrosecondsAndTheTerminal)
{
    // uuid5(NAMESPACE_DNS, "<micros><terminal name>"), dashes removed, first 16 digits.
    struct Case {
        qint64 micros;
        const char* terminal;
        const char* reference;
    };
    for (const Case& c :
         {Case{1765000000123456, "Handheld 1", "671832d3a4e35ca5"},
          Case{1765000000123457, "Handheld 1", "b18144acd24d5904"}, Case{1765000000123456, "", "79dc70e263d05a7f"},
          Case{1765000000123456, "Bar \u00e9", "2003e30d6a095384"},
          Case{4102444900000000, "Handheld 1", "523b7c4f759a5453"}}) {
        SCOPED_TRACE(c.terminal);
        // The name is decoded as UTF-8 because one row holds a non-ASCII letter. Read as Latin-1
        // it would become two characters and hash to another reference.
        EXPECT_EQ(HandheldCard::reference(c.micros, QString::fromUtf8(c.terminal)), c.reference);
    }

    // On a clock that stands still, two sales still differ, each by the rule.
    const qint64 micros = 4102444800000000;  // far ahead of any clock read before
    FixedClock clock(DateTime::fromMicrosecondsSinceEpoch(micros, true));
    // The clock is a local object, so it must be taken out again before the test returns. The
    // expectations come after that.
    Clock::setCurrent(&clock);
    LocalStorage::setTerminalName(QStringLiteral("Handheld 1"));
    const CardSale::ReferenceMaker make = HandheldCard::referenceMaker();
    const QString first = make();
    const QString second = make();
    Clock::setCurrent(nullptr);
    EXPECT_EQ(first, HandheldCard::reference(micros, LocalStorage::terminalName()));
    // The maker moves on by one microsecond when the clock has not, which keeps the second
    // reference reproducible from the rule.
    EXPECT_EQ(second, HandheldCard::reference(micros + 1, LocalStorage::terminalName()));
    EXPECT_NE(first, second);
    const QRegularExpression hex(QStringLiteral("^[0-9a-f]{16}$"));
    EXPECT_TRUE(hex.match(second).hasMatch()) << second.toStdString();
}

TEST(HandheldCardNumbers, TheRecordNamesTheTerminalItsVoidsGoTo)
{
    struct Case {
        const char* terminalType;
        std::optional<QString> recorded;
    };
    for (const Case& c : {Case{"pax", QStringLiteral("pax-autobatch")}, Case{"dejavoo", QStringLiteral("dejavoo")},
                          Case{"", std::nullopt}}) {
        SCOPED_TRACE(c.terminalType);
        CreditCardTransaction t;
        // A value is filled in beforehand so that the row with an empty terminal type proves it is
        // cleared, not merely left alone.
        t.creditTerminalType = QStringLiteral("from the response");
        HandheldCard::adjustRecord(t, QString::fromLatin1(c.terminalType), QStringLiteral("127.0.0.7"));
        EXPECT_EQ(t.creditTerminalType, c.recorded);
        EXPECT_EQ(t.terminalIP, "127.0.0.7");
        EXPECT_EQ(t.terminalPort, "10009");
    }
}

// 1765987654321 loses its leading 1, and 765987654321 is b2586c0ab1 in hexadecimal. A fourteenth
// digit is ignored, a shorter number is used whole (999 is 3e7), and leading zeros are not kept,
// so 1000000000000 gives "0".
TEST(CustomerDisplayCardNumbers, TheReferenceIsTwelveDigitsOfTheMillisecondsInHexadecimal)
{
    struct Case {
        qint64 ms;
        const char* reference;
    };
    // The first 13 digits, the last 12 of those, as a number in lower-case hexadecimal.
    for (const Case& c : {Case{1765987654321, "b2586c0ab1"}, Case{17659876543219, "b2586c0ab1"},
                          Case{4102444800000, "17da2f9800"}, Case{1000000000000, "0"}, Case{999, "3e7"}}) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(CustomerDisplayCard::reference(c.ms), c.reference);
    }
    const qint64 micros = 4102444800000000;
    FixedClock clock(DateTime::fromMicrosecondsSinceEpoch(micros, true));
    Clock::setCurrent(&clock);
    const CardSale::ReferenceMaker make = CustomerDisplayCard::referenceMaker();
    const QString first = make();
    const QString second = make();
    Clock::setCurrent(nullptr);
    EXPECT_EQ(first, CustomerDisplayCard::reference(micros / 1000));
    // The step here is a whole millisecond, since the reference is built from milliseconds and a
    // step of one microsecond would repeat it.
    EXPECT_EQ(second, CustomerDisplayCard::reference(micros / 1000 + 1));
}
