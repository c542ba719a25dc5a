/*
 * Drives the customer page of the point-of-sale window by its widgets and checks both what the
 * fields show and what was sent to the fake cloud, order server and maps service. A test usually
 * loads the canned answers first, opens the page with openInfo(), types or clicks by object name,
 * then reads fields, providers and recorded requests. Searches, phone look-ups, address
 * suggestions and geocoding run behind debounce tags, so many steps wait for a tag to go quiet or
 * a request to arrive before the next key. The recurring concerns are late answers, text set by
 * the program instead of typed, and state left over from an earlier customer or order.
 */
#include "ui_customers/customers_fixture.h"

#include <QAbstractButton>
#include <QLabel>

#include "hooks/keyboard_visible.h"
#include "ui/general/landscape_pos/widgets/customer_info/customer_address_input.h"
#include "ui/general/landscape_pos/widgets/customer_info/customer_address_panels.h"
#include "ui/general/landscape_pos/widgets/customer_info/customer_phone_input.h"
#include "ui/general/landscape_pos/widgets/customer_info/customer_time_due_input.h"
#include "ui/kit/debounce.h"

namespace {

using namespace customertest;

// Adds short accessors to the shared customer fixture. They read the live window on every call, so
// a result reflects the moment of the call and can differ before and after a debounce.
class CustomerInfo : public CustomersTest {
protected:
    // The tests use the result without a null check, so the named field has to exist on the open
    // page when this is called.
    FormattedLineEdit* field(const char* name) { return find<FormattedLineEdit>(QString::fromLatin1(name)); }
    // An empty optional means that no phone look-up is set, which is why tests can write
    // EXPECT_FALSE(lookup()) for the cleared state.
    std::optional<QString> lookup() { return window->container().read(customerPhoneNumberProvider); }
    // Collects the "phone" parameter of the recorded search requests in their recorded order.
    // Comparing the whole list therefore checks the number of searches, their order and their text
    // at once.
    QList<QString> searchedPhones() const
    {
        QList<QString> out;
        for (const auto& r : cloudRequests("/api/v1/customers/pos")) out << queryOf(r).value("phone");
        return out;
    }
};

// Makes the older search slower than the newer one, so the answers come back in the opposite order
// to the questions. "21x" is answered after 900 ms with Old Answer, while "21xy" gets Ann from the
// general list without that delay.
TEST_F(CustomerInfo, TypedSearchFromThreeCharactersAndOnlyTheNewestAnswer)
{
    customers = {customerJson("c-1", "Ann", "Lee", "2125550100")};
    customersFor.insert("21x", {customerJson("c-2", "Old", "Answer", "2120000000")});
    delays.insert("21x", 900);
    auto* page = openInfo(QStringLiteral("pickup"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(type(QStringLiteral("SearchCustomerInputField"), QStringLiteral("21")));
    // The search debounce has to settle on "21" alone. If x followed at once, the two characters
    // would merge into the next search and the lower limit would go untested.
    ASSERT_TRUE(quiet(CustomerSearchView::kSearchTag));
    ASSERT_TRUE(type(QStringLiteral("SearchCustomerInputField"), QStringLiteral("x")));
    // Wait until "21x" has really been sent before typing y. Otherwise the debounce could fold
    // both keys into one search for "21xy", and there would be no older answer to drop.
    ASSERT_TRUE(cloud.waitForRequests(1));
    ASSERT_TRUE(type(QStringLiteral("SearchCustomerInputField"), QStringLiteral("y")));
    ASSERT_TRUE(cloud.waitForRequests(2));
    EXPECT_EQ(searchedPhones(), (QList<QString>{"21x", "21xy"})) << "two characters search nothing";
    ASSERT_TRUE(waitFor(QStringLiteral("CustomerButton_AnnLee")));
    EXPECT_EQ(field("CustomerPhoneInputField")->text(), QStringLiteral("21xy")) << "one text for both fields";
    // The older search answers last (within 900 ms) and is dropped.
    EXPECT_FALSE(
        testutil::waitUntil([&] { return find(QStringLiteral("CustomerButton_OldAnswer")) != nullptr; }, 1500));
    // Checked after a 1500 ms wait, which outlasts the 900 ms delay, so the stale answer had time
    // to arrive. The list must still hold one row, Ann's.
    EXPECT_EQ(page->searchView()->results()->customers().size(), 1);
    EXPECT_EQ(page->searchView()->results()->customers().front().fName, QStringLiteral("Ann"));
    screenshot(QStringLiteral("customer_info_search"));
}

TEST_F(CustomerInfo, ShortTextEmptiesTheList)
{
    customers = {customerJson("c-1", "Ann", "Lee", "2125550100")};
    ASSERT_TRUE(openInfo(QStringLiteral("pickup")));
    ASSERT_TRUE(type(QStringLiteral("SearchCustomerInputField"), QStringLiteral("ann")));
    ASSERT_TRUE(waitFor(QStringLiteral("CustomerButton_AnnLee")));
    auto* box = field("SearchCustomerInputField");
    // Backspace turns "ann" into "an", one below the three characters a search needs.
    QTest::keyClick(box, Qt::Key_Backspace);
    ASSERT_TRUE(quiet(CustomerSearchView::kSearchTag));
    EXPECT_TRUE(testutil::waitUntil([&] { return !find(QStringLiteral("CustomerButton_AnnLee")); }));
    // The one request is the search for "ann". Emptying the list for "an" must not cost a second
    // one.
    EXPECT_EQ(cloudRequests("/api/v1/customers/pos").size(), 1);
}

// Typing in the phone field follows its own threshold of four digits, not the three characters of
// the search field, although both fields show the same text.
TEST_F(CustomerInfo, PhoneLookupAfterASecondFromFourDigits)
{
    customers = {customerJson("c-1", "Ann", "Lee", "2125550100")};
    ASSERT_TRUE(openInfo(QStringLiteral("pickup")));
    ASSERT_TRUE(type(QStringLiteral("CustomerPhoneInputField"), QStringLiteral("212")));
    EXPECT_EQ(field("SearchCustomerInputField")->text(), QStringLiteral("212"));
    ASSERT_TRUE(quiet(CustomerPhoneInput::kLookupTag));
    EXPECT_FALSE(lookup()) << "three digits clear the look-up";
    ASSERT_TRUE(type(QStringLiteral("CustomerPhoneInputField"), QStringLiteral("5")));
    // The field shows the dashed form while the provider, read below, holds the bare digits:
    // "212-5" on screen, "2125" in the look-up and in the request.
    EXPECT_EQ(field("CustomerPhoneInputField")->text(), QStringLiteral("212-5"));
    ASSERT_TRUE(quiet(CustomerPhoneInput::kLookupTag));
    EXPECT_EQ(lookup(), QStringLiteral("2125"));
    ASSERT_TRUE(cloud.waitForRequests(1));
    // "212" also stood in the search field, long enough for a typed search there, yet it does not
    // appear in this list. Text mirrored from the phone field starts no search of its own.
    EXPECT_EQ(searchedPhones(), QList<QString>{"2125"});
}

// Filling the form from a chosen customer sets many fields by program. None of that may count as
// typing, or choosing a customer would start a new search, look-up or suggestion request.
TEST_F(CustomerInfo, ChoosingFillsTheFormAndStartsNoSearch)
{
    // The address with index 0 stands second in the array on purpose. The form must show "1 Main
    // St", so the choice follows the index and not the position. That address also has no city,
    // which brings the branch's city into play.
    const QJsonArray addresses{
        QJsonObject{{"id", 7}, {"street", "9 Side St"}, {"index", 1}, {"city", "Dover"}},
        QJsonObject{
            {"id", 8}, {"street", "1 Main St"}, {"index", 0}, {"organization", "Acme"}, {"postalCode", "10001"}}};
    QJsonObject ann = customerJson("c-1", "Ann", "Lee", "2125550100", addresses, "12");
    customers = {ann};
    auto* page = openInfo(QStringLiteral("delivery"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(type(QStringLiteral("SearchCustomerInputField"), QStringLiteral("ann")));
    ASSERT_TRUE(click(QStringLiteral("CustomerButton_AnnLee")));
    EXPECT_EQ(field("CustomerPhoneInputField")->text(), QStringLiteral("212-555-0100"));
    EXPECT_EQ(field("SearchCustomerInputField")->text(), QStringLiteral("212-555-0100"));
    EXPECT_EQ(field("CustomerPhoneExtensionField")->text(), QStringLiteral("12"));
    EXPECT_EQ(field("CustomerFirstNameField")->text(), QStringLiteral("Ann"));
    EXPECT_EQ(field("CustomerStreetField")->text(), QStringLiteral("1 Main St"));
    EXPECT_EQ(field("CustomerOrganizationField")->text(), QStringLiteral("Acme"));
    EXPECT_EQ(field("CustomerZipField")->text(), QStringLiteral("10001"));
    EXPECT_EQ(field("CustomerCityField")->text(), QStringLiteral("Springfield"))
        << "the branch's city where the address has none";
    EXPECT_TRUE(page->form()->delivery());
    EXPECT_TRUE(page->form()->addressInput()->hasSavedMenu());
    EXPECT_FALSE(page->form()->phoneInput()->hasNumberMenu()) << "one stored number: no menu";
    // These checks come straight after the click, with no wait between. A debounce that had
    // already fired would also read as not pending; the request count at the end of the test
    // covers that case.
    EXPECT_FALSE(Debouncer::isPending(CustomerSearchView::kSearchTag));
    EXPECT_FALSE(Debouncer::isPending(CustomerPhoneInput::kLookupTag));
    EXPECT_FALSE(Debouncer::isPending(CustomerAddressInput::kSuggestTag));

    // New customer: the form empties but for the branch's place.
    ASSERT_TRUE(click(QStringLiteral("CustomerInfoNewCustomerButton")));
    EXPECT_EQ(field("CustomerFirstNameField")->text(), QString());
    EXPECT_EQ(field("CustomerPhoneInputField")->text(), QString());
    EXPECT_EQ(field("CustomerStreetField")->text(), QString());
    EXPECT_EQ(field("CustomerCityField")->text(), QStringLiteral("Springfield"));
    EXPECT_EQ(field("CustomerStateField")->text(), QStringLiteral("IL"));
    // One request in total, from typing "ann". Neither filling the form nor emptying it for a new
    // customer added another.
    EXPECT_EQ(cloudRequests("/api/v1/customers/pos").size(), 1);
}

// A second stored number makes the number menu appear; a customer with a single number has none.
TEST_F(CustomerInfo, StoredNumbersMenu)
{
    QJsonObject ann = customerJson("c-1", "Ann", "Lee", "2125550100");
    QJsonArray numbers = ann["phoneNumbers"].toArray();
    // Appended after the number that customerJson() put in, so it becomes entry 1 of the menu,
    // counted from 0.
    numbers.append(QJsonObject{{"id", 2}, {"phone", "3125550199"}, {"extension", "4"}});
    ann["phoneNumbers"] = numbers;
    customers = {ann};
    auto* page = openInfo(QStringLiteral("pickup"));
    ASSERT_TRUE(type(QStringLiteral("SearchCustomerInputField"), QStringLiteral("ann")));
    ASSERT_TRUE(click(QStringLiteral("CustomerButton_AnnLee")));
    auto* phone = page->form()->phoneInput();
    ASSERT_TRUE(phone->hasNumberMenu());
    // An entry is the number, an x and the extension. The x stays when the extension is empty, so
    // the first entry is "2125550100x" and the second "3125550199x4".
    EXPECT_EQ(phone->numberEntries(), (QStringList{"2125550100x", "3125550199x4"}));
    ASSERT_TRUE(click(QStringLiteral("CustomerPhoneNumberMenu")));
    ASSERT_TRUE(answer(QStringLiteral("CustomerChoiceMenu"), QStringLiteral("CustomerPhoneNumberEntry_1")));
    // The menu's choice reaches the field as bare digits, not in the dashed form seen after
    // choosing a customer, so the comparison is with "3125550199".
    ASSERT_TRUE(
        testutil::waitUntil([&] { return field("CustomerPhoneInputField")->text() == QStringLiteral("3125550199"); }));
    EXPECT_EQ(field("CustomerPhoneExtensionField")->text(), QStringLiteral("4"));
    EXPECT_FALSE(Debouncer::isPending(CustomerPhoneInput::kLookupTag)) << "text set by the menu is no typing";
}

// Follows one new customer from the typed fields to three places that must agree: the customer
// record sent to the cloud, the order sent to the server and the current customer kept in memory.
TEST_F(CustomerInfo, OrderForANewCustomer)
{
    auto* page = openInfo(QStringLiteral("pickup"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(type(QStringLiteral("CustomerPhoneInputField"), QStringLiteral("2125550100")));
    ASSERT_TRUE(type(QStringLiteral("CustomerPhoneExtensionField"), QStringLiteral("12")));
    ASSERT_TRUE(type(QStringLiteral("CustomerFirstNameField"), QStringLiteral("Ann")));
    ASSERT_TRUE(type(QStringLiteral("CustomerLastNameField"), QStringLiteral("Lee")));
    ASSERT_TRUE(click(QStringLiteral("CustomerDeliverySwitch")));
    EXPECT_EQ(page->form()->feeField()->text(), QStringLiteral("$5.00")) << "the store's default fee";
    ASSERT_TRUE(type(QStringLiteral("CustomerStreetField"), QStringLiteral("1 Main St")));
    ASSERT_TRUE(type(QStringLiteral("CustomerOrderNoteField"), QStringLiteral("ring twice")));
    auto* fee = page->form()->feeField();
    fee->setFocus();
    // Select the default "$5.00" so that the digits replace it instead of being added to it.
    fee->selectAll();
    // Digits fill the amount from the cents upward: 1250 reads as $12.50 and reaches the order as
    // 12.5.
    QTest::keyClicks(fee, QStringLiteral("1250"));
    EXPECT_EQ(fee->text(), QStringLiteral("$12.50"));
    ASSERT_TRUE(click(QStringLiteral("CustomerInfoOrderButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));

    const auto created = cloudRequests("/api/v1/customers", "POST");
    ASSERT_EQ(created.size(), 1);
    const Json body = parse(created.front().body);
    // The id is already in the request body, so it is made on this side and not taken from the
    // cloud's answer. The order and the current customer below must carry this same id.
    const QString id = QString::fromStdString(body["id"].get<std::string>());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(id).hasMatch()) << id.toStdString();
    EXPECT_EQ(body["phoneNumbers"][0]["phone"], "2125550100");
    EXPECT_EQ(body["phoneNumbers"][0]["extension"], "12");
    EXPECT_EQ(body["addresses"][0]["street"], "1 Main St");
    // The city was not typed. It comes from the branch's place with which the form starts, as do
    // the state and zip in the order's address further down.
    EXPECT_EQ(body["addresses"][0]["city"], "Springfield");

    const auto orders = serverRequests("/api/order");
    ASSERT_EQ(orders.size(), 1);
    const auto q = queryOf(orders.front());
    EXPECT_EQ(q.value("order_type"), QStringLiteral("delivery"));
    // The order carries phone and extension joined in display form, "212-555-0100x12", whereas the
    // customer record above keeps the bare digits and the extension in separate fields.
    EXPECT_EQ(q.value("customer_phone"), QStringLiteral("212-555-0100x12"));
    EXPECT_EQ(q.value("customer_name"), QStringLiteral("Ann Lee"));
    EXPECT_EQ(q.value("customer_id"), id);
    EXPECT_EQ(q.value("delivery_fee").toDouble(), 12.5);
    EXPECT_EQ(q.value("customer_address"), QStringLiteral("1 Main St, Springfield, IL 62701"));
    ASSERT_EQ(serverRequests("/api/order/note").size(), 1);
    EXPECT_EQ(queryOf(serverRequests("/api/order/note").front()).value("note"), QStringLiteral("ring twice"));
    EXPECT_TRUE(serverRequests("/v2/order/due-time").isEmpty()) << "no time picked: no due time";
    EXPECT_FALSE(lookup());
    const auto current = window->container().read(currentCustomerProvider);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->id, id);
}

// Order tapped while the phone's look-up still waits for the typing to stop: the look-up the
// order cleared stays cleared.
TEST_F(CustomerInfo, OrderTappedBeforeThePhoneLookUpLeavesNoLookUpBehind)
{
    auto* page = openInfo(QStringLiteral("pickup"));
    ASSERT_TRUE(page);
    // The name goes in before the phone so that the phone's look-up is the last thing started and
    // is still waiting when the button is tapped.
    ASSERT_TRUE(type(QStringLiteral("CustomerFirstNameField"), QStringLiteral("Ann")));
    ASSERT_TRUE(type(QStringLiteral("CustomerPhoneInputField"), QStringLiteral("2125550100")));
    // Precondition of the test: if the look-up had already run, the checks after the order would
    // say nothing about a waiting one.
    ASSERT_TRUE(Debouncer::isPending(CustomerPhoneInput::kLookupTag));
    ASSERT_TRUE(click(QStringLiteral("CustomerInfoOrderButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    EXPECT_FALSE(Debouncer::isPending(CustomerPhoneInput::kLookupTag));
    EXPECT_FALSE(lookup());
}

// A failed creation of the customer must not block the order. It goes through without a customer
// id, and because delivery was switched on and off again, without an address too.
TEST_F(CustomerInfo, RefusedNewCustomerStillOrdersWithoutAnIdAndPickupSwitchedBack)
{
    auto* page = openInfo(QStringLiteral("pickup"));
    ASSERT_TRUE(page);
    // Installed after the page is open, so opening uses the normal answers and the cloud requests
    // that follow get a 500.
    cloud.setHandler(
        [](const FakeOrderServer::Request&) { return FakeCloud::envelope(500, nullptr, QStringLiteral("down")); });
    ASSERT_TRUE(click(QStringLiteral("CustomerDeliverySwitch")));
    // The second click returns to pickup, which must also take the default delivery fee back to
    // $0.00.
    ASSERT_TRUE(click(QStringLiteral("CustomerDeliverySwitch")));
    EXPECT_EQ(page->form()->feeField()->text(), QStringLiteral("$0.00"));
    ASSERT_TRUE(click(QStringLiteral("CustomerInfoOrderButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    const auto q = queryOf(serverRequests("/api/order").front());
    EXPECT_EQ(q.value("order_type"), QStringLiteral("pickup"));
    // Passes when the parameter is absent and when it is sent empty; a filled value fails. The
    // address check below works the same way.
    EXPECT_FALSE(q.contains("customer_id") && !q.value("customer_id").isEmpty());
    EXPECT_FALSE(q.contains("customer_address") && !q.value("customer_address").isEmpty());
}

// Opens the page on an order that already exists. Ordering then updates that order by separate
// requests for fee and customer instead of creating a new one, and leaves its due time alone.
TEST_F(CustomerInfo, EditedOrderKeepsItsDueTimeAndSendsTheCustomer)
{
    byId.insert("c-1", customerJson("c-1", "Ann", "Lee", "2125550100", {}, "9"));
    QJsonObject order = OrderJson("o-5").status("open").type("delivery").json();
    order["customerID"] = "c-1";
    // Differs on purpose from the customer's stored 2125550100, which forces the fallback to the
    // first stored number and its extension 9.
    order["customerPhone"] = "3125550199x7";
    order["deliveryFee"] = 4.5;
    // The order has to be held before the page opens: openInfo() gets no order type here, and
    // delivery, the fee and the customer all come from the held order.
    hold(order);
    auto* page = openInfo();
    ASSERT_TRUE(page);
    // The order names its customer by id, and the record arrives later. The phone fields checked
    // below are meaningful once a customer is selected.
    ASSERT_TRUE(testutil::waitUntil([&] { return page->selected().has_value(); }));
    EXPECT_EQ(page->entree(), CustomerInfoEntree::delivery);
    EXPECT_EQ(page->form()->feeField()->text(), QStringLiteral("$4.50"));
    EXPECT_FALSE(find<QAbstractButton>(QStringLiteral("CustomerDeliverySwitch"))->isEnabled());
    // No stored number matches the order's: the first number and its extension.
    EXPECT_EQ(field("CustomerPhoneInputField")->text(), QStringLiteral("212-555-0100"));
    EXPECT_EQ(field("CustomerPhoneExtensionField")->text(), QStringLiteral("9"));
    EXPECT_FALSE(page->form()->timeDue()->dueTime());
    // A held order asks for its preparation time once; a new order, in the due-time test, asks for
    // none.
    ASSERT_TRUE(serverRequests("/v2/order/prep-time").size() == 1);

    ASSERT_TRUE(click(QStringLiteral("CustomerInfoOrderButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    EXPECT_TRUE(serverRequests("/api/order").isEmpty());
    EXPECT_TRUE(serverRequests("/api/order/note").isEmpty()) << "an empty note is not sent";
    EXPECT_TRUE(serverRequests("/v2/order/due-time").isEmpty());
    ASSERT_EQ(serverRequests("/api/order/delivery-fee").size(), 1);
    EXPECT_EQ(queryOf(serverRequests("/api/order/delivery-fee").front()).value("delivery_fee").toDouble(), 4.5);
    ASSERT_EQ(serverRequests("/api/order/customer").size(), 1);
    const auto q = queryOf(serverRequests("/api/order/customer").front());
    EXPECT_EQ(q.value("customer_id"), QStringLiteral("c-1"));
    // The customer's update may arrive after the page has already moved on, so it is waited for
    // instead of being checked at once.
    EXPECT_TRUE(testutil::waitUntil([&] { return !cloudRequests("/api/v1/customers/c-1", "PUT").isEmpty(); }));
    // The held order was not given a due time in memory.
    const OrderPtr held = window->container().read(takingOrderProvider);
    ASSERT_TRUE(held);
    EXPECT_FALSE(held->timeDue);
}

TEST_F(CustomerInfo, SuggestionsFillTheAddressAndGeocodingSetsTheCoordinates)
{
    // The first prediction has a separate main text and the second has just a description, so the
    // list of two shows that both shapes are accepted. Geocoding fails for an address starting
    // with "fail" and otherwise gives one fixed point.
    maps.maps.setHandler([](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
        if (r.rawPath == "/maps/api/place/autocomplete/json")
            return mapstest::json(
                {{"predictions", Json::array({{{"description", "12 Elm St, Springfield, IL, USA"},
                                               {"structured_formatting", {{"main_text", "12 Elm St"}}}},
                                              {{"description", "12 Elm Ave, Dover, DE, USA"}}})}});
        if (r.rawPath == "/maps/api/geocode/json") {
            if (queryOf(r).value("address").startsWith("fail")) return mapstest::json({{"error", "x"}}, 500);
            return mapstest::json(mapstest::geocodeAnswer(39.78, -89.65));
        }
        return std::nullopt;
    });
    auto* page = openInfo(QStringLiteral("pickup"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(click(QStringLiteral("CustomerDeliverySwitch")));
    ASSERT_TRUE(type(QStringLiteral("CustomerStreetField"), QStringLiteral("12 Elm")));
    auto* street = page->form()->addressInput();
    ASSERT_TRUE(testutil::waitUntil([&] { return street->suggestionsOpen() && street->suggestions().size() == 2; }));
    EXPECT_EQ(queryOf(maps.requestsTo("/maps/api/place/autocomplete/json").last()).value("input"),
              QStringLiteral("12 Elm"));
    screenshot(QStringLiteral("customer_info_pickup_suggestions"));
    // Counted before the click, so that a request caused by filling in the suggestion would show
    // up as a difference.
    const int asked = maps.requestsTo("/maps/api/place/autocomplete/json").size();
    ASSERT_TRUE(click(QStringLiteral("CustomerAddressSuggestion_0")));
    // The street takes the suggestion's main text followed by a space; the space is part of the
    // expected value.
    EXPECT_EQ(field("CustomerStreetField")->text(), QStringLiteral("12 Elm St "));
    EXPECT_EQ(field("CustomerCityField")->text(), QStringLiteral("Springfield"));
    EXPECT_EQ(field("CustomerStateField")->text(), QStringLiteral("IL"));
    // The description "12 Elm St, Springfield, IL, USA" holds no zip. The field must end up empty,
    // because keeping the branch's zip could pair it with a street elsewhere.
    EXPECT_EQ(field("CustomerZipField")->text(), QString());
    EXPECT_FALSE(Debouncer::isPending(CustomerAddressInput::kSuggestTag));
    // Geocoding runs after the fields are filled, so the point has to be waited for. The exact
    // comparison works because the answer was built from the same literal.
    ASSERT_TRUE(testutil::waitUntil([&] { return page->form()->point().lat == 39.78; }));
    EXPECT_EQ(page->form()->point().lng, -89.65);
    EXPECT_EQ(maps.requestsTo("/maps/api/place/autocomplete/json").size(), asked) << "program text asks nothing";
    const auto geocoded = maps.requestsTo("/maps/api/geocode/json");
    EXPECT_EQ(queryOf(geocoded.last()).value("key"), QStringLiteral("store-key"));

    // A failed geocoding keeps what was found.
    auto* f = field("CustomerStreetField");
    f->setFocus();
    f->selectAll();
    QTest::keyClicks(f, QStringLiteral("fail"));
    // Taken before the wait, so that the loop ends on a new request for "fail" and not on the
    // earlier successful one.
    const int before = maps.requestsTo("/maps/api/geocode/json").size();
    ASSERT_TRUE(testutil::waitUntil([&] { return maps.requestsTo("/maps/api/geocode/json").size() > before; }));
    ASSERT_TRUE(quiet(CustomerAddressInput::kGeocodeTag));
    ASSERT_TRUE(click(QStringLiteral("CustomerAddressMapButton")));  // a later request as the sentinel
    ASSERT_TRUE(testutil::waitUntil([&] { return window->container().read(customerAddressMapProvider).toggleMap; }));
    EXPECT_EQ(page->form()->point().lat, 39.78);
    EXPECT_EQ(page->form()->point().lng, -89.65);
}

// Coordinates found for one customer's address never go with the next customer's: a failed
// look-up of the new address leaves 0, not the previous customer's point.
TEST_F(CustomerInfo, AnotherCustomerStartsWithoutThePreviousCoordinates)
{
    maps.maps.setHandler([](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
        if (r.rawPath != "/maps/api/geocode/json") return std::nullopt;
        if (queryOf(r).value("address").contains("Nowhere")) return mapstest::json({{"error", "x"}}, 500);
        return mapstest::json(mapstest::geocodeAnswer(39.78, -89.65));
    });
    // Both phones start with 212, so one search lists both customers and the second can be chosen
    // without searching again.
    customers = {customerJson("c-1", "Ann", "Lee", "2125550100",
                              {QJsonObject{{"id", 7}, {"street", "1 Main St"}, {"index", 0}}}),
                 customerJson("c-2", "Bob", "Ray", "2125550199",
                              {QJsonObject{{"id", 8}, {"street", "5 Nowhere Rd"}, {"index", 0}}})};
    auto* page = openInfo(QStringLiteral("delivery"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(type(QStringLiteral("SearchCustomerInputField"), QStringLiteral("212")));
    ASSERT_TRUE(click(QStringLiteral("CustomerButton_AnnLee")));
    // Ann's point must be in place before Bob is chosen. Without it, the zeros at the end could
    // simply mean that nothing had ever been found.
    ASSERT_TRUE(testutil::waitUntil([&] { return page->form()->point().lat == 39.78; }));

    const int before = maps.requestsTo("/maps/api/geocode/json").size();
    ASSERT_TRUE(click(QStringLiteral("CustomerButton_BobRay")));
    EXPECT_EQ(field("CustomerStreetField")->text(), QStringLiteral("5 Nowhere Rd"));
    // Wait for Bob's own geocoding request. It is answered with a 500, so the zeros below are
    // checked after his look-up was made and not merely before it started.
    ASSERT_TRUE(testutil::waitUntil([&] { return maps.requestsTo("/maps/api/geocode/json").size() > before; }));
    ASSERT_TRUE(quiet(CustomerAddressInput::kGeocodeTag));
    EXPECT_EQ(page->form()->point().lat, 0.0);
    EXPECT_EQ(page->form()->point().lng, 0.0);
}

// Covers both kinds of address for the web map: a located one opens directions from the store, and
// one without a result opens a search for the store's name.
TEST_F(CustomerInfo, WebMapRoutesAndPlace)
{
    maps.maps.setHandler([](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
        // An empty result list is a successful answer that found nothing, unlike the 500 used in
        // the geocoding tests.
        if (queryOf(r).value("address").startsWith("nowhere")) return mapstest::json({{"results", Json::array()}});
        return mapstest::json(mapstest::geocodeAnswer(40.7128, -74.006));
    });
    auto* page = openInfo(QStringLiteral("delivery"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(type(QStringLiteral("CustomerStreetField"), QStringLiteral("1 Main St")));
    ASSERT_TRUE(click(QStringLiteral("CustomerAddressMapButton")));
    auto* map = waitFor<CustomerInfoAddressMap>(QStringLiteral("CustomerInfoAddressMap"));
    ASSERT_TRUE(map);
    ASSERT_TRUE(testutil::waitUntil([&] { return !map->isLoading(); }));
    ASSERT_FALSE(web.opened.isEmpty());
    // Coordinates are written as latitude, then longitude. The origin keeps its decimals,
    // "40.0,-74.0", even for whole numbers.
    EXPECT_EQ(
        web.opened.last().toString(),
        QStringLiteral(
            "https://maps.example/maps/dir/?api=1&origin=40.0,-74.0&destination=40.7128,-74.006&travelmode=driving"));
    ASSERT_TRUE(click(QStringLiteral("TravelMode_walking")));
    EXPECT_TRUE(web.opened.last().toString().endsWith(QStringLiteral("travelmode=walking")));
    ASSERT_TRUE(click(QStringLiteral("CustomerMapCancelButton")));
    EXPECT_TRUE(testutil::waitUntil([&] { return !find(QStringLiteral("CustomerInfoAddressMap")); }));

    // Not found: the store's place, searched by its name as one value; a fresh panel drives again.
    auto* street = field("CustomerStreetField");
    street->setFocus();
    street->selectAll();
    QTest::keyClicks(street, QStringLiteral("nowhere"));
    ASSERT_TRUE(click(QStringLiteral("CustomerAddressMapButton")));
    // The first panel was closed, so the pointer has to be fetched again. The mode check below
    // relies on this being a new panel: walking, picked in the old one, must not carry over.
    map = waitFor<CustomerInfoAddressMap>(QStringLiteral("CustomerInfoAddressMap"));
    ASSERT_TRUE(map);
    ASSERT_TRUE(testutil::waitUntil([&] { return !map->isLoading(); }));
    EXPECT_EQ(map->mode(), QStringLiteral("driving"));
    // Compared fully encoded because the name holds characters with a meaning in a URL. In "Fish &
    // Chips #1" a bare & would begin another parameter and a bare # would begin the fragment,
    // cutting the name short.
    EXPECT_EQ(web.opened.last().toString(QUrl::FullyEncoded),
              QStringLiteral("https://maps.example/maps/search/?api=1&query=Fish%20%26%20Chips%20%231"));
    EXPECT_FALSE(find(QStringLiteral("TravelModeBar"))->isVisible());
}

// Switches travel mode twice in quick succession and makes the first of the two answers the slower
// one, so the panel must go by the newest request and not by the latest arrival.
TEST_F(CustomerInfo, RoutePanelShowsOnlyTheNewestModesAnswer)
{
    // Both values are stored before the page opens. With them, the same map button brings up the
    // CustomerDeliveryInfo panel, which shows the route's text itself, instead of the web map of
    // the previous test.
    ASSERT_TRUE(testutil::runTask(SpUtil::putString(QStringLiteral("deviceBrand"), QStringLiteral("wiseasy"))));
    ASSERT_TRUE(testutil::runTask(SpUtil::putString(QStringLiteral("deviceModel"), QStringLiteral("t2"))));
    maps.maps.setHandler([](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
        if (r.rawPath == "/maps/api/geocode/json") return mapstest::json(mapstest::geocodeAnswer(40.7128, -74.006));
        // The mode is echoed into the distance text, so the line on screen tells which request was
        // answered: "walking km" can only come from the walking one.
        const QString mode = queryOf(r).value("mode");
        auto answer = mapstest::json(
            {{"status", "OK"},
             {"routes", Json::array({{{"legs", Json::array({{{"distance", {{"text", (mode + " km").toStdString()}}},
                                                             {"duration", {{"text", "12 mins"}}}}})}}})}});
        // Late enough for the walking answer, asked for afterwards, to arrive first.
        if (mode == "bicycling") answer.delayMs = 600;
        return answer;
    });
    auto* page = openInfo(QStringLiteral("delivery"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(type(QStringLiteral("CustomerStreetField"), QStringLiteral("1 Main St")));
    ASSERT_TRUE(click(QStringLiteral("CustomerAddressMapButton")));
    auto* info = waitFor<CustomerDeliveryInfo>(QStringLiteral("CustomerDeliveryInfo"));
    ASSERT_TRUE(info);
    // Not loading is no proof of an answer by itself: the panel without a key, at the end of this
    // test, is not loading either and has an empty line.
    ASSERT_TRUE(testutil::waitUntil([&] { return !info->isLoading() && !info->distanceLine().isEmpty(); }));
    EXPECT_EQ(info->distanceLine(), QStringLiteral("Distance: driving km"));
    EXPECT_EQ(info->durationLine(), QStringLiteral("Est. time (driving): 12 mins"));
    ASSERT_TRUE(click(QStringLiteral("TravelMode_bicycling")));
    ASSERT_TRUE(click(QStringLiteral("TravelMode_walking")));
    EXPECT_TRUE(info->isLoading());
    ASSERT_TRUE(testutil::waitUntil([&] { return !info->isLoading(); }));
    EXPECT_EQ(info->distanceLine(), QStringLiteral("Distance: walking km"));
    // The slower bicycling answer comes last and changes nothing.
    ASSERT_TRUE(testutil::waitUntil([&] { return maps.requestsTo("/maps/api/directions/json").size() == 3; }));
    const auto routes = maps.requestsTo("/maps/api/directions/json");
    EXPECT_EQ(queryOf(routes.front()).value("origin"), QStringLiteral("40.0,-74.0"));
    EXPECT_EQ(queryOf(routes.front()).value("destination"), QStringLiteral("40.7128,-74.006"));
    screenshot(QStringLiteral("customer_info_delivery_route"));

    // Without the store's key nothing is asked and nothing shown.
    ASSERT_TRUE(click(QStringLiteral("CustomerMapCancelButton")));
    applyStore(std::nullopt, 5);
    // Opens the panel through its state instead of the button, so no geocoding is involved. The
    // longitude comes before the latitude here, the reverse of the order in the requests.
    window->container().notifier(customerAddressMapProvider)->setState({true, -74.006, 40.7128});
    info = waitFor<CustomerDeliveryInfo>(QStringLiteral("CustomerDeliveryInfo"));
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->isLoading());
    EXPECT_TRUE(info->distanceLine().isEmpty());
    // Still the three requests for driving, bicycling and walking; the panel without a key added
    // none.
    EXPECT_EQ(maps.requestsTo("/maps/api/directions/json").size(), 3);
}

// Calls the picker handlers directly instead of opening the pickers, and checks how hour, date and
// minutes combine into one due time.
TEST_F(CustomerInfo, DueTimeFromThePickers)
{
    auto* page = openInfo(QStringLiteral("pickup"));
    ASSERT_TRUE(page);
    auto* due = page->form()->timeDue();
    EXPECT_FALSE(due->dueTime()) << "a new order hands back no due time until one is picked";
    // Today is preselected for display, yet dueTime() above is empty: a selected date alone does
    // not count as a picked due time.
    EXPECT_EQ(due->selectedDate(), QDate::currentDate());
    EXPECT_TRUE(due->prepField()->text().isEmpty());
    EXPECT_TRUE(serverRequests("/v2/order/prep-time").isEmpty());
    due->onTimeChanged(QTime(18, 30));
    ASSERT_TRUE(due->dueTime());
    EXPECT_EQ(due->dueTime()->toQDateTime(), QDateTime(QDate::currentDate(), QTime(18, 30)));
    const QDate later = QDate::currentDate().addDays(3);
    // Changes the date alone. The due time must move from today at 18:30 to 18:30 three days
    // later.
    due->onDatePicked(later);
    EXPECT_EQ(due->dueTime()->toQDateTime(), QDateTime(later, QTime(18, 30)))
        << "the picked hour stays on the new date";
    due->onPrepMinutesChanged(QStringLiteral("25"));
    due->onPrepMinutesChanged(QString());
    EXPECT_EQ(due->prepMinutes(), 25) << "clearing keeps the last minutes";
    ASSERT_TRUE(click(QStringLiteral("CustomerInfoOrderButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    // Time, date and minutes were all changed, but the due time is sent once, with the order.
    ASSERT_EQ(serverRequests("/v2/order/due-time").size(), 1);
}

}  // namespace

namespace {

TEST_F(CustomerInfo, BottomButtonsStandAsideForTheKeyboard)
{
    auto* page = openInfo(QStringLiteral("pickup"));
    ASSERT_TRUE(page);
    auto* order = find<QWidget>(QStringLiteral("CustomerInfoOrderButton"));
    ASSERT_TRUE(order && order->isVisible());
    // Reports a keyboard height of 400 through the page's hook. The button is checked right after
    // the call without waiting, so it has to hide within the call; a height of 0 brings it back
    // the same way.
    useKeyboardVisible(page)->didChangeMetrics(400);
    EXPECT_FALSE(order->isVisible());
    useKeyboardVisible(page)->didChangeMetrics(0);
    EXPECT_TRUE(order->isVisible());
}

}  // namespace
