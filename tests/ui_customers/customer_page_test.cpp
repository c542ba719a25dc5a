/*
 * Runs the whole customer page against a fake cloud: searching and choosing, editing and saving,
 * addresses, the map and the house account. The fixture's containers decide what the cloud finds,
 * helpers open the page in a known state, and tests then compare the edited record, the widgets
 * and the logged requests. Typed text and address changes reach the record only after a pause kept
 * under a tag, so tests wait for that tag before reading the record. Data must be in the
 * containers before the page opens or a customer is chosen, as both send requests.
 */
#include "ui_customers/customers_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>

#include "support/event_loop_idle.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "ui/shared_widgets/status_alerts.h"

namespace {

using namespace customertest;

// id and index are independent: id names the stored address, index is its place in the list. The
// fixed city makes a tile read "1 Main St, Springfield".
QJsonObject address(int id, const QString& street, int index)
{
    return {{"id", id}, {"street", street}, {"index", index}, {"city", "Springfield"}};
}

// The helpers differ in how far they wait: openPage stops at a loaded list and a shown form,
// openHouseAccountOf at a found account, openAnnWith at a form refilled by the look-up.
class CustomerPageTest : public CustomersTest {
protected:
    CustomerPage* openPage(std::optional<QString> phone = std::nullopt)
    {
        window->router().push(CustomerRoute(phone));
        auto* page = waitFor<CustomerPage>(QStringLiteral("CustomerPage"));
        if (!page) return nullptr;
        // An opened page first shows a form for a new customer, so this wait needs nobody to be
        // chosen.
        testutil::waitUntil([&] { return page->list()->isLoaded() && page->info() && page->info()->isFormShown(); });
        return page;
    }
    // Goes through info() and edited() without a check, so the form has to be up. Call it again
    // after a change instead of keeping the reference.
    const Customer& edited(CustomerPage* page) const { return page->info()->edited()->record(); }
    // The page with `customer` (id "c-1", Ann Lee) chosen and its house account shown.
    CustomerPage* openHouseAccountOf(const QJsonObject& customer)
    {
        customers = {customer};
        byId.insert("c-1", customer);
        // Makes the cloud find a house account for this id; without it hasAccount() stays false
        // and the wait below runs out.
        accounts.insert("c-1");
        auto* page = openPage();
        if (!page || !click(QStringLiteral("CustomerButton_AnnLee"))) return nullptr;
        const bool shown = testutil::waitUntil([&] {
            auto* s = page->info()->form()->houseAccount();
            return s && s->hasAccount() && !s->isWaiting();
        });
        return shown ? page : nullptr;
    }
    // One entry per list search, in the order sent: the phone, then "/" and the limit if there was
    // one. The opening search gives "/20", a typed 21255 gives "21255".
    QList<QString> searches() const
    {
        QList<QString> out;
        for (const auto& r : cloudRequests("/api/v1/customers/pos")) {
            const auto q = queryOf(r);
            out << q.value("phone") + (q.contains("limit") ? "/" + q.value("limit") : QString());
        }
        return out;
    }
    // Builds the object name from the field's tag: "fName" finds "CustomerPageField_fName".
    FormattedLineEdit* input(const QString& tag)
    {
        return find<FormattedLineEdit>(QStringLiteral("CustomerPageField_") + tag);
    }
    // The page with Ann Lee (id "c-1") chosen, once the cloud's look-up answer has filled the form again.
    CustomerPage* openAnnWith(const QJsonArray& addresses)
    {
        QJsonObject ann = customerJson("c-1", "Ann", "Lee", "2125550100", addresses);
        customers = {ann};
        byId.insert("c-1", ann);
        auto* page = openPage();
        if (!page || !click(QStringLiteral("CustomerButton_AnnLee"))) return nullptr;
        // The order of the three waits matters. The record takes Ann's id first, then the look-up
        // request goes out, and only an idle loop shows that its answer has been worked in. An
        // edit made earlier could be overwritten by that answer.
        if (!testutil::waitUntil([&] { return edited(page).id == QStringLiteral("c-1"); })) return nullptr;
        if (!testutil::waitUntil([&] { return !cloudRequests("/api/v1/customers/find").isEmpty(); })) return nullptr;
        return testutil::waitUntilIdle() ? page : nullptr;
    }
};

// The id depends on its two arguments alone, so equal input gives an equal id, while numbers one
// apart give unrelated ones. A change in how the name is put together breaks the two fixed values.
TEST(CustomerPageIds, NameBasedFromTimeAndCompany)
{
    EXPECT_EQ(CustomerPageCustomerInfo::newCustomerId(1700000000000000, QStringLiteral("co-1")),
              QStringLiteral("2d34a503378b5f7b"));
    EXPECT_EQ(CustomerPageCustomerInfo::newCustomerId(1700000000000001, QStringLiteral("co-1")),
              QStringLiteral("39d8ac9749d95581"));
    const QString id = CustomerPageCustomerInfo::newCustomerId(42, QString());
    // Sixteen lower-case hex digits with a 5 in the thirteenth place, where a name-based SHA-1
    // UUID written without dashes has its version. An empty company is accepted as well.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{12}5[0-9a-f]{3}$")).match(id).hasMatch())
        << id.toStdString();
}

TEST(CustomerPageSave, RefusalMessages)
{
    struct Case {
        std::optional<QString> message;
        QString shown;
    };
    // A "... is required" message names an internal field, so staff see a general sentence
    // instead. Null and empty both get the fallback, and other words pass unchanged. The 500 is
    // the same in each case, so the message alone decides.
    const Case cases[] = {{QStringLiteral("fName is required"), QStringLiteral("Please fill in all required fields")},
                          {std::nullopt, QStringLiteral("Sorry, something went wrong. Please try again later.")},
                          {QString(), QStringLiteral("Sorry, something went wrong. Please try again later.")},
                          {QStringLiteral("Phone already used"), QStringLiteral("Phone already used")}};
    for (const Case& c : cases)
        EXPECT_EQ(CustomerPageCustomerInfo::failureMessage({500, c.message, std::nullopt}), c.shown);
}

TEST(CustomerPageHouseAccountDays, LabelsAndShownDay)
{
    const QStringList labels = CustomerPageHouseAccount::billingDayLabels();
    // Label i belongs to day i + 1, so labels[14] is "15th" and the last index, 20, is day 21.
    ASSERT_EQ(labels.size(), 21);
    EXPECT_EQ(labels[0], QStringLiteral("1st"));
    EXPECT_EQ(labels[1], QStringLiteral("2nd"));
    EXPECT_EQ(labels[2], QStringLiteral("3rd"));
    EXPECT_EQ(labels[14], QStringLiteral("15th"));
    EXPECT_EQ(labels[20], QStringLiteral("21th"));
    // Day 0 is shown as 1 and 21 is the highest day with a label. Days outside that range, such as
    // 25 or -1, show nothing; they are not moved to the nearest day.
    const std::pair<std::optional<int>, std::optional<int>> cases[] = {
        {15, 15}, {0, 1}, {21, 21}, {25, std::nullopt}, {std::nullopt, std::nullopt}, {-1, std::nullopt}};
    for (const auto& [day, shown] : cases) EXPECT_EQ(CustomerPageHouseAccount::shownBillingDay(day), shown);
}

TEST_F(CustomerPageTest, OpensWithANewCustomerAndTheFirstTwenty)
{
    customers = {customerJson("c-1", "Ann", "Lee", "2125550100", {address(1, "1 Main St", 0)}),
                 customerJson("c-2", "Bo", "Kim", "12345")};
    auto* page = openPage();
    ASSERT_TRUE(page);
    // No phone and a limit of 20, as searches() writes it.
    EXPECT_EQ(searches().front(), QStringLiteral("/20"));
    const Customer& c = edited(page);
    // A new customer has an id before the first save, in the form that newCustomerId gives.
    ASSERT_TRUE(c.id);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{12}5[0-9a-f]{3}$")).match(*c.id).hasMatch());
    // One phone row without a number, so that the form has a line to type in.
    ASSERT_EQ(c.phoneNumbers.size(), 1);
    EXPECT_FALSE(c.phoneNumbers.front().phone);
    EXPECT_FALSE(page->info()->form()->houseAccount()) << "no house account for a new customer";
    ASSERT_TRUE(waitFor(QStringLiteral("CustomerButton_AnnLee")));
    const auto tiles = page->list()->grid()->tiles();
    ASSERT_EQ(tiles.size(), 2);
    // Of a tile's lines, index 1 is the phone and index 2 the address. Bo's five digits are too
    // few for the usual phone format.
    EXPECT_EQ(tiles[1]->lines()[1], QStringLiteral("12345")) << "a short phone as stored";
    EXPECT_EQ(tiles[0]->lines()[2], QStringLiteral("1 Main St, Springfield"));
    screenshot(QStringLiteral("customer_page_grid"));
    ASSERT_TRUE(click(QStringLiteral("CustomerPageViewSwitch")));
    EXPECT_TRUE(page->list()->isListView());
    ASSERT_TRUE(waitFor(QStringLiteral("CustomerRow_1")));
    EXPECT_EQ(page->list()->customers().size(), 2) << "switching keeps the list";
    screenshot(QStringLiteral("customer_page_list"));
}

TEST_F(CustomerPageTest, TypedSearchWithoutDashesAndClearReloads)
{
    auto* page = openPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(type(QStringLiteral("CustomerPageSearchField"), QStringLiteral("212-55")));
    // The search waits for a pause in typing, so no request is expected before this tag has gone
    // quiet.
    ASSERT_TRUE(quiet(CustomerPageCustomerList::kSearchTag));
    ASSERT_TRUE(testutil::waitUntil([&] { return searches().size() >= 2; }));
    EXPECT_EQ(searches().last(), QStringLiteral("21255")) << "digits alone, no limit";
    EXPECT_EQ(page->list()->searchTerm(), QStringLiteral("21255"));
    // Clearing is not a search for an empty phone: it repeats the opening request with its limit.
    ASSERT_TRUE(click(QStringLiteral("CustomerPageSearchClear")));
    ASSERT_TRUE(testutil::waitUntil([&] { return searches().size() >= 3; }));
    EXPECT_EQ(searches().last(), QStringLiteral("/20"));
}

TEST_F(CustomerPageTest, PhoneLookupReplacesTheListAndSelectsNobody)
{
    customers = {customerJson("c-1", "Ann", "Lee", "2125550100")};
    auto* page = openPage();
    ASSERT_TRUE(page);
    // Counted after opening, so the opening search is not taken for the look-up's.
    const int before = searches().size();
    // The number is set from outside the page, through the provider, as the search field is not
    // used here.
    auto holder = window->container().notifier(customerPhoneNumberProvider);
    holder->setState(QStringLiteral("212"));
    // Four characters are the first that search: of the two states set, "212" and "2125", only the
    // second sends a request.
    holder->setState(QStringLiteral("2125"));
    ASSERT_TRUE(testutil::waitUntil([&] { return searches().size() == before + 1; }));
    EXPECT_EQ(searches().last(), QStringLiteral("2125")) << "three characters search nothing";
    ASSERT_TRUE(testutil::waitUntil([&] { return page->list()->customers().size() == 1; }));
    EXPECT_FALSE(page->selected()->value()) << "one match is not chosen: unsaved edits stay";
}

TEST_F(CustomerPageTest, SaveFlushesPendingEditsOnceAndThenUpdates)
{
    auto* page = openPage();
    ASSERT_TRUE(page);
    // Copied before the save, to show that the id made on this side is the one sent and the one
    // later updated.
    const QString id = *edited(page).id;
    ASSERT_TRUE(type(QStringLiteral("CustomerPageField_fName"), QStringLiteral("Ann")));
    // Three presses within the pause: one save, with the name still in its pause.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(click(QStringLiteral("CustomerPageSaveButton")));
    ASSERT_TRUE(answer(QStringLiteral("SuccessfulAlert"), QStringLiteral("StatusAlertOkButton")));
    const auto created = cloudRequests("/api/v1/customers", "POST");
    ASSERT_EQ(created.size(), 1);
    const Json body = parse(created.front().body);
    EXPECT_EQ(body["fName"], "Ann");
    EXPECT_EQ(body["id"], id.toStdString());
    EXPECT_TRUE(body["phoneNumbers"].empty()) << "an empty phone row is not sent";
    EXPECT_EQ(edited(page).phoneNumbers.size(), 1) << "but stays on the screen";
    // The created customer now counts as stored, which turns the next save from a POST into a PUT
    // on its id.
    EXPECT_TRUE(page->info()->isExisting());
    ASSERT_TRUE(testutil::waitUntil([&] { return searches().size() >= 2; }))
        << "the list searches again after the alert";

    ASSERT_TRUE(click(QStringLiteral("CustomerPageSaveButton")));
    ASSERT_TRUE(answer(QStringLiteral("SuccessfulAlert"), QStringLiteral("StatusAlertOkButton")));
    const auto updates = cloudRequests(("/api/v1/customers/" + id).toUtf8(), "PUT");
    ASSERT_EQ(updates.size(), 1);
    // Only the house account switch adds this parameter; an ordinary update must not ask for an
    // account.
    EXPECT_FALSE(updates.front().rawQuery.contains("update_houseaccount"));
}

TEST_F(CustomerPageTest, RefusedSaveShowsTheCloudsReason)
{
    auto* page = openPage();
    ASSERT_TRUE(page);
    // Replaced only after the page has opened, so its start ran on the fixture's usual answers.
    // From here on a POST is refused and other requests get an empty list.
    cloud.setHandler([](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
        if (r.method == "POST") return FakeCloud::envelope(1, nullptr, QStringLiteral("lName is required"));
        return FakeCloud::envelope(0, Json::array());
    });
    ASSERT_TRUE(click(QStringLiteral("CustomerPageSaveButton")));
    auto* alert = waitForOverlay(QStringLiteral("InfoAlert"));
    ASSERT_TRUE(alert);
    EXPECT_EQ(qobject_cast<StatusAlert*>(alert)->message(), QStringLiteral("Please fill in all required fields"));
    // A refused customer stays new, since the cloud has not stored it.
    EXPECT_FALSE(page->info()->isExisting());
}

TEST_F(CustomerPageTest, APendingEditNeverLandsInTheNextCustomer)
{
    QJsonObject ann = customerJson("c-1", "Ann", "Lee", "2125550100");
    customers = {ann};
    byId.insert("c-1", ann);
    auto* page = openPage();
    ASSERT_TRUE(page);
    // "Zed" is still in its pause under the tag "fName" when Ann is chosen on the next line. Were
    // it to run later, it would write into Ann's record.
    ASSERT_TRUE(type(QStringLiteral("CustomerPageField_fName"), QStringLiteral("Zed")));
    ASSERT_TRUE(click(QStringLiteral("CustomerButton_AnnLee")));
    ASSERT_TRUE(testutil::waitUntil([&] { return edited(page).id == QStringLiteral("c-1"); }));
    // Choosing a customer has to settle the pending edit at once; the record and the field are
    // then both checked for Ann's own name.
    EXPECT_FALSE(Debouncer::isPending(QStringLiteral("fName")));
    EXPECT_EQ(edited(page).fName, QStringLiteral("Ann"));
    EXPECT_EQ(input(QStringLiteral("fName"))->text(), QStringLiteral("Ann"));
    ASSERT_TRUE(page->info()->isExisting());
    ASSERT_TRUE(testutil::waitUntil(
        [&] { return page->info()->form()->houseAccount() && !page->info()->form()->houseAccount()->isWaiting(); }));
    screenshot(QStringLiteral("customer_page_form"));

    // Typing in two fields within the pause keeps both.
    ASSERT_TRUE(type(QStringLiteral("CustomerPageField_email"), QStringLiteral("a@b.co")));
    ASSERT_TRUE(type(QStringLiteral("CustomerPageField_lName"), QStringLiteral("x")));
    // Waiting for lName alone is enough: the email was typed earlier and has its own pause. One
    // pause shared by all fields would have dropped the email when lName was typed.
    ASSERT_TRUE(quiet(QStringLiteral("lName")));
    EXPECT_EQ(edited(page).email, QStringLiteral("a@b.co"));
    // type() adds to the text already there, so "Lee" and "x" make "Leex".
    EXPECT_EQ(edited(page).lName, QStringLiteral("Leex"));
}

TEST_F(CustomerPageTest, FormFieldsStartOnOneLineAndTheDefaultTagKeepsInsideItsCard)
{
    auto* page = openAnnWith({address(6, "A St", 0)});
    ASSERT_TRUE(page);
    QWidget* form = page->info()->form();
    // Positions are mapped to the form because the widgets have different parents and their own x
    // values cannot be compared. A missing widget gives -1 and so fails against the column.
    const auto leftOf = [&](QWidget* w) { return w ? w->mapTo(form, QPoint(0, 0)).x() : -1; };
    QWidget* phone = find<QWidget>(QStringLiteral("CustomerPagePhone_0"));
    ASSERT_TRUE(phone);
    const int column = leftOf(phone);
    const struct {
        const char* what;
        // The parent of the line edit is measured, because the text field itself may start further
        // in than its frame.
        QWidget* widget;
    } fields[] = {{"first name", input(QStringLiteral("fName"))->parentWidget()},
                  {"address card", find<QWidget>(QStringLiteral("CustomerPageAddressCard_0"))},
                  {"email", input(QStringLiteral("email"))->parentWidget()},
                  {"screen note", find<QWidget>(QStringLiteral("CustomerPageScreenNote"))}};
    for (const auto& f : fields) EXPECT_EQ(leftOf(f.widget), column) << f.what;

    auto* badge = find<QLabel>(QStringLiteral("CustomerPageAddressDefault"));
    ASSERT_TRUE(badge);
    // geometry() is relative to the tag's parent, so a top of 0 would mean it touches the edge.
    const QRect inCard = badge->geometry();
    EXPECT_GT(inCard.top(), 0) << "touches the card's top edge";
    // The tag must be at least 8 pixels wider than its text, measured in its own font so that the
    // check holds for other fonts.
    EXPECT_GE(badge->width(), badge->fontMetrics().horizontalAdvance(badge->text()) + 8) << "no room around the text";
}

TEST_F(CustomerPageTest, AddressMovesKeepIndexesAndAnEmptiedListIsSaved)
{
    // The moves below work on what the form shows after the cloud's look-up answer.
    auto* page = openAnnWith({address(7, "B St", 1), address(6, "A St", 0)});
    ASSERT_TRUE(page);
    auto* section = page->info()->form()->addressSection();
    ASSERT_EQ(section->addresses().size(), 2);
    EXPECT_EQ(section->addresses()[0].street, QStringLiteral("A St")) << "sorted by index";
    screenshot(QStringLiteral("customer_page_form_addresses"));
    // Moves the second card to the top. Both addresses get new indexes, 0 and 1, so index and
    // position stay equal after a move.
    ASSERT_TRUE(click(QStringLiteral("CustomerPageAddressUp_1")));
    ASSERT_EQ(section->addresses()[0].street, QStringLiteral("B St"));
    EXPECT_EQ(section->addresses()[0].index, 0);
    EXPECT_EQ(section->addresses()[1].index, 1);
    EXPECT_TRUE(waitFor(QStringLiteral("CustomerPageAddressDefault")));
    ASSERT_TRUE(click(QStringLiteral("CustomerPageAddressDown_1")));  // the last card: nothing
    EXPECT_EQ(section->addresses()[1].street, QStringLiteral("A St"));
    section->onAddAddress();
    // An added address has id 0 until the cloud gives it one, and takes the old count, here 2, as
    // its index.
    EXPECT_EQ(section->addresses()[2].id, 0);
    EXPECT_EQ(section->addresses()[2].index, 2);
    EXPECT_EQ(section->addresses()[2].latitude, 0.0);
    // The section changes its own list at once and copies it to the record after a pause, so the
    // record is only read once this tag is quiet.
    ASSERT_TRUE(quiet(CustomerPageCustomerAddress::kWriteBackTag));
    ASSERT_TRUE(edited(page).addresses);
    ASSERT_EQ(edited(page).addresses->size(), 3);
    EXPECT_EQ(edited(page).addresses->front().street, QStringLiteral("B St"));
    // The cards move up after each removal, so the first one is always number 0.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(click(QStringLiteral("CustomerPageAddressRemove_0")));
    ASSERT_TRUE(quiet(CustomerPageCustomerAddress::kWriteBackTag));
    // The emptied list is present and empty, not missing, which is how the record says that the
    // addresses were removed.
    ASSERT_TRUE(edited(page).addresses);
    EXPECT_TRUE(edited(page).addresses->isEmpty());
}

TEST_F(CustomerPageTest, MapOfAnAddressCardAndTheStoreWhenNotFound)
{
    QJsonObject ann = customerJson("c-1", "Ann", "Lee", "2125550100", {address(6, "1 Main St", 0)});
    customers = {ann};
    byId.insert("c-1", ann);
    // The geocoder answers without results, which sends the map to the store instead of the
    // customer.
    maps.maps.setFallback(mapstest::json({{"results", Json::array()}}));
    auto* page = openPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(click(QStringLiteral("CustomerButton_AnnLee")));
    ASSERT_TRUE(testutil::waitUntil([&] { return edited(page).id == QStringLiteral("c-1"); }));
    ASSERT_TRUE(click(QStringLiteral("CustomerPageAddressMap_0")));
    auto* map = waitFor<CustomerInfoAddressMap>(QStringLiteral("CustomerInfoAddressMap"));
    ASSERT_TRUE(map);
    ASSERT_TRUE(testutil::waitUntil([&] { return !map->isLoading(); }));
    // Street and city are joined and their spaces turned into plus signs.
    EXPECT_EQ(queryOf(maps.requestsTo("/maps/api/geocode/json").last()).value("address"),
              QStringLiteral("1+Main+St+Springfield"));
    // The store is searched by name, "Fish & Chips #1". Its & and # have to be encoded: plain, the
    // first would end the query value and the second would start a fragment.
    EXPECT_EQ(web.opened.last().toString(QUrl::FullyEncoded),
              QStringLiteral("https://maps.example/maps/search/?api=1&query=Fish%20%26%20Chips%20%231"));
    ASSERT_TRUE(click(QStringLiteral("CustomerMapCancelButton")));
    EXPECT_TRUE(testutil::waitUntil([&] { return !find(QStringLiteral("CustomerInfoAddressMap")); }));
}

TEST_F(CustomerPageTest, HouseAccountOpensOnlyThroughItsGateAndARefusalReverts)
{
    QJsonObject ann = customerJson("c-1", "Ann", "Lee", "2125550100");
    customers = {ann};
    byId.insert("c-1", ann);
    auto* page = openPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(click(QStringLiteral("CustomerButton_AnnLee")));
    ASSERT_TRUE(testutil::waitUntil(
        [&] { return page->info()->form()->houseAccount() && !page->info()->form()->houseAccount()->isWaiting(); }));
    auto* section = page->info()->form()->houseAccount();
    EXPECT_FALSE(section->hasAccount());

    // Refused: said so; the switch and the flag stay off.
    updateAnswer = FakeCloud::envelope(1, nullptr, QStringLiteral("Not allowed for this store"));
    ASSERT_TRUE(click(QStringLiteral("CustomerPageHouseAccountSwitch")));
    ASSERT_TRUE(answer(QStringLiteral("ConfirmAlert"), QStringLiteral("ConfirmAlertYesButton")));
    auto* alert = waitForOverlay(QStringLiteral("InfoAlert"));
    ASSERT_TRUE(alert);
    EXPECT_EQ(qobject_cast<StatusAlert*>(alert)->message(), QStringLiteral("Not allowed for this store"));
    // The switch goes back because the account's state follows the cloud's answer, not the press;
    // the record's flag stays off with it.
    EXPECT_FALSE(section->switchState());
    EXPECT_FALSE(edited(page).houseAccountStatus.value_or(false));
    auto puts = cloudRequests("/api/v1/customers/c-1", "PUT");
    ASSERT_EQ(puts.size(), 1);
    // This parameter is what asks the cloud for a house account along with the update.
    EXPECT_EQ(puts.front().rawQuery, "update_houseaccount=true");
    // Closes the alert, so that the switch can be pressed a second time.
    qobject_cast<StatusAlert*>(alert)->finish();

    // Accepted: the look-up finds the account and the four rows show.
    updateAnswer.reset();
    // The accepted PUT alone is not enough: hasAccount() becomes true only when the look-up after
    // it finds the account.
    accounts.insert("c-1");
    ASSERT_TRUE(click(QStringLiteral("CustomerPageHouseAccountSwitch")));
    ASSERT_TRUE(answer(QStringLiteral("ConfirmAlert"), QStringLiteral("ConfirmAlertYesButton")));
    ASSERT_TRUE(testutil::waitUntil([&] { return section->hasAccount() && !section->isWaiting(); }));
    EXPECT_TRUE(edited(page).houseAccountStatus.value_or(false));
    EXPECT_TRUE(waitFor(QStringLiteral("CustomerPageHouseAccountCreditLimit")));

    // The form's save after it asks for no account again.
    ASSERT_TRUE(click(QStringLiteral("CustomerPageSaveButton")));
    ASSERT_TRUE(answer(QStringLiteral("SuccessfulAlert"), QStringLiteral("StatusAlertOkButton")));
    puts = cloudRequests("/api/v1/customers/c-1", "PUT");
    // The refused press, the accepted press and the form's save, in that order. The last has no
    // query although the record's house account flag is now on.
    ASSERT_EQ(puts.size(), 3);
    EXPECT_TRUE(puts.last().rawQuery.isEmpty());
}

TEST_F(CustomerPageTest, HouseAccountSwitchAsksAnotherStaffForThePermission)
{
    QJsonObject ann = customerJson("c-1", "Ann", "Lee", "2125550100");
    customers = {ann};
    byId.insert("c-1", ann);
    // Signed in before the page opens. Bo lacks the permission, so the press leads to the gate and
    // not straight to the question.
    ASSERT_TRUE(gatetest::signIn(*window, QStringLiteral("Bo")));
    auto* page = openPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(click(QStringLiteral("CustomerButton_AnnLee")));
    ASSERT_TRUE(testutil::waitUntil(
        [&] { return page->info()->form()->houseAccount() && !page->info()->form()->houseAccount()->isWaiting(); }));
    ASSERT_TRUE(click(QStringLiteral("CustomerPageHouseAccountSwitch")));
    ASSERT_TRUE(gatetest::gateAsks(*window));
    // Closes the gate without a passcode, which must count as a no.
    gatetest::openGate(*window)->finish();
    ASSERT_TRUE(testutil::waitUntil([&] { return !gatetest::openGate(*window); }));
    // top() is null when nothing is open, so it is tested before its name is read.
    EXPECT_FALSE(window->overlays().top() && window->overlays().top()->objectName() == QStringLiteral("ConfirmAlert"));
    EXPECT_TRUE(cloudRequests("/api/v1/customers/c-1", "PUT").isEmpty());
}

}  // namespace

