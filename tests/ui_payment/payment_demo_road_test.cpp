/*
 * Drives the demo store's order and payment pages through real button clicks and checks the held
 * order after each step. The fixture's helpers bring an order of two dishes to the payment page,
 * and the tests then pay it exactly, try to pay nothing, or split it between cash and card. Clicks
 * take effect asynchronously, so nearly every step waits on a route, a widget or the held order
 * before the next one starts. A second group opens the same page on a small terminal and measures
 * fonts, text widths and rectangles against the space they are given.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "constants/payment_constants.h"
#include "providers/taking_order.h"
#include "services/theme/responsive_utils.h"
#include "ui/general/landscape_pos/pages/payment_page/payment_page.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/cash_view.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_left.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_right.h"
#include "ui/general/landscape_pos/widgets/payment_info_view.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/kit/debounce.h"
#include "ui/shared_widgets/buttons.h"
#include "ui_order_entry/demo_window_fixture.h"
#include "ui_payment/cash_keys.h"
#include "utils/screen_scaling.h"

namespace {

// The demo as a newcomer walks it on the counter POS: sign in to the demo store, take a to-go
// order, pay part of it in cash and the rest by card, and see it completed.
class PaymentDemoRoadTest : public DemoRoadWindowTest {
protected:
    // Amounts are compared as whole cents because a double such as 17.31 times 100 may land just
    // beside 1731, and rounding removes that. With no held order the result is -1, which matches
    // none of the balances expected here.
    qint64 balanceCents() const { return held() ? qRound64(held()->balanceAmount * 100) : -1; }

    // A to-go order of spring rolls and pork dumplings ($7.57 and $9.74 with tax), on the pay page.
    bool payPageOfSpringRollsAndDumplings()
    {
        // The chain stops at the first step that fails and returns false. Each dish is awaited
        // before the next tap, so the taps can't overtake the order. The second wait may use
        // held() unchecked because the first has already seen an order. The two dishes give 7.57 +
        // 9.74 = 17.31, the 1731 cents the tests expect.
        return toGoOrder() && click(QStringLiteral("CategoryTab_1")) && click(QStringLiteral("ItemButton_1001")) &&
               testutil::waitUntil([&] { return held() && held()->detailList().size() == 1; }) &&
               click(QStringLiteral("ItemButton_1002")) &&
               testutil::waitUntil([&] { return held()->detailList().size() == 2; }) &&
               click(QStringLiteral("TakingOrderPayButton")) && waitForRoute(QStringLiteral("/payment")) &&
               waitFor(PaymentPageRight::tenderButtonName(1)) != nullptr;
    }
    // The tap has run: its debounce is over (a refused tap runs to its end without waiting).
    bool tapRan()
    {
        // The wait is tied to the tag the tender buttons debounce under. It returns false if that
        // tag is still pending when the wait runs out.
        return testutil::waitUntil([] { return !Debouncer::isPending(PaymentPageRight::kTapTag); });
    }
};

// The balance the page shows, paid in full with either tender, completes the order.
class ExactBalanceTest : public PaymentDemoRoadTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ExactBalanceTest, PayingExactlyTheBalanceCompletesTheOrder)
{
    const QString tender = QString::fromLatin1(GetParam());
    ASSERT_TRUE(payPageOfSpringRollsAndDumplings());
    EXPECT_EQ(balanceCents(), 1731);
    // The id is kept because the demo replaces the held order after payment; a different id is the
    // sign that the next order has begun.
    const QString paidId = held()->id;
    ASSERT_TRUE(click(tender));
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->orderStatus == OrderStatus::Paid; }, 5000))
        << "$17.31 paid on a $17.31 order";
    // The balance and the payment count are read while the paid order is still held. After the
    // wait for the next order, held() would describe another order.
    EXPECT_EQ(balanceCents(), 0);
    EXPECT_EQ(held()->paymentList.size(), 1);
    screenshot(QStringLiteral("payment_demo_exact_balance_") + tender);
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->id != paidId; }, 10000)) << "the next order";
    EXPECT_TRUE(noFailure());
}

// The test name comes from the first letter: "payCash" starts with a small p and becomes Cash,
// "PaymentButton-3" with a capital P and becomes Card. The object names can't be used directly, as
// GoogleTest doesn't accept a hyphen in a parameter name.
INSTANTIATE_TEST_SUITE_P(Tenders, ExactBalanceTest, ::testing::Values("payCash", "PaymentButton-3"),
                         [](const auto& info) {
                             return info.param[0] == 'p' ? std::string("Cash") : std::string("Card");
                         });

TEST_F(PaymentDemoRoadTest, TendersRefuseANothingPayment)
{
    ASSERT_TRUE(payPageOfSpringRollsAndDumplings());
    // The first key replaces the balance shown, so a single 0 turns the tendered amount from
    // $17.31 into $0.00.
    ASSERT_TRUE(cashkeys::tap(window.get(), QStringLiteral("0")));
    // All three tenders are tried on the same order in turn, so a payment wrongly taken by one
    // would also show in the rounds after it.
    for (const char* tender : {"payCash", "PaymentButton-1", "PaymentButton-3"}) {
        SCOPED_TRACE(tender);
        ASSERT_TRUE(click(QString::fromLatin1(tender)));
        // A refusal leaves nothing on the page to wait for. Without waiting for the debounce, the
        // checks below could pass before the tap had been handled at all.
        ASSERT_TRUE(tapRan());
        EXPECT_TRUE(held()->paymentList.isEmpty()) << "no $0.00 payment";
        EXPECT_EQ(find(QStringLiteral("PosStaffPasscode")), nullptr) << "refused before any gate";
    }
    EXPECT_EQ(balanceCents(), 1731);
    EXPECT_EQ(OrderStatusWire::text(held()->orderStatus), "open");
}

TEST_F(PaymentDemoRoadTest, PayPartInCashAndTheRestByCard)
{
    ASSERT_TRUE(signInToDemo());
    ASSERT_TRUE(click(QStringLiteral("homeButton_togo")));
    ASSERT_TRUE(click(QStringLiteral("PosPasscodeField")));
    // The passcode is entered one button at a time, so this taps PosPasscodeNumberButton_1 four
    // times before Enter.
    for (const QChar digit : QStringLiteral("1111"))
        ASSERT_TRUE(click(QStringLiteral("PosPasscodeNumberButton_") + digit));
    ASSERT_TRUE(click(QStringLiteral("PosPasscodeEnterButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));

    // Two dishes from the demo menu.
    ASSERT_TRUE(click(QStringLiteral("CategoryTab_3")));
    ASSERT_TRUE(click(QStringLiteral("ItemButton_1017")));
    ASSERT_TRUE(click(QStringLiteral("MiniModifier_102")));
    ASSERT_TRUE(click(QStringLiteral("MiniModifier_202")));
    // The line is awaited after both modifier taps and before the category changes, so the second
    // dish is added to an order that already holds the first.
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->detailList().size() == 1; }));
    ASSERT_TRUE(click(QStringLiteral("CategoryTab_1")));
    ASSERT_TRUE(click(QStringLiteral("ItemButton_1001")));
    ASSERT_TRUE(testutil::waitUntil([&] { return held()->detailList().size() == 2; }));
    // The total is read from the order instead of being written down, so the later check on the
    // balance holds whatever these dishes and modifiers cost.
    const qint64 total = qRound64(held()->totalAmount * 100);
    // The order must cost more than the 10.00 paid in cash below; otherwise that payment would
    // settle it and leave nothing for the card.
    ASSERT_GT(total, 1000);

    ASSERT_TRUE(click(QStringLiteral("TakingOrderPayButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
    ASSERT_TRUE(waitFor(PaymentPageRight::tenderButtonName(1)));
    ASSERT_TRUE(waitFor(PaymentPageRight::tenderButtonName(3)));
    EXPECT_NE(find(QStringLiteral("PaymentPageMiddle")), nullptr);
    EXPECT_TRUE(noFailure());
    screenshot(QStringLiteral("payment_demo_road_page"));

    // 10.00 in cash: the first key replaces the balance shown.
    for (const char* key : {"1", "0", "00"}) ASSERT_TRUE(cashkeys::tap(window.get(), QLatin1String(key)));
    ASSERT_TRUE(click(QStringLiteral("payCash")));
    // The keys 1, 0 and 00 make 1000 cents, so the balance must fall by exactly that. The order
    // stays open because a part is still owed.
    ASSERT_TRUE(testutil::waitUntil([&] { return balanceCents() == total - 1000; }, 5000));
    EXPECT_EQ(OrderStatusWire::text(held()->orderStatus), QStringLiteral("open"));
    EXPECT_TRUE(noFailure());
    screenshot(QStringLiteral("payment_demo_road_after_cash"));

    // The rest by card: the demo takes it without a terminal and completes the order.
    const QString paidId = held()->id;
    ASSERT_TRUE(click(PaymentPageRight::tenderButtonName(3)));
    // The notice is awaited before the route, since it belongs to the completing step and the page
    // moves on by itself afterwards.
    ASSERT_TRUE(testutil::waitUntil([&] { return find(QStringLiteral("KORIconWidget")) != nullptr; }, 5000))
        << "the printing notice of the demo";
    screenshot(QStringLiteral("payment_demo_road_completing"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order"), 10000));
    // Reaching the order page isn't enough: the paid order could still be held at that moment, so
    // the id has to change before the new order is checked for being empty.
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->id != paidId; }, 5000)) << "a new demo order";
    EXPECT_TRUE(held()->detailList().isEmpty());
    // The payment page must be gone from the stack, not merely covered, so going back from the new
    // order can't lead to the paid one.
    EXPECT_EQ(window->router().stackNames(), QStringList({"MainRoute", "TakingOrderRoute"}));
    EXPECT_TRUE(noFailure());
}

// On a 1024 by 768 counter the tender buttons keep their pixels (110 wide there): each name is
// drawn at a readable size, breaks between its words where it is wider than its button, and
// stands whole under its glyph inside the button and the row.
class PaymentDemoOnASmallTerminal : public PaymentDemoRoadTest {
protected:
    // Replaces the usual window set-up with the small one; the inherited helpers then work
    // unchanged, since they find widgets by object name.
    void SetUp() override { setUpOnASmallTerminal(); }
};

TEST_F(PaymentDemoOnASmallTerminal, TheTenderNamesAreReadableAndWhole)
{
    constexpr int kReadable = 12;
    ASSERT_TRUE(payPageOfSpringRollsAndDumplings());
    auto* row = find(QStringLiteral("PaymentScroller"));
    ASSERT_NE(row, nullptr);
    // Shared by the buttons on the page and the loose ones built further down. A fatal assertion
    // inside leaves only this lambda, so the loop calling it goes on to the next button.
    auto check = [&](KORIconTextButton* button) {
        auto* caption = button->findChild<QLabel*>(QStringLiteral("KORIconTextButtonText"));
        ASSERT_NE(caption, nullptr);
        SCOPED_TRACE(caption->text().toStdString());
        const QFontMetrics metrics(caption->font());
        EXPECT_GE(caption->font().pixelSize(), kReadable);
        // A caption can break only between words, so each single word has to fit the width. If
        // wrapping is off, the whole caption must fit on one line as well.
        for (const QString& word : caption->text().split(QLatin1Char(' ')))
            EXPECT_LE(metrics.horizontalAdvance(word), caption->width()) << word.toStdString();
        if (!caption->wordWrap()) EXPECT_LE(metrics.horizontalAdvance(caption->text()), caption->width());
        // A wrapped caption needs the height of all its lines at the present width, an unwrapped
        // one just the height of one line.
        EXPECT_LE(caption->wordWrap() ? caption->heightForWidth(caption->width()) : metrics.height(),
                  caption->height());
        EXPECT_TRUE(button->rect().contains(caption->geometry()));
        auto* glyph = button->findChild<QLabel*>(QStringLiteral("KORIconTextButtonIcon"));
        ASSERT_NE(glyph, nullptr);
        EXPECT_LE(glyph->geometry().bottom(), caption->geometry().top()) << "the name under its glyph";
    };
    QStringList names;
    for (auto* button : window->findChildren<KORIconTextButton*>()) {
        if (!button->objectName().startsWith(QStringLiteral("PaymentButton-"))) continue;
        check(button);
        names << button->findChild<QLabel*>(QStringLiteral("KORIconTextButtonText"))->text();
        // The button's bottom edge is converted to the row's coordinates first, because the
        // button's own position is relative to its direct parent.
        EXPECT_LE(button->mapTo(row, QPoint(0, button->height())).y(), row->height());
    }
    for (const char* name : {"Cash", "Credit Card"}) EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
    screenshot(QStringLiteral("payment_demo_tenders_1024"));

    // Every tender the branch may list, the longest names among them, in the row's button.
    auto* width = find<KORIconTextButton>(PaymentPageRight::tenderButtonName(1));
    ASSERT_NE(width, nullptr);
    for (int tender = 1; tender <= 12; ++tender) {
        const QString name = PaymentConstants::getTranslate(tender);
        KORIconTextButton button(
            0, [] {}, PaymentPageRight::tenderButtonLook(name, width->width(), width->height()));
        // The button has no parent and lives for one round only. It is shown and events are
        // processed so that its layout has run before check() reads the geometry.
        button.show();
        QCoreApplication::processEvents();
        check(&button);
    }
}

// The payment page's order column there: its lines and totals keep their pixels as the order
// page's do, each text whole in its cell and every row taller than its text.
TEST_F(PaymentDemoOnASmallTerminal, TheOrderColumnsLinesAndTotalsAreReadableAndWhole)
{
    constexpr int kReadable = 12;
    ASSERT_TRUE(payPageOfSpringRollsAndDumplings());
    auto* left = find(QStringLiteral("PaymentPageLeft"));
    ASSERT_NE(left, nullptr);
    int lines = 0;
    for (auto* seat : left->findChildren<PaymentPageOrderSeat*>()) {
        for (const PaymentPageOrderDetail& line : seat->lines()) {
            ++lines;
            int rows = 0;
            for (const PaymentPageOrderDetailRow& row : line.rows()) {
                ++rows;
                // Each text is paired with the width of its column, less the indent for the centre
                // one. value(0) gives an empty text when a row has no centre entry, and empty
                // cells are skipped below.
                const QList<std::pair<PaymentPageOrderDetailRow::Text, int>> cells{
                    {row.left, PaymentPageOrderDetailRow::leftWidth()},
                    {row.center.value(0), PaymentPageOrderDetailRow::centerWidth() - row.centerIndent},
                    {row.right, PaymentPageOrderDetailRow::rightWidth()}};
                for (const auto& [cell, width] : cells) {
                    if (cell.text.isEmpty()) continue;
                    SCOPED_TRACE(cell.text.toStdString());
                    const QFont font = cell.style.font();
                    const QFontMetrics metrics(font);
                    EXPECT_GE(font.pixelSize(), kReadable);
                    EXPECT_LE(metrics.horizontalAdvance(cell.text), width);
                    // The row must exceed the text height by more than 12 pixels, so neighbouring
                    // lines stay visibly apart.
                    EXPECT_GT(row.height(), metrics.height() + kReadable);
                }
            }
            // The counts of rows and lines keep the loops from passing without having checked
            // anything; the order has two dishes, hence two lines.
            EXPECT_GE(rows, 1);
        }
    }
    EXPECT_EQ(lines, 2);
    auto* info = left->findChild<PaymentInfoView*>();
    ASSERT_NE(info, nullptr);
    // An option left unset counts as 0 and fails, so the column has to set both sizes explicitly.
    EXPECT_GE(info->options().fontSize.value_or(0), kReadable);
    EXPECT_GE(info->options().totalFontSize.value_or(0), kReadable);
    ASSERT_FALSE(info->rows().isEmpty());
    for (qsizetype i = 0; i < info->rows().size(); ++i) {
        SCOPED_TRACE(info->rows()[i].label.toStdString());
        EXPECT_GE(info->labelRect(i).height(), kReadable);
        EXPECT_FALSE(info->labelRect(i).intersects(info->amountRect(i)));
        if (i > 0) EXPECT_GE(info->labelRect(i).top(), info->labelRect(i - 1).bottom()) << "rows one under another";
    }
    screenshot(QStringLiteral("payment_demo_order_column_1024"));
}

// The cash view keeps its pixels there: the total and the balance, the tendered amount, the quick
// amounts and Pay Cash at a readable size, each whole in its place, and the view within the page.
TEST_F(PaymentDemoOnASmallTerminal, TheCashViewIsReadableAndWhole)
{
    constexpr int kReadable = 12;
    ASSERT_TRUE(payPageOfSpringRollsAndDumplings());
    auto* view = waitFor<CashView>(QStringLiteral("CashView"));
    ASSERT_NE(view, nullptr);
    // Lets pending layout work finish, since the checks below compare live rectangles and widths.
    QCoreApplication::processEvents();
    auto* totals = view->findChild<CashViewTotals*>(QStringLiteral("CashViewTotals"));
    ASSERT_NE(totals, nullptr);
    for (int line : {0, 1}) {
        SCOPED_TRACE(totals->title(line).toStdString());
        EXPECT_GE(totals->lineFont(line).pixelSize(), kReadable);
        EXPECT_FALSE(totals->titleRect(line).intersects(totals->amountRect(line)));
        EXPECT_TRUE(totals->rect().contains(totals->amountRect(line)));
    }
    auto* tag = view->findChild<QLabel*>(QStringLiteral("CashViewTenderedTag"));
    ASSERT_NE(tag, nullptr);
    EXPECT_GE(tag->font().pixelSize(), kReadable);
    EXPECT_LE(tag->fontMetrics().horizontalAdvance(tag->text()), tag->width());
    auto* tendered = view->findChild<QWidget*>(QStringLiteral("TenderedInput"));
    ASSERT_NE(tendered, nullptr);
    EXPECT_GE(tendered->font().pixelSize(), kReadable);

    int quick = 0;
    for (auto* button : view->findChildren<Button*>()) {
        if (!button->isVisible()) continue;
        const bool amount = button->objectName().startsWith(QStringLiteral("QuickCash-"));
        // Of the visible buttons only the quick amounts and Pay Cash are measured; quick counts
        // the former, so the loop can't pass with none of them found.
        if (!amount && button->objectName() != QLatin1String("payCash")) continue;
        quick += amount ? 1 : 0;
        SCOPED_TRACE(button->options().label.toStdString());
        // The font is rebuilt from the button's options, with the size scaled by kit::sp, and the
        // label is then measured in it against the button's real size.
        QFont font;
        font.setPixelSize(kit::sp(button->options().fontSize));
        font.setWeight(button->options().fontWeight);
        EXPECT_GE(font.pixelSize(), kReadable);
        EXPECT_LE(QFontMetrics(font).horizontalAdvance(button->options().label), button->width());
        EXPECT_LT(QFontMetrics(font).height(), button->height());
    }
    EXPECT_GE(quick, 3);
    // The view's rectangle is moved into window coordinates before the comparison, as its own
    // position is relative to its parent.
    const QRect shown(view->mapTo(window.get(), QPoint(0, 0)), view->size());
    EXPECT_TRUE(window->rect().contains(shown));
    screenshot(QStringLiteral("payment_demo_cash_1024"));
}

}  // namespace
