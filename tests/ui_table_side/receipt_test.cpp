// The receipt choice and the e-mail and text entry pages, with the receipt service a fake on
// 127.0.0.1.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>

#include "services/http/api_service/send_e_receipt/send_e_receipt.h"
#include "services/orvo/order_service.h"
#include "table_side_fixture.h"
#include "ui/general/tablet_order/pages/receipt_email_page/receipt_email_page.h"
#include "ui/general/tablet_order/pages/receipt_page/tablet_order_receipt_page.h"
#include "ui/general/tablet_order/pages/receipt_text_page/receipt_text_page.h"
#include "ui/general/tablet_order/widgets/tablet_order_routes.h"
#include "ui/kit/debounce.h"

using namespace tablettest;

namespace {

// The order of calls matters here: a test sets its routes and options() first, then openReceipt()
// opens the tablet, loads the paid order o-1 and only afterwards pushes the receipt page.
class Receipts : public TableSideTest {
protected:
    void SetUp() override
    {
        TableSideTest::SetUp();
        const QString fake = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
        // setHosts is called on the class, not on an object, so it is written again for each test
        // with the port of that test's server. Both hosts get the same address, which is why two
        // send paths are registered below.
        SendEReceipt::setHosts(fake, fake);
        // Debounced sends are cancelled by tag through a static call, so one left pending is not
        // tied to the fixture's lifetime. Cancelling before and after each test keeps a late press
        // out of the next one.
        for (const char* tag : {"sendEmail", "sendText"}) Debouncer::cancel(QLatin1String(tag));
        // The amount matters to the choice page, which must show 12.5 as "Amount paid: $12.50".
        const QJsonObject order = orderJson("o-1", "paid", {{"totalAmount", 12.5}});
        route("GET /api/order/lock/o-1", json(order));
        route("GET /api/order/o-1", json(order));
        route("POST /api/receipt/send", Answer::json(200, "{}"));
        route("POST /receipt/api/receipt/send", Answer::json(200, "{}"));
    }
    void TearDown() override
    {
        for (const char* tag : {"sendEmail", "sendText"}) Debouncer::cancel(QLatin1String(tag));
        TableSideTest::TearDown();
    }
    // Wraps each number in its own object and keeps order and repeats: {2, 0, 2} becomes three
    // entries. Sorting and removing duplicates is therefore left to the page under test. The whole
    // selfOrderSetting object is replaced.
    void options(QJsonArray numbers)
    {
        QJsonArray list;
        for (const auto& n : numbers) list.append(QJsonObject{{"receiptOption", n}});
        config["selfOrderSetting"] = QJsonObject{{"receiptOptions", list}};
        applyConfig();
    }
    // EXPECT is used because the ASSERT macros of gtest cannot return from a function with a
    // result. The cast gives null when another page is on top, so callers check the pointer.
    TabletOrderReceiptPage* openReceipt()
    {
        setMode(QStringLiteral("selfOrder"));
        openTablet();
        auto orders = window->container().notifier(orderServiceProvider);
        // value_or folds the outer optional into the inner one, so an empty task result and an
        // empty order both fail the check.
        EXPECT_TRUE(testutil::runTask(orders->getOrderById(QStringLiteral("o-1"))).value_or(std::nullopt));
        window->router().push(QStringLiteral("/receipt"));
        EXPECT_TRUE(waitForRoute(QStringLiteral("/receipt")));
        return qobject_cast<TabletOrderReceiptPage*>(window->router().currentPage());
    }
    // Allows all three kinds of receipt so that either entry page can be reached, then gets there
    // through the real button instead of pushing the route.
    ReceiptEntryPage* openEntry(const char* choice, const char* path)
    {
        options({0, 1, 2});
        openReceipt();
        EXPECT_TRUE(click(QLatin1String(choice)));
        EXPECT_TRUE(waitForRoute(QLatin1String(path)));
        return qobject_cast<ReceiptEntryPage*>(window->router().currentPage());
    }
    void done(const char* tag)
    {
        ASSERT_TRUE(click(QStringLiteral("ReceiptEntryDone")));
        // The press is debounced; moving the fake clock by 300 ms makes it take effect without
        // real waiting.
        clock->advance(300);
        Q_UNUSED(tag);
    }
    QJsonObject lastReceiptBody() const
    {
        const auto r = lastTo("POST /api/receipt/send");
        // Without a request this is an empty object, so a comparison fails on an empty string
        // instead of reading a missing request.
        return r ? QJsonDocument::fromJson(r->body).object() : QJsonObject();
    }
    // Reads the entry that is on top now, so the tests call it again after each navigation instead
    // of keeping the pointer.
    const TabletOrderOrderCompleteRouteArgs* completeArgs() const
    {
        return window->router().current()->argsAs<TabletOrderOrderCompleteRouteArgs>();
    }
};

struct OptionsCase {
    const char* name;
    QJsonArray numbers;
    // True skips options() altogether, which is a different input from a list that is present but
    // empty.
    bool missing;
    QStringList shown;
};

// The rows show the mapping: 0 is print, 1 is text and 2 is e-mail, while 7 adds no button.
// ReceiptChoiceNone closes the list in each row, even when nothing is configured.
const OptionsCase kOptions[] = {
    {"missingList", {}, true, {"ReceiptChoiceNone"}},
    {"emptyList", {}, false, {"ReceiptChoiceNone"}},
    {"repeatsAndOrderDoNotMatter", {2, 0, 2}, false, {"ReceiptChoiceEmail", "ReceiptChoicePrint", "ReceiptChoiceNone"}},
    {"all",
     {0, 1, 2, 7},
     false,
     {"ReceiptChoiceText", "ReceiptChoiceEmail", "ReceiptChoicePrint", "ReceiptChoiceNone"}},
};

class ReceiptOptions : public Receipts, public ::testing::WithParamInterface<OptionsCase> {};

TEST_P(ReceiptOptions, ShowTheAllowedChoicesInTheirFixedOrder)
{
    const OptionsCase& c = GetParam();
    if (!c.missing) options(c.numbers);
    auto* page = openReceipt();
    ASSERT_NE(page, nullptr);
    // Whole lists are compared, so the order on screen counts as well as the set of choices.
    EXPECT_EQ(page->choiceNames(), c.shown);
    bool amountShown = false;
    for (auto* label : page->findChildren<QLabel*>())
        amountShown = amountShown || label->text() == QStringLiteral("Amount paid: $12.50");
    EXPECT_TRUE(amountShown);
    if (c.numbers.size() == 4) screenshot(QStringLiteral("table_side_receipt_choice"));
}

// The row's name becomes part of the test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Stores, ReceiptOptions, ::testing::ValuesIn(kOptions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Receipts, PrintAndNoReceiptEachActOnce)
{
    options({0});
    openReceipt();
    auto* print = waitFor(QStringLiteral("ReceiptChoicePrint"));
    ASSERT_NE(print, nullptr);
    QTest::mouseClick(print, Qt::LeftButton, {}, print->rect().center());
    // The second click follows with no wait between. If it were acted on too, the stack checked
    // below would hold a second order-complete route.
    QTest::mouseClick(print, Qt::LeftButton, {}, print->rect().center());
    ASSERT_TRUE(waitForRoute(QStringLiteral("/order-complete")));
    ASSERT_NE(completeArgs(), nullptr);
    EXPECT_EQ(completeArgs()->title, std::optional<QString>(QStringLiteral("print")));
    EXPECT_EQ(window->router().stackNames(),
              (QStringList{"TabletOrderHomeRoute", "TabletOrderReceiptRoute", "TabletOrderOrderCompleteRoute"}));

    // Back on the choice (as from an entry page's cancel) its buttons work again.
    window->router().pop();
    ASSERT_TRUE(waitForRoute(QStringLiteral("/receipt")));
    ASSERT_TRUE(click(QStringLiteral("ReceiptChoiceNone")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/order-complete")));
    ASSERT_NE(completeArgs(), nullptr);
    // Declining a receipt is passed on as a missing title, not as a word of its own.
    EXPECT_EQ(completeArgs()->title, std::nullopt);
}

TEST_F(Receipts, APhoneNumberIsShapedCheckedAndSentAsDigits)
{
    auto* page = openEntry("ReceiptChoiceText", "/receipt-text");
    ASSERT_NE(page, nullptr);
    done("sendText");
    EXPECT_EQ(page->failure(), QStringLiteral("Please enter a phone number"));
    QLineEdit* field = page->field();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("555a12345"));
    // The letter is dropped and the eight digits 55512345 are grouped as 3-3-2.
    EXPECT_EQ(field->text(), QStringLiteral("555-123-45"));
    done("sendText");
    EXPECT_EQ(page->failure(), QStringLiteral("Please enter the full phone number"));
    // Neither refused press, with no digits and then with eight of ten, may reach the server.
    EXPECT_EQ(requestsTo("POST /api/receipt/send"), 0);
    QTest::keyClicks(field, QStringLiteral("6789"));  // one digit too many is refused
    // Eight digits were held, so 6 and 7 complete the ten, and 8 and 9 leave the text unchanged.
    EXPECT_EQ(field->text(), QStringLiteral("555-123-4567"));
    screenshot(QStringLiteral("table_side_receipt_text"));
    done("sendText");
    ASSERT_TRUE(waitForRoute(QStringLiteral("/order-complete")));
    // The server gets bare digits, while the order-complete page receives the number with its
    // dashes.
    EXPECT_EQ(lastReceiptBody().value("destination").toString(), QStringLiteral("5551234567"));
    EXPECT_EQ(lastReceiptBody().value("sendType").toString(), QStringLiteral("text"));
    EXPECT_EQ(lastReceiptBody().value("orderID").toString(), QStringLiteral("o-1"));
    ASSERT_NE(completeArgs(), nullptr);
    EXPECT_EQ(completeArgs()->title, std::optional<QString>(QStringLiteral("sent")));
    EXPECT_EQ(completeArgs()->destination, std::optional<QString>(QStringLiteral("555-123-4567")));
    // The entry page replaced itself: back leads to the receipt choice.
    EXPECT_EQ(window->router().stackNames().value(window->router().depth() - 2),
              QStringLiteral("TabletOrderReceiptRoute"));
}

TEST(PhoneMask, ShapesDigitsAndRefusesMore)
{
    EXPECT_EQ(ReceiptTextPage::shaped(QStringLiteral("5551234567")),
              std::optional<QString>(QStringLiteral("555-123-4567")));
    // A dash is shown only when a digit follows it, so a trailing one disappears.
    EXPECT_EQ(ReceiptTextPage::shaped(QStringLiteral("555-")), std::optional<QString>(QStringLiteral("555")));
    EXPECT_EQ(ReceiptTextPage::shaped(QStringLiteral("(555) 12")), std::optional<QString>(QStringLiteral("555-12")));
    // Eleven digits give nullopt, meaning the edit is refused. Empty input is a valid result, an
    // empty string, so the field can be cleared.
    EXPECT_EQ(ReceiptTextPage::shaped(QStringLiteral("55512345678")), std::nullopt);
    EXPECT_EQ(ReceiptTextPage::shaped(QString()), std::optional<QString>(QString()));
}

TEST(EmailCheck, FollowsTheSharedPattern)
{
    EXPECT_TRUE(ReceiptEmailPage::isEmail(QStringLiteral("ann.lee+r@mail.example.com")));
    // The three refusals each break one thing: no dot after the @, no @ at all, and a space in the
    // name.
    EXPECT_FALSE(ReceiptEmailPage::isEmail(QStringLiteral("ann@example")));
    EXPECT_FALSE(ReceiptEmailPage::isEmail(QStringLiteral("ann.example.com")));
    EXPECT_FALSE(ReceiptEmailPage::isEmail(QStringLiteral("ann @example.com")));
}

TEST_F(Receipts, AnEmailIsCheckedAndAFailedSendOffersPrint)
{
    // Replaces the successful answer from SetUp before the page opens, so the one valid send
    // fails.
    route("POST /api/receipt/send", Answer::json(500, R"({"message":"down"})"));
    auto* page = openEntry("ReceiptChoiceEmail", "/receipt-email");
    ASSERT_NE(page, nullptr);
    done("sendEmail");
    EXPECT_EQ(page->failure(), QStringLiteral("Please enter an e-mail address"));
    page->field()->setFocus();
    QTest::keyClicks(page->field(), QStringLiteral("ann@example"));
    done("sendEmail");
    EXPECT_EQ(page->failure(), QStringLiteral("Please enter a valid e-mail address"));
    ASSERT_TRUE(click(QStringLiteral("ReceiptEntryClear")));
    EXPECT_TRUE(page->field()->text().isEmpty());
    // Clear has to remove the message as well as the text, or the old complaint would stand beside
    // an empty field.
    EXPECT_TRUE(page->failure().isEmpty());
    QTest::keyClicks(page->field(), QStringLiteral("ann@example.com"));
    screenshot(QStringLiteral("table_side_receipt_email"));
    done("sendEmail");
    ASSERT_NE(waitForOverlay(QStringLiteral("ReceiptSendFailed")), nullptr);
    // One request in all: the two refused presses sent nothing, and the failed send is not
    // repeated by itself.
    EXPECT_EQ(requestsTo("POST /api/receipt/send"), 1);
    EXPECT_EQ(lastReceiptBody().value("destination").toString(), QStringLiteral("ann@example.com"));
    EXPECT_EQ(currentPath(), QStringLiteral("/receipt-email"));
    // Accepting the offer ends as the print choice does, with the title "print" on the
    // order-complete page.
    ASSERT_TRUE(answer(QStringLiteral("ReceiptSendFailed"), QStringLiteral("ConfirmAlertYesButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/order-complete")));
    EXPECT_EQ(completeArgs()->title, std::optional<QString>(QStringLiteral("print")));
}

}  // namespace