namespace {

using namespace customertest;

// The same set-up, for the cases beyond the list and the save.
using CustomerPageMore = CustomerPageTest;

TEST_F(CustomerPageMore, OpenedWithAPhoneChoosesTheFirstMatch)
{
    QJsonObject ann = customerJson("c-1", "Ann", "Lee", "2125550100");
    // Both customers have this phone, and the order of the answer decides: Ann is first and is
    // chosen.
    customersFor.insert("2125550100", {ann, customerJson("c-2", "Bo", "Kim", "2125550100")});
    byId.insert("c-1", ann);
    auto* page = openPage(QStringLiteral("212-555-0100"));
    ASSERT_TRUE(page);
    // Already chosen when openPage returns. A number handed over on opening picks its first match,
    // whereas one that arrives later only replaces the list.
    ASSERT_TRUE(page->selected()->value());
    EXPECT_EQ(page->selected()->value()->id, QStringLiteral("c-1"));
    const auto first = cloudRequests("/api/v1/customers/pos").front();
    EXPECT_EQ(first.rawQuery, "phone=2125550100") << "digits alone, no limit";
    ASSERT_TRUE(testutil::waitUntil([&] { return edited(page).id == QStringLiteral("c-1"); }));
    EXPECT_TRUE(page->info()->isExisting());
}

TEST_F(CustomerPageMore, ScanFindsTheCustomerThenTheFirstWithItsPhone)
{
    QJsonObject ann = customerJson("c-1", "Ann", "Lee", "2125550100");
    // The same customer is stored under two keys: the scanned code finds her first, and her id is
    // what the form's look-up uses after she is chosen.
    byId.insert("CARD-7", ann);
    byId.insert("c-1", ann);
    customersFor.insert("2125550100", {ann});
    auto* page = openPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(click(QStringLiteral("CustomerPageScanButton")));
    ASSERT_TRUE(waitForOverlay(QStringLiteral("CustomerPageScanPopup")));
    // A code that matches nothing shows an alert, leaves nobody chosen and lets the scan be
    // started again.
    ASSERT_TRUE(type(QStringLiteral("CustomerPageScanField"), QStringLiteral("NOPE")));
    ASSERT_TRUE(click(QStringLiteral("CustomerPageScanConfirmButton")));
    auto* alert = waitForOverlay(QStringLiteral("InfoAlert"));
    ASSERT_TRUE(alert);
    EXPECT_EQ(qobject_cast<StatusAlert*>(alert)->message(), QStringLiteral("Customer not found"));
    EXPECT_FALSE(page->selected()->value());
    alert->finish();

    ASSERT_TRUE(click(QStringLiteral("CustomerPageScanButton")));
    ASSERT_TRUE(waitForOverlay(QStringLiteral("CustomerPageScanPopup")));
    ASSERT_TRUE(type(QStringLiteral("CustomerPageScanField"), QStringLiteral("CARD-7")));
    ASSERT_TRUE(click(QStringLiteral("CustomerPageScanConfirmButton")));
    ASSERT_TRUE(testutil::waitUntil([&] { return page->selected()->value().has_value(); }));
    EXPECT_EQ(page->selected()->value()->id, QStringLiteral("c-1"));
    // The scan result is not taken directly: its phone number is searched, and the first customer
    // of that list is chosen.
    EXPECT_EQ(queryOf(cloudRequests("/api/v1/customers/pos").last()).value("phone"), QStringLiteral("2125550100"));
}

TEST_F(CustomerPageMore, CreditLimitEntersTheRecordNotTheTotal)
{
    QJsonObject ann = customerJson("c-1", "Ann", "Lee", "2125550100");
    // With no credit limit of its own in the record, the row shows this total, $300.00.
    ann["houseAccountTotalCreditLimit"] = 300;
    ann["houseAccountReportDate"] = 15;
    ann["houseAccountCurrentBalance"] = 1234.5;
    auto* page = openHouseAccountOf(ann);
    ASSERT_TRUE(page);
    EXPECT_EQ(find<QLabel>(QStringLiteral("CustomerPageHouseAccountBillingDay"))->text(), QStringLiteral("15th"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("CustomerPageHouseAccountBalance"))->text(), QStringLiteral("$1,234.50"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("CustomerPageHouseAccountCreditLimit"))->text(), QStringLiteral("$300.00"));
    EXPECT_TRUE(waitFor<QLabel>(QStringLiteral("CustomerPageHouseAccountBalance"))) << "the rows are labelled";
    screenshot(QStringLiteral("customer_page_house_account"));
    ASSERT_TRUE(click(QStringLiteral("CustomerPageHouseAccountCreditLimit")));
    ASSERT_TRUE(waitForOverlay(QStringLiteral("NumberInputDialog")));
    // The keys fill in cents from the right, so 5, 0, 0, 0, 0 is 50000 cents, or 500.00.
    for (const char* key : {"5", "0", "0", "0", "0"})
        ASSERT_TRUE(click(NumberInputPopup::keyName(QString::fromLatin1(key))));
    ASSERT_TRUE(click(QStringLiteral("NumberInputConfirmButton")));
    ASSERT_TRUE(testutil::waitUntil([&] { return edited(page).creditLimit == 500.0; }));
    // The entry goes into creditLimit and the total keeps the cloud's 300; the row now shows the
    // entered limit before the total.
    EXPECT_EQ(edited(page).houseAccountTotalCreditLimit, 300.0);
    EXPECT_EQ(find<QLabel>(QStringLiteral("CustomerPageHouseAccountCreditLimit"))->text(), QStringLiteral("$500.00"));
}

// The billing day asks for the passcode only once a day is chosen: a menu closed without one
// changes nothing and asks nothing.
TEST_F(CustomerPageMore, ABillingDayMenuClosedWithoutADayAsksNoPasscode)
{
    ASSERT_TRUE(counterpostest::signInAs(window->container(), QStringLiteral("Bo")));
    QJsonObject ann = customerJson("c-1", "Ann", "Lee", "2125550100");
    ann["houseAccountReportDate"] = 15;
    auto* page = openHouseAccountOf(ann);
    ASSERT_TRUE(page);
    auto passcodeShown = [&] {
        // Goes through the whole stack, as the passcode need not be on top, and passes over
        // overlays that are finished but still listed.
        for (auto* o : window->overlays().overlays())
            if (o->objectName() == QStringLiteral("PosStaffPasscode") && !o->isFinished()) return true;
        return false;
    };
    ASSERT_TRUE(click(QStringLiteral("CustomerPageHouseAccountBillingDay")));
    Overlay* menu = waitForOverlay(QStringLiteral("CustomerChoiceMenu"));
    ASSERT_TRUE(menu);
    menu->finish();
    // Nothing can be waited for when nothing should happen, so the loop is run until idle first; a
    // passcode opened late would otherwise be missed.
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_FALSE(passcodeShown());

    // A day chosen goes through the gate.
    ASSERT_TRUE(click(QStringLiteral("CustomerPageHouseAccountBillingDay")));
    ASSERT_TRUE(waitForOverlay(QStringLiteral("CustomerChoiceMenu")));
    ASSERT_TRUE(click(QStringLiteral("CustomerPageBillingDay_2")));
    EXPECT_TRUE(testutil::waitUntil(passcodeShown));
    // The choice is held back until the passcode is given, so the record still has day 15.
    EXPECT_EQ(edited(page).houseAccountReportDate, 15);
}

TEST_F(CustomerPageMore, TappingTheChosenCustomerAgainKeepsTheEdits)
{
    QJsonObject ann = customerJson("c-1", "Ann", "Lee", "2125550100");
    customers = {ann};
    byId.insert("c-1", ann);
    auto* page = openPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(click(QStringLiteral("CustomerButton_AnnLee")));
    ASSERT_TRUE(testutil::waitUntil([&] { return edited(page).id == QStringLiteral("c-1"); }));
    // An edit that exists only on this side: "Lee" becomes "Leeson" and is not saved.
    ASSERT_TRUE(type(QStringLiteral("CustomerPageField_lName"), QStringLiteral("son")));
    ASSERT_TRUE(quiet(QStringLiteral("lName")));
    const int finds = cloudRequests("/api/v1/customers/find").size();
    ASSERT_TRUE(click(QStringLiteral("CustomerButton_AnnLee")));
    // A second look-up would fill the form again from the cloud's record and bring back "Lee", so
    // pressing the chosen customer must send nothing.
    EXPECT_EQ(cloudRequests("/api/v1/customers/find").size(), finds);
    EXPECT_EQ(edited(page).lName, QStringLiteral("Leeson"));
}

}  // namespace
