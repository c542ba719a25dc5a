// What the customer-facing sale charges for a tip choice, and which e-receipt entries pass.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "models/general/order/order.h"
#include "models/general/setting/tips_setting.h"
#include "support/ui/order_json.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/customer_facing_sale.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/email_phone_page.h"

namespace {

// An order with a balance, its tips and gratuity, part of the tips already paid.
Order amountsOrder(double balance, double tips, double gratuity = 0, double paidTips = 0)
{
    OrderJson o("o-1");
    // One figure serves as both balance and total; tips and gratuity are parts of it, not added on
    // top.
    o.balance(balance).total(balance).tips(tips).gratuity(gratuity);
    // Paid tips are not a field of the order: they enter as the tipsAmount of a credit payment.
    // With none paid, no payments are set at all.
    if (paidTips > 0) o.payments(QJsonArray{QJsonObject{{"paymentType", "credit"}, {"tipsAmount", paidTips}}});
    // The builder yields Qt JSON while Order::fromJson takes the Json type, so the order crosses
    // over as compact text.
    return Order::fromJson(Json::parse(QJsonDocument(o.json()).toJson(QJsonDocument::Compact).toStdString()));
}

// The cases below show what the arguments select: flag 0 reads value as a percentage, flag 1 as a
// fixed amount, and adjustmentType 1 is the cash discount, under which a card sale carries no
// surcharge.
TipsSetting surcharge(int flag, double value, bool displayOnly = false, int adjustmentType = 0)
{
    TipsSetting t;
    t.paymentAdjustmentType = adjustmentType;
    t.ccSurchargeFlag = flag;
    t.ccSurchargeValue = value;
    t.ccSurchargeDisplayOnly = displayOnly;
    return t;
}

}  // namespace

TEST(CustomerFacingAmounts, BaseSurchargeAndTipFollowTheOrderAndTheChoice)
{
    // Rows are filled by position, so the order of these fields is part of the table: inputs
    // first, then the three expected figures.
    struct Case {
        const char* name;
        Order order;
        std::optional<TipsSetting> tips;
        double paymentAmount;
        bool partial;
        double chosenTip;
        // The surcharge is cut to whole cents: 3 % of 10.99 is 0.3297 and 0.32 is expected. The
        // tip is the unpaid tips plus the chosen one: 5 of tips with 3 paid leaves 2, and a chosen
        // 1 makes 3, while the base is 57 less those 2.
        double base, surcharge, tip;
    } cases[] = {
        {"percentage of a plain balance", amountsOrder(10, 0), surcharge(0, 3.5), 10, false, 0, 10, 0.35, 0},
        {"fixed surcharge unchanged", amountsOrder(10, 0), surcharge(1, 1.25), 10, false, 0, 10, 1.25, 0},
        {"display only adds nothing", amountsOrder(10, 0), surcharge(0, 3.5, true), 10, false, 0, 10, 0, 0},
        {"cash discount adds nothing", amountsOrder(10, 0), surcharge(0, 3.5, false, 1), 10, false, 0, 10, 0, 0},
        {"no tips setting", amountsOrder(10, 0), std::nullopt, 10, false, 2, 10, 0, 2},
        {"cut, not rounded", amountsOrder(10.99, 0), surcharge(0, 3), 10.99, false, 0, 10.99, 0.32, 0},
        // Balance 60 holds 5 of unpaid tips and 8 of gratuity: 55 is charged, 47 carries the surcharge.
        {"full payment leaves tips out, the surcharge also gratuity", amountsOrder(60, 5, 8), surcharge(0, 10), 60,
         false, 2, 55, 4.7, 7},
        {"paid tips are not charged again", amountsOrder(57, 5, 0, 3), surcharge(0, 0), 57, false, 1, 55, 0, 3},
        {"partial payment is the amount", amountsOrder(60, 5, 8), surcharge(0, 10), 20, true, 2, 20, 2, 7},
        // A balance of tips alone: nothing is surcharged, never a negative amount.
        {"surcharge base clamped at zero", amountsOrder(5, 5, 2), surcharge(0, 10), 5, false, 0, 0, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A missing setting is passed as a null pointer, which means no surcharge; the base and
        // the chosen tip still count.
        const customerfacing::SaleAmounts got =
            customerfacing::saleAmounts(c.tips ? &*c.tips : nullptr, c.order, c.paymentAmount, c.partial, c.chosenTip);
        // The comparison allows the last few bits of a double to differ, so 4.7 may come out of
        // binary arithmetic, but a cent too much fails.
        EXPECT_DOUBLE_EQ(got.base, c.base);
        EXPECT_DOUBLE_EQ(got.surcharge, c.surcharge);
        EXPECT_DOUBLE_EQ(got.tip, c.tip);
    }
}

TEST(CustomerFacingAmounts, EReceiptEntriesAreCheckedByKind)
{
    // An error of nullopt means the entry passes; otherwise the exact text shown to the guest is
    // expected.
    struct Case {
        const char* type;
        QString entry;  // already trimmed
        std::optional<QString> error;
    } cases[] = {
        {"email", "", QStringLiteral("Email address can\u2019t be empty")},
        {"email", "guest@example.com", std::nullopt},
        {"email", "first.last+pos@mail.example.co", std::nullopt},
        {"email", "guest@example", QStringLiteral("Email address invalid")},
        {"email", "guest@@example.com", QStringLiteral("Email address invalid")},
        {"email", "guest example@x.com", QStringLiteral("Email address invalid")},
        {"text", "", QStringLiteral("Phone number can\u2019t be empty")},
        {"text", "123-456-789", QStringLiteral("Phone number invalid")},
        {"text", "123-456-7890", std::nullopt},
    };
    for (const Case& c : cases) {
        // The inner parentheses are needed: the space must join the QString first, as two plain
        // char pointers can't be added.
        SCOPED_TRACE(c.type + (" " + c.entry).toStdString());
        EXPECT_EQ(EmailPhonePage::entryError(c.type, c.entry), c.error);
    }
}

TEST(CustomerFacingAmounts, ThePhoneMaskPlacesDashesAndStopsAtTenDigits)
{
    // A dash appears only once a digit follows it, so "123" stays bare and "1234" becomes "123-4".
    // Other characters are dropped before grouping, which lets text that already has dashes pass
    // through again, and an eleventh digit is cut.
    const std::pair<QString, QString> cases[] = {
        {"", ""},
        {"12", "12"},
        {"123", "123"},
        {"1234", "123-4"},
        {"123456", "123-456"},
        {"1234567", "123-456-7"},
        {"123-456-78901", "123-456-7890"},
        {"1,2-3", "123"},
    };
    for (const auto& [typed, shown] : cases) EXPECT_EQ(EmailPhonePage::phoneMask(typed), shown) << typed.toStdString();
}
