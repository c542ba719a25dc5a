// The receipt choice after a card payment and the phone and e-mail entry, with the order server
// and the receipt service fakes on 127.0.0.1.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>

#include "kiosk_fixture.h"
#include "services/http/api_service/send_e_receipt/send_e_receipt.h"
#include "ui/general/portrait_kiosk/pages/receipt_page/kiosk_receipt_page.h"
#include "ui/general/portrait_kiosk/widgets/portrait_kiosk_routes.h"

using namespace kiosktest;

namespace {

// Fixture for the receipt page and the entry page behind it. The usual order is options() and
// serveOrder() first, then openReceipt(), because the page fetches the order as soon as it is
// shown.
class ReceiptPages : public KioskTest {
protected:
    void SetUp() override
    {
        KioskTest::SetUp();
        // The port is that of the fixture's server, so this follows the base SetUp. The hosts are
        // set through a static call and outlive the test, so each test points them at its own
        // server again.
        const QString fake = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
        SendEReceipt::setHosts(fake, fake);
        route("GET /api/order/unlock", Answer::empty(200));
        route("POST /api/receipt/send", Answer::json(200, "{}"));
    }
    // Each number becomes one {"receiptOption": n} entry; duplicates and unknown numbers are
    // passed on unchanged. toObject() returns a copy, so the changed setting is written back,
    // which also keeps its other keys.
    void options(const QJsonArray& numbers)
    {
        QJsonArray list;
        for (const auto& n : numbers) list.append(QJsonObject{{"receiptOption", n}});
        QJsonObject setting = config["selfOrderSetting"].toObject();
        setting["receiptOptions"] = list;
        config["selfOrderSetting"] = setting;
        applyConfig();
    }
    // The paid order "o-1" as the server returns it to the receipt page's fetch.
    void serveOrder(QJsonObject extra = {})
    {
        const QJsonObject order = orderJson(QStringLiteral("o-1"), QStringLiteral("paid"), extra);
        route("GET /api/order/lock/o-1", json(order));
        route("GET /api/order/o-1", json(order));
    }
    // The order must be held before the route is pushed, as the page works on it. The result can
    // be null when the page did not open, so callers check it.
    KioskReceiptPage* openReceipt()
    {
        openKiosk();
        holdOrder(QStringLiteral("o-1"));
        window->router().push(QStringLiteral("/receipt"));
        EXPECT_TRUE(waitForRoute(QStringLiteral("/receipt")));
        return page<KioskReceiptPage>();
    }
    // Needs a page that is not null; callers write `p && waitForFetch(p)` to make sure of that.
    bool waitForFetch(KioskReceiptPage* p)
    {
        return testutil::waitUntil([&] { return p->fetchedOrder().has_value(); });
    }
    // Adds up both endpoints that serveOrder() answers, so a test need not know which one the page
    // asks.
    int fetches() const { return requestsTo("GET /api/order/lock/o-1") + requestsTo("GET /api/order/o-1"); }
    // Lists the visible buttons in the fixed order of the loop, not by their place on the screen.
    // The expected lists in ChoiceCase must follow the same order. A button that exists but is
    // hidden is left out.
    QStringList shownChoices() const
    {
        QStringList kinds;
        for (const char* kind : {"text", "email", "print", "noReceipt"}) {
            auto* b = find(QStringLiteral("KioskReceiptOption-") + QLatin1String(kind));
            if (b && b->isVisible()) kinds << QLatin1String(kind);
        }
        return kinds;
    }
    // Opens the entry page by way of the receipt page. It has to wait for the fetched order,
    // because the text and e-mail buttons do nothing before that. The options 0, 1 and 2 offer
    // print, text and email, so kind is "text" or "email"; orderExtra can put a stored phone or
    // e-mail into the order.
    KioskReceiptOptionsPage* openEntry(const char* kind, QJsonObject orderExtra = {})
    {
        options({0, 1, 2});
        serveOrder(orderExtra);
        auto* p = openReceipt();
        EXPECT_TRUE(p && waitForFetch(p));
        EXPECT_TRUE(click(QStringLiteral("KioskReceiptOption-") + QLatin1String(kind)));
        EXPECT_TRUE(waitForRoute(QStringLiteral("/receipt-options")));
        return page<KioskReceiptOptionsPage>();
    }
    // Clicks one pin pad button per character, with "<" for backspace: "12<" presses 1, 2 and then
    // backspace. The first click that fails ends the helper, not the test.
    void press(const QString& keys)
    {
        for (const QChar k : keys) {
            if (k == QLatin1Char('<'))
                ASSERT_TRUE(click(QStringLiteral("BackSpaceButton")));
            else
                ASSERT_TRUE(click(QStringLiteral("PinpadNumber-") + k));
        }
    }
    // Gives an empty object when nothing was sent, so a check of a field then fails on an empty
    // string instead of reading from an empty list.
    QJsonObject lastReceiptBody() const
    {
        const auto list = requestsOf("POST /api/receipt/send");
        return list.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(list.last().body).object();
    }
};

// One row of the options table. `shown` uses the order of shownChoices(), and `twoRows` only
// counts when at least two buttons are shown.
struct ChoiceCase {
    const char* name;
    QJsonArray numbers;
    QStringList shown;
    bool twoRows;
};

// ReceiptPages already derives from gtest's Test, so only the parameter interface is added;
// TestWithParam would bring in Test a second time.
class ReceiptChoices : public ReceiptPages, public ::testing::WithParamInterface<ChoiceCase> {};

// Opens the page by hand instead of with openReceipt(), which expects to land on "/receipt". With
// nothing to choose the kiosk goes on to the completion page.
TEST_P(ReceiptChoices, TheStoresOptionsGiveTheButtons)
{
    const ChoiceCase& c = GetParam();
    options(c.numbers);
    serveOrder();
    openKiosk();
    holdOrder(QStringLiteral("o-1"));
    window->router().push(QStringLiteral("/receipt"));
    if (c.shown.isEmpty()) {
        // Nothing to choose: on to the completion rather than waiting for the idle reset.
        ASSERT_TRUE(waitForRoute(QStringLiteral("/order-complete")));
        // The completion is pushed on top of the receipt page, which stays in the stack.
        EXPECT_TRUE(window->router().stackNames().contains(QStringLiteral("KioskReceiptRoute")));
        return;
    }
    ASSERT_TRUE(waitForRoute(QStringLiteral("/receipt")));
    EXPECT_EQ(shownChoices(), c.shown);
    if (c.shown.size() >= 2) {
        // Positions are mapped to the window so that buttons with different parents can be
        // compared. Different heights of the first and last button mean the choices wrapped into a
        // second row.
        const int firstRow =
            find(QStringLiteral("KioskReceiptOption-") + c.shown.first())->mapTo(window.get(), QPoint()).y();
        const int lastRow =
            find(QStringLiteral("KioskReceiptOption-") + c.shown.last())->mapTo(window.get(), QPoint()).y();
        EXPECT_EQ(firstRow != lastRow, c.twoRows);
    }
    if (QTest::currentTestFailed()) return;
    if (c.numbers.size() == 4) screenshot(QStringLiteral("kiosk_receipt_choice"));
}

// The single numbers show the mapping: 0 is print, 1 is text and 2 is email. Four entries bring up
// all four buttons even when one number is repeated, and only then "noReceipt". Unknown numbers
// are dropped: {1, 7} leaves text, and {9} leaves nothing, just like an empty list.
INSTANTIATE_TEST_SUITE_P(
    Options, ReceiptChoices,
    ::testing::Values(ChoiceCase{"PrintOnly", {0}, {"print"}, false},
                      ChoiceCase{"ThreeInOneRow", {0, 1, 2}, {"text", "email", "print"}, false},
                      ChoiceCase{
                          "FourEntriesShowAllInTwoRows", {0, 0, 1, 2}, {"text", "email", "print", "noReceipt"}, true},
                      ChoiceCase{"NumbersOutsideTheTableShowNothing", {1, 7}, {"text"}, false},
                      ChoiceCase{"NoEntries", {}, {}, false}, ChoiceCase{"OnlyUnknownNumbers", {9}, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReceiptPages, TheCustomerSeesThePointsLine)
{
    options({0});
    serveOrder();
    openKiosk();
    // The customer comes with the answer to the created order, so this route must be set before
    // createOrder runs. serveOrder() above adds no customer to the fetched order.
    route("POST /api/order", json(orderJson(QStringLiteral("o-1"), QStringLiteral("open"), {{"customerID", "cu-7"}})));
    CreateOrderRequest request;
    ASSERT_TRUE(testutil::runTask(window->container().notifier(orderServiceProvider)->createOrder(request)));
    window->router().push(QStringLiteral("/receipt"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/receipt")));
    auto* points = find<QLabel>(QStringLiteral("KioskReceiptPoints"));
    ASSERT_NE(points, nullptr);
    EXPECT_TRUE(points->isVisibleTo(page<KioskReceiptPage>()));
    EXPECT_EQ(points->text(), QStringLiteral("Your points will be added to your account"));
}

// Both fetch endpoints fail, so the page never gets an order. Print must still lead the guest to
// the end, only without starting a print.
TEST_F(ReceiptPages, BeforeTheOrderIsFetchedTextAndEmailDoNothingAndPrintGoesOnWithoutPaper)
{
    options({0, 1, 2});
    route("GET /api/order/lock/o-1", Answer::json(500, "{}"));
    route("GET /api/order/o-1", Answer::json(500, "{}"));
    auto* p = openReceipt();
    ASSERT_NE(p, nullptr);
    // Makes sure a fetch was really tried, so the clicks below meet a failed fetch and not one
    // that has yet to start.
    ASSERT_TRUE(testutil::waitUntil([&] { return fetches() >= 1; }));
    settle();
    for (const char* kind : {"text", "email"}) {
        ASSERT_TRUE(click(QStringLiteral("KioskReceiptOption-") + QLatin1String(kind)));
        settle();
        EXPECT_EQ(currentPath(), QStringLiteral("/receipt")) << kind;
    }
    ASSERT_TRUE(click(QStringLiteral("KioskReceiptOption-print")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/order-complete")));
    // Searches the joined log for the start of the message, so a print for any order id would be
    // found.
    EXPECT_FALSE(infoLog.join('\n').contains(QLatin1String("kiosk printImageFromServer")));
}

TEST_F(ReceiptPages, PrintStartsTheReceiptOfTheFetchedOrder)
{
    options({0});
    serveOrder();
    auto* p = openReceipt();
    ASSERT_TRUE(p && waitForFetch(p));
    ASSERT_TRUE(click(QStringLiteral("KioskReceiptOption-print")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/order-complete")));
    // Here a whole log entry has to match, including the id, which ties the print to the fetched
    // order. It is waited for, as the page may change before the print is logged.
    EXPECT_TRUE(
        testutil::waitUntil([&] { return infoLog.contains(QStringLiteral("kiosk printImageFromServer order: o-1")); }));
}

// A phone stored with the order and what the field then starts with; an empty `shown` means the
// stored value is not taken over.
struct StoredPhoneCase {
    const char* name;
    const char* stored;
    QString shown;
};

class ReceiptStoredPhone : public ReceiptPages, public ::testing::WithParamInterface<StoredPhoneCase> {};

// Ten bare digits are fitted to the mask, so 5551234567 becomes 555-123-4567. A value that already
// has dashes, or one with a leading country digit, is not trimmed to fit and leaves the field
// empty.
TEST_P(ReceiptStoredPhone, TheOrdersPhoneStartsInTheMaskOnlyWhenItIsTenDigits)
{
    auto* entry = openEntry("text", {{"customerPhone", GetParam().stored}});
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isPhoneView());
    EXPECT_EQ(entry->fieldText(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Phones, ReceiptStoredPhone,
                         ::testing::Values(StoredPhoneCase{"TenDigits", "5551234567", QStringLiteral("555-123-4567")},
                                           StoredPhoneCase{"WithDashes", "555-123-4567", QString()},
                                           StoredPhoneCase{"ElevenDigits", "15551234567", QString()}),
                         [](const auto& info) { return std::string(info.param.name); });

struct KeysCase {
    const char* name;
    QString keys;  // digits, and "<" for backspace
    QString shown;
};

class ReceiptPhoneKeys : public ReceiptPages, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(ReceiptPhoneKeys, KeysFitTheMask)
{
    auto* entry = openEntry("text");
    ASSERT_NE(entry, nullptr);
    press(GetParam().keys);
    EXPECT_EQ(entry->fieldText(), GetParam().shown);
}

// A dash follows the third digit only when a fourth comes: "1234" reads 123-4. One backspace
// leaves "123-", a second takes the dash, and a new 5 gives 123-5. The eleventh digit is ignored,
// and backspace on an empty field changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, ReceiptPhoneKeys,
    ::testing::Values(KeysCase{"ElevenDigitsKeepTen", QStringLiteral("55512345678"), QStringLiteral("555-123-4567")},
                      KeysCase{"BackspaceTakesTheDigit", QStringLiteral("1234<"), QStringLiteral("123-")},
                      KeysCase{"BackspaceTakesTheDash", QStringLiteral("1234<<"), QStringLiteral("123")},
                      KeysCase{"ADigitAfterBackspaceRefits", QStringLiteral("1234<<5"), QStringLiteral("123-5")},
                      KeysCase{"BackspaceOnEmpty", QStringLiteral("<"), QString()}),
    [](const auto& info) { return std::string(info.param.name); });

// `phone` selects the validator and `key` is the expected message key; an empty key means the text
// is accepted.
struct ValidatorCase {
    const char* name;
    bool phone;
    QString text;
    QString key;
};

// The validators are called through the class without a page, so no kiosk or server is started for
// them.
class ReceiptValidators : public ::testing::TestWithParam<ValidatorCase> {};

TEST_P(ReceiptValidators, GiveTheirMessageKeys)
{
    const ValidatorCase& c = GetParam();
    EXPECT_EQ(c.phone ? KioskReceiptOptionsPage::phoneFailure(c.text) : KioskReceiptOptionsPage::emailFailure(c.text),
              c.key);
}

// 555-123-456 has nine digits, one short of a full number. An empty field and a wrong one give
// different keys, and the part after the @ needs a dot, though it may have more than one.
INSTANTIATE_TEST_SUITE_P(
    Fields, ReceiptValidators,
    ::testing::Values(ValidatorCase{"PhoneEmpty", true, QString(), QStringLiteral("kiosk.textEmail.enterYourNumber")},
                      ValidatorCase{"PhoneShort", true, QStringLiteral("555-123-456"),
                                    QStringLiteral("kiosk.textEmail.validateYourNumber")},
                      ValidatorCase{"PhoneFull", true, QStringLiteral("555-123-4567"), QString()},
                      ValidatorCase{"EmailEmpty", false, QString(), QStringLiteral("kiosk.textEmail.enterYourEmail")},
                      ValidatorCase{"EmailDomainWithoutDot", false, QStringLiteral("ann@example"),
                                    QStringLiteral("kiosk.textEmail.validateYourEmail")},
                      ValidatorCase{"EmailNameDotWord", false, QStringLiteral("ann.lee@mail.example"), QString()},
                      ValidatorCase{"EmailPlusAndDash", false, QStringLiteral("ann+k@my-mail.co.uk"), QString()},
                      // Word characters are ASCII only.
                      ValidatorCase{"EmailAccented", false, QStringLiteral("josé@mail.com"),
                                    QStringLiteral("kiosk.textEmail.validateYourEmail")}),
    [](const auto& info) { return std::string(info.param.name); });

// Goes through both failures before the success. The digits stay in the field after a failed
// confirm, so 555123 and then 4567 make ten. The dashes are only for display; the receipt service
// gets the bare digits.
TEST_F(ReceiptPages, ATextReceiptGoesToTheTenDigits)
{
    auto* entry = openEntry("text");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(click(QStringLiteral("KioskReceiptOptionsConfirm")));
    // failure() gives the translated text, where the validators give its key.
    EXPECT_EQ(entry->failure(), QStringLiteral("Please enter your phone number"));
    press(QStringLiteral("555123"));
    ASSERT_TRUE(click(QStringLiteral("KioskReceiptOptionsConfirm")));
    EXPECT_EQ(entry->failure(), QStringLiteral("Please enter a valid phone number"));
    EXPECT_EQ(currentPath(), QStringLiteral("/receipt-options"));
    press(QStringLiteral("4567"));
    screenshot(QStringLiteral("kiosk_receipt_text"));
    ASSERT_TRUE(click(QStringLiteral("KioskReceiptOptionsConfirm")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/order-complete")));
    // The completion page does not prove that the receipt was sent, so the request is waited for
    // on its own.
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /api/receipt/send") == 1; }));
    EXPECT_EQ(lastReceiptBody().value("destination").toString(), QStringLiteral("5551234567"));
    EXPECT_EQ(lastReceiptBody().value("sendType").toString(), QStringLiteral("text"));
}

TEST_F(ReceiptPages, AnEmailReceiptIsTypedOnTheKeyboardAndBackKeepsTheFetchedOrder)
{
    auto* entry = openEntry("email", {{"customerEmail", "ann@mail.example.com"}});
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->isPhoneView());
    EXPECT_EQ(entry->fieldText(), QStringLiteral("ann@mail.example.com"));
    ASSERT_TRUE(click(QStringLiteral("KioskReceiptOptionsBack")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/receipt")));
    // Taken after going back, so the comparison below shows that opening the entry a second time
    // uses the order already fetched.
    const int fetched = fetches();
    ASSERT_TRUE(click(QStringLiteral("KioskReceiptOption-email")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/receipt-options")));
    EXPECT_EQ(fetches(), fetched);
    // Back left the first entry page, so the pointer is taken again from the page now shown.
    entry = page<KioskReceiptOptionsPage>();
    ASSERT_TRUE(click(QStringLiteral("VirtualKeyboardKey-x")));
    // The key is added to the end of the stored e-mail, which turns "com" into "comx". That is
    // still valid, so the confirm below succeeds, and the changed text in the request shows that
    // the field is sent and not the stored value.
    EXPECT_EQ(entry->fieldText(), QStringLiteral("ann@mail.example.comx"));
    ASSERT_TRUE(click(QStringLiteral("KioskReceiptOptionsConfirm")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/order-complete")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /api/receipt/send") == 1; }));
    EXPECT_EQ(lastReceiptBody().value("destination").toString(), QStringLiteral("ann@mail.example.comx"));
    EXPECT_EQ(lastReceiptBody().value("sendType").toString(), QStringLiteral("email"));
}

}  // namespace
