/*
 * Follows a tap on an item from the first check to the request the order server receives.
 * ScriptedPrompts takes the place of the dialogs, noting the questions and returning prepared
 * answers, while the fake server records what was sent and answers with the order as it then
 * stands. Two tables of AddCase rows drive the flow, one through run() for menu items and one
 * through runComboChoice() for combo choices, where the rules differ. Separate tests cover a
 * refused order check, the position of the new line, a page closed during a prompt, and demo mode.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include "models/general/menu/combo_section.h"
#include "models/general/menu/menu.h"
#include "models/general/menu/menu_item.h"
#include "models/orvo/store_snapshot.h"
#include "providers/held_orders.h"
#include "services/flows/add_item_flow.h"
#include "services/orvo/store_snapshot_provider.h"
#include "support/ui/order_json.h"
#include "taking_order/taking_order_fixture.h"

namespace {

// Answers each prompt from its script and notes what was asked, in order.
class ScriptedPrompts : public AddItemPrompts {
public:
    // An empty id means that no line is to be marked, which also takes an earlier mark away.
    void markInvalidLine(const QString& detailId) override { marks << detailId; }
    QCoro::Task<bool> confirmSoldOut() override { co_return note(QStringLiteral("sold out"), soldOutYes); }
    QCoro::Task<std::optional<int>> quantity() override { co_return note(QStringLiteral("quantity"), quantityGiven); }
    QCoro::Task<std::optional<OpenItem>> openItem(QString itemName, double startPrice) override
    {
        // The arguments become part of the note, so the expected texts also prove which name and
        // start price the flow passed on. The weight prompts do the same with unit and price.
        co_return note(QStringLiteral("open item %1 %2").arg(itemName).arg(startPrice), openItemGiven);
    }
    QCoro::Task<std::optional<double>> openPrice() override
    {
        co_return note(QStringLiteral("open price"), openPriceGiven);
    }
    QCoro::Task<std::optional<double>> typedWeight(QString unit) override
    {
        co_return note(QStringLiteral("typed weight %1").arg(unit), weightGiven);
    }
    QCoro::Task<std::optional<double>> scaleWeight(double pricePerUnit, QString unit) override
    {
        co_return note(QStringLiteral("scale weight %1 %2").arg(pricePerUnit).arg(unit), weightGiven);
    }

    // The defaults stand for a user who declines or cancels: false refuses a sold-out item, and an
    // answer without a value is a closed dialog.
    bool soldOutYes = false;
    std::optional<int> quantityGiven;
    std::optional<OpenItem> openItemGiven;
    std::optional<double> openPriceGiven;
    std::optional<double> weightGiven;
    // Runs while a prompt counts as open, so a test can change the world around the waiting flow,
    // for example delete its page.
    std::function<void()> onPrompt;

    QStringList asked;
    QStringList marks;

private:
    template <class T>
    T note(const QString& prompt, const T& answer)
    {
        // The question is noted before the hook runs, so it is on record even if the hook ends the
        // flow. The answer is a reference and is copied only on return, so a hook may still change
        // it.
        asked << prompt;
        if (onPrompt) onPrompt();
        return answer;
    }
};

// The item properties that decide which prompts come up. With all of them off, the item is added
// without a question.
struct ItemFlags {
    bool soldOut = false;
    bool askForQuantity = false;
    bool openItem = false;
    bool openPrice = false;
    bool useScale = false;
};

// The fake order server holds order o-1 with lines d-1 and d-2; an added item becomes the next
// line. The order check answers `invalid` (valid when empty).
class AddItemFlowTest : public takingtest::TakingOrderTest {
protected:
    void SetUp() override
    {
        TakingOrderTest::SetUp();
        // Must be set before heldJson() is first used below, since the order is built from these
        // lines.
        lines = {line("d-1"), line("d-2")};
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            if (r.rawPath == "/api/order/is-valid") {
                // A status other than 200 comes with an empty body, so the flow gets no verdict on
                // the order at all.
                if (checkStatus != 200) return FakeOrderServer::Answer::empty(checkStatus);
                return FakeOrderServer::Answer::json(200, QJsonDocument(invalid).toJson(QJsonDocument::Compact));
            }
            if (r.rawPath == "/v3/details") {
                added << QJsonDocument::fromJson(r.body).object();
                // Numbers the new line from the current size: with d-1 and d-2 held, the first add
                // gives d-3. The line goes to the end whatever index was asked for, so tests read
                // the position from the request and not from the order.
                lines.append(line(QStringLiteral("d-%1").arg(lines.size() + 1)));
                return FakeOrderServer::Answer::json(200, heldJson());
            }
            return std::nullopt;
        });
        hold(Order::fromJson(Json::parse(heldJson().toStdString())));

        StoreSnapshot::Parts parts;
        // springRolls() sets no name on the item, so the name seen in the open-item prompt has to
        // come from this snapshot.
        parts.menuItemNames.add(1001, 1, QStringLiteral("Spring Rolls"));
        window.notifier(storeSnapshotProvider)->swap(std::make_shared<const StoreSnapshot>(std::move(parts)));
    }

    // The added line is built here too and also carries item 1002. Tests therefore count the lines
    // and look for 1001 in the request, not in the held order.
    static QJsonObject line(const QString& id)
    {
        return {{"id", id},      {"menuItemID", 1002}, {"menuID", 1},
                {"quantity", 1}, {"price", 5.0},       {"sendStatus", "new"}};
    }
    QByteArray heldJson() const
    {
        const QJsonObject o = OrderJson("o-1").status("open").type("to go").lines(lines);
        return QJsonDocument(o).toJson(QJsonDocument::Compact);
    }

    // Spring Rolls (1001) of menu 1 at 6.95, sold by the pound at 4.99 when weighed.
    static MenuMenuItemPtr springRolls(const ItemFlags& flags)
    {
        auto item = std::make_shared<MenuItem>();
        item->id = 1001;
        item->active = true;
        item->isSoldOut = flags.soldOut;
        item->askForQuantity = flags.askForQuantity;
        item->isOpenItem = flags.openItem;
        item->isOpenPrice = flags.openPrice;
        item->useScale = flags.useScale;
        item->unitType = QStringLiteral("lb");
        item->defaultPrice = 4.99;
        auto link = std::make_shared<MenuMenuItem>();
        link->menuId = 1;
        link->menuItemId = 1001;
        // The link and the item have different prices on purpose. An open item starts at the
        // link's 6.95, while the scale prompt shows the item's own 4.99 per pound, so a mix-up
        // shows in the noted texts.
        link->defaultPrice = 6.95;
        link->menuItem = item;
        return link;
    }

    // Runs one whole flow for one tap. The local page owns it and lives until the task is done; a
    // test that wants the owner to die earlier passes its own. A missing result differs from every
    // outcome, so comparing the returned optional fails in that case too.
    std::optional<AddItemOutcome> add(const ItemFlags& flags, QObject* owner = nullptr)
    {
        QObject page;
        AddItemFlow flow(window, heldTakingOrder(window), prompts, owner ? owner : &page);
        return testutil::runTask(flow.run(springRolls(flags)));
    }

    // Separates two cases that look alike: no value removes the terminal settings altogether,
    // while an empty text stores settings whose port is empty.
    static void setScale(std::optional<QString> port)
    {
        if (!port) return LocalStorage::setPosTerminalSetting(std::nullopt);
        PosTerminalSetting setting;
        setting.deviceSetting.weightScale = *port;
        LocalStorage::setPosTerminalSetting(setting);
    }

    ScriptedPrompts prompts;
    QJsonArray lines;
    QJsonObject invalid;
    int checkStatus = 200;
    QList<QJsonObject> added;
};

// What one tap gives: the prompts asked, in order, and the line sent (none: nothing added).
struct AddCase {
    const char* name;
    ItemFlags flags;
    // When left empty, the prompts keep their defaults, so whatever is asked is declined or
    // cancelled.
    std::function<void(ScriptedPrompts&)> answers;
    std::optional<QString> scalePort;  // none: no terminal settings stored
    QStringList asked;
    AddItemOutcome outcome;
    // Names only what is expected to differ from nothing. The menu test reads quantity,
    // priceOverride, weight and name from it, the combo test only item_value.
    QJsonObject sent;  // the values of the add request
};

class AddItemCases : public AddItemFlowTest, public ::testing::WithParamInterface<AddCase> {};

// Runs a row through the menu flow. The prompts and the mark are compared for all outcomes, the
// request only if the item was added; for the other outcomes it is enough that no request arrived.
TEST_P(AddItemCases, AsksInOrderAndSendsWhatWasGiven)
{
    const AddCase& c = GetParam();
    setScale(c.scalePort);
    if (c.answers) c.answers(prompts);
    EXPECT_EQ(add(c.flags), c.outcome);
    EXPECT_EQ(prompts.asked, c.asked);
    EXPECT_EQ(prompts.marks, QStringList{QString()}) << "a passed check takes any mark away";
    if (c.outcome != AddItemOutcome::Added) {
        EXPECT_TRUE(added.isEmpty());
        return;
    }
    ASSERT_EQ(added.size(), 1);
    const QJsonObject& body = added.first();
    EXPECT_EQ(body["itemId"].toInt(), 1001);
    EXPECT_EQ(body["menuId"].toInt(), 1);
    // Compared as JSON values, so a quantity sent as text would not pass for the number.
    EXPECT_EQ(body["quantity"], c.sent["quantity"]);
    // A price or weight not given goes out as 0, a name not given not at all.
    EXPECT_EQ(body["priceOverride"].toDouble(), c.sent["priceOverride"].toDouble(0));
    EXPECT_EQ(body["weight"].toDouble(), c.sent["weight"].toDouble(0));
    EXPECT_EQ(body["name"].toString(), c.sent["name"].toString());
    EXPECT_TRUE(body["index"].isNull() || body["index"].isUndefined()) << "nothing was selected";
    ASSERT_TRUE(held());
    EXPECT_EQ(held()->detailList().size(), 3) << "the server's answer is the held order";
}

using Prompts = ScriptedPrompts;
// Cancelling does not mean the same everywhere. A cancelled quantity adds one and a cancelled open
// price adds without a price, but a cancelled open item or weight ends the flow with nothing
// added. The weight is typed when there are no settings, an empty port or NONE; a port such as
// COM3 brings the scale prompt with price and unit.
const QList<AddCase> kAddCases{
    {"Plain", {}, {}, {}, {}, AddItemOutcome::Added, {{"quantity", 1}}},
    {"SoldOutDeclinedAsksNothingMore",
     {.soldOut = true, .askForQuantity = true},
     {},
     {},
     {"sold out"},
     AddItemOutcome::SoldOutDeclined,
     {}},
    {"SoldOutAcceptedThenAZeroQuantityCountsAsOne",
     {.soldOut = true, .askForQuantity = true},
     [](Prompts& p) {
         // Accepting the sold-out item only lets the flow go on. The 0 typed afterwards is below
         // the smallest quantity and goes out as 1.
         p.soldOutYes = true;
         p.quantityGiven = 0;
     },
     {},
     {"sold out", "quantity"},
     AddItemOutcome::Added,
     {{"quantity", 1}}},
    {"NegativeQuantityCountsAsOne",
     {.askForQuantity = true},
     [](Prompts& p) { p.quantityGiven = -3; },
     {},
     {"quantity"},
     AddItemOutcome::Added,
     {{"quantity", 1}}},
    {"TypedQuantity",
     {.askForQuantity = true},
     [](Prompts& p) { p.quantityGiven = 12; },
     {},
     {"quantity"},
     AddItemOutcome::Added,
     {{"quantity", 12}}},
    {"CancelledQuantityStillAddsOne",
     {.askForQuantity = true},
     {},
     {},
     {"quantity"},
     AddItemOutcome::Added,
     {{"quantity", 1}}},
    {"OpenItemAndOpenPriceAsksOnlyForTheOpenItem",
     {.openItem = true, .openPrice = true},
     [](Prompts& p) {
         // One answer gives both name and price, so the open-price prompt is left out although its
         // flag is set. The typed 8.5 is sent, not the 6.95 the prompt started from.
         p.openItemGiven = AddItemPrompts::OpenItem{QStringLiteral("Chef's rolls"), 8.5};
     },
     {},
     {"open item Spring Rolls 6.95"},
     AddItemOutcome::Added,
     {{"quantity", 1}, {"name", "Chef's rolls"}, {"priceOverride", 8.5}}},
    {"CancelledOpenItemAddsNothing",
     {.openItem = true},
     {},
     {},
     {"open item Spring Rolls 6.95"},
     AddItemOutcome::Cancelled,
     {}},
    {"OpenPrice",
     {.openPrice = true},
     [](Prompts& p) { p.openPriceGiven = 7.25; },
     {},
     {"open price"},
     AddItemOutcome::Added,
     {{"quantity", 1}, {"priceOverride", 7.25}}},
    {"CancelledOpenPriceAddsWithoutAPrice",
     {.openPrice = true},
     {},
     {},
     {"open price"},
     AddItemOutcome::Added,
     {{"quantity", 1}}},
    {"WeightTypedWithoutTerminalSettings",
     {.useScale = true},
     [](Prompts& p) { p.weightGiven = 1.5; },
     std::nullopt,
     {"typed weight lb"},
     AddItemOutcome::Added,
     {{"quantity", 1}, {"weight", 1.5}}},
    {"WeightTypedWithAnEmptyScalePort",
     {.useScale = true},
     [](Prompts& p) { p.weightGiven = 1.5; },
     QString(),
     {"typed weight lb"},
     AddItemOutcome::Added,
     {{"quantity", 1}, {"weight", 1.5}}},
    {"WeightTypedWithScalePortNone",
     {.useScale = true},
     [](Prompts& p) { p.weightGiven = 1.5; },
     QStringLiteral("NONE"),
     {"typed weight lb"},
     AddItemOutcome::Added,
     {{"quantity", 1}, {"weight", 1.5}}},
    {"WeightReadFromTheScalePort",
     {.useScale = true},
     [](Prompts& p) { p.weightGiven = 2.25; },
     QStringLiteral("COM3"),
     {"scale weight 4.99 lb"},
     AddItemOutcome::Added,
     {{"quantity", 1}, {"weight", 2.25}}},
    {"CancelledWeightAddsNothing",
     {.useScale = true},
     {},
     QStringLiteral("COM3"),
     {"scale weight 4.99 lb"},
     AddItemOutcome::Cancelled,
     {}},
    {"ScaleOpenItemAsksNameAndPriceBeforeTheWeight",
     {.openItem = true, .useScale = true},
     [](Prompts& p) {
         // weightGiven stays empty, so the weight prompt is cancelled after name and price were
         // already entered. The entered values are dropped and no request is sent.
         p.openItemGiven = AddItemPrompts::OpenItem{QStringLiteral("Crab"), 3.0};
     },
     std::nullopt,
     {"open item Spring Rolls 6.95", "typed weight lb"},
     AddItemOutcome::Cancelled,
     {}},
    {"EverythingAtOnce",
     {.soldOut = true, .askForQuantity = true, .openPrice = true, .useScale = true},
     [](Prompts& p) {
         // Answers all four questions to show their full order. Unlike in a combo choice, price
         // and weight travel as separate values, here 3.5 and 0.75, next to the quantity 2.
         p.soldOutYes = true;
         p.quantityGiven = 2;
         p.openPriceGiven = 3.5;
         p.weightGiven = 0.75;
     },
     QStringLiteral("NONE"),
     {"sold out", "quantity", "open price", "typed weight lb"},
     AddItemOutcome::Added,
     {{"quantity", 2}, {"priceOverride", 3.5}, {"weight", 0.75}}},
};
// The row names become part of the test names, so they have to be unique within the table and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(Items, AddItemCases, ::testing::ValuesIn(kAddCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A choice of a combo section, tapped with combo line d-1 selected: the add's value is
// `sent["item_value"]` (none: no value).
class ComboChoiceCases : public AddItemFlowTest, public ::testing::WithParamInterface<AddCase> {
protected:
    void SetUp() override
    {
        AddItemFlowTest::SetUp();
        // Takes the place of the handler set by the base class. It notes the path of each request
        // before answering, which is how the test can prove that the order check was not called.
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            paths << QString::fromUtf8(r.rawPath);
            if (r.rawPath == "/api/combodetail") {
                sent << QUrlQuery(QString::fromUtf8(r.rawQuery));
                return FakeOrderServer::Answer::json(200, heldJson());
            }
            return std::nullopt;
        });
        // The selected line is the combo that receives the choice, and its id must come back as
        // detail_id in the request. The selection is cleared first so that this is the only entry.
        SelectedOrderItem line;
        line.id = QStringLiteral("d-1");
        line.type = QStringLiteral("detail");
        auto selection = window.notifier(selectedOrderItemsProvider);
        selection->clearSelection();
        selection->addToSelection(line);
    }
    // Spring Rolls as the choice of section s-1.
    static ComboItemPtr choice(const ItemFlags& flags)
    {
        auto c = std::make_shared<ComboItem>();
        c->sectionId = QStringLiteral("s-1");
        c->menuItemId = 1001;
        // The link is a temporary and ends with this statement; the item is shared and lives on in
        // the choice.
        c->menuItem = springRolls(flags)->menuItem;
        return c;
    }

    QStringList paths;
    QList<QUrlQuery> sent;
};

TEST_P(ComboChoiceCases, AsksInOrderAndSendsOneValue)
{
    const AddCase& c = GetParam();
    setScale(c.scalePort);
    if (c.answers) c.answers(prompts);
    QObject page;
    AddItemFlow flow(window, heldTakingOrder(window), prompts, &page);
    EXPECT_EQ(testutil::runTask(flow.runComboChoice(choice(c.flags))), c.outcome);
    EXPECT_EQ(prompts.asked, c.asked);
    EXPECT_FALSE(paths.contains("/api/order/is-valid")) << "a combo choice does not check the order";
    // No check is made, so there is no verdict to mark or unmark a line with, in contrast to the
    // single empty mark of the menu flow.
    EXPECT_TRUE(prompts.marks.isEmpty());
    if (c.outcome != AddItemOutcome::Added) {
        EXPECT_TRUE(sent.isEmpty());
        return;
    }
    ASSERT_EQ(sent.size(), 1);
    const QUrlQuery& q = sent.first();
    EXPECT_EQ(q.queryItemValue("detail_id"), "d-1");
    EXPECT_EQ(q.queryItemValue("combo_section_id"), "s-1");
    EXPECT_EQ(q.queryItemValue("item_id"), "1001");
    // Presence is compared separately, because a missing item_value also reads as 0 in the next
    // comparison and would pass for a value of 0 that was really sent.
    EXPECT_EQ(q.hasQueryItem("item_value"), c.sent.contains("item_value"));
    EXPECT_DOUBLE_EQ(q.queryItemValue("item_value").toDouble(), c.sent["item_value"].toDouble(0));
}

// A combo request has room for one value, so weight and price compete for it. The weight is asked
// first; a price given afterwards replaces it, and a cancelled price leaves it in place. An open
// item is asked only for a price, never for a name, and the quantity is not asked. As in the menu
// flow, a cancelled weight ends the flow, and here it does so before the open price is asked.
const QList<AddCase> kComboCases{
    {"Plain", {}, {}, {}, {}, AddItemOutcome::Added, {}},
    {"SoldOutDeclined",
     {.soldOut = true, .openPrice = true},
     {},
     {},
     {"sold out"},
     AddItemOutcome::SoldOutDeclined,
     {}},
    {"SoldOutAccepted",
     {.soldOut = true},
     [](Prompts& p) { p.soldOutYes = true; },
     {},
     {"sold out"},
     AddItemOutcome::Added,
     {}},
    {"QuantityIsNotAsked",
     {.askForQuantity = true},
     [](Prompts& p) { p.quantityGiven = 3; },
     {},
     {},
     AddItemOutcome::Added,
     {}},
    // Unlike the menu, an unset scale port reads the scale.
    {"WeightReadWithoutTerminalSettings",
     {.useScale = true},
     [](Prompts& p) { p.weightGiven = 2.25; },
     std::nullopt,
     {"scale weight 4.99 lb"},
     AddItemOutcome::Added,
     {{"item_value", 2.25}}},
    {"WeightReadWithAnEmptyScalePort",
     {.useScale = true},
     [](Prompts& p) { p.weightGiven = 2.25; },
     QString(),
     {"scale weight 4.99 lb"},
     AddItemOutcome::Added,
     {{"item_value", 2.25}}},
    {"WeightTypedWithScalePortNone",
     {.useScale = true},
     [](Prompts& p) { p.weightGiven = 1.5; },
     QStringLiteral("NONE"),
     {"typed weight lb"},
     AddItemOutcome::Added,
     {{"item_value", 1.5}}},
    {"CancelledWeightAddsNothing",
     {.openPrice = true, .useScale = true},
     {},
     QStringLiteral("COM3"),
     {"scale weight 4.99 lb"},
     AddItemOutcome::Cancelled,
     {}},
    {"OpenItemAsksOnlyAPrice",
     {.openItem = true},
     [](Prompts& p) { p.openPriceGiven = 8.5; },
     {},
     {"open price"},
     AddItemOutcome::Added,
     {{"item_value", 8.5}}},
    {"CancelledOpenPriceStillAdds", {.openPrice = true}, {}, {}, {"open price"}, AddItemOutcome::Added, {}},
    {"AGivenPriceTakesTheWeightsPlace",
     {.openPrice = true, .useScale = true},
     [](Prompts& p) {
         // Both prompts are answered, but only 3.0 is sent as item_value and the weight of 1.5 is
         // dropped.
         p.weightGiven = 1.5;
         p.openPriceGiven = 3.0;
     },
     QStringLiteral("NONE"),
     {"typed weight lb", "open price"},
     AddItemOutcome::Added,
     {{"item_value", 3.0}}},
    {"ACancelledPriceKeepsTheWeight",
     {.openItem = true, .useScale = true},
     [](Prompts& p) { p.weightGiven = 1.5; },
     QStringLiteral("NONE"),
     {"typed weight lb", "open price"},
     AddItemOutcome::Added,
     {{"item_value", 1.5}}},
};
INSTANTIATE_TEST_SUITE_P(Combo, ComboChoiceCases, ::testing::ValuesIn(kComboCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AddItemFlowTest, AFailedOrderCheckMarksTheLineAsksNothingAndTheNextPassClearsTheMark)
{
    // What the order check answers, and the mark and alert that must follow. A reason without a
    // line gives an empty mark, and a failed request gives a general alert.
    struct Case {
        const char* what;
        int status;
        QJsonObject answer;
        QString mark;
        QString alert;
    };
    const QList<Case> cases{
        {"a reason with its line",
         200,
         {{"detailID", "d-9"}, {"reason", "Pick a side for the fish"}},
         "d-9",
         "Pick a side for the fish"},
        {"a reason without a line", 200, {{"reason", "Table is closed"}}, "", "Table is closed"},
        {"no answer", 404, {}, "", "Oops"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The prompts, the alerts and the server's answer are set anew, so that one case cannot
        // pass on what another left behind.
        prompts = ScriptedPrompts{};
        ui->alerts.clear();
        checkStatus = c.status;
        invalid = c.answer;
        // The item would ask two questions if it got that far. That none is noted shows that the
        // order check comes before the prompts.
        EXPECT_EQ(add({.soldOut = true, .askForQuantity = true}), AddItemOutcome::OrderRefused);
        EXPECT_TRUE(prompts.asked.isEmpty());
        EXPECT_EQ(prompts.marks, QStringList{c.mark});
        // The alert may appear after the flow has returned, so it is awaited rather than read at
        // once.
        ASSERT_TRUE(testutil::waitUntil([&] { return !ui->alerts.isEmpty(); }));
        EXPECT_EQ(ui->alertTexts(), QStringList{c.alert});
        EXPECT_TRUE(added.isEmpty());
    }

    checkStatus = 200;
    // An empty answer means a valid order. The flow then reports an empty id, which takes away the
    // mark of the refused attempt.
    invalid = {};
    prompts = ScriptedPrompts{};
    EXPECT_EQ(add({}), AddItemOutcome::Added);
    EXPECT_EQ(prompts.marks, QStringList{QString()});
    EXPECT_EQ(added.size(), 1);
}

// The index is the place right behind the selected line, counted from 0: d-1 stands at 0, so the
// new line goes to 1, and behind d-2 it goes to 2. With several lines, a modifier or an unknown
// line selected, no index is sent.
TEST_F(AddItemFlowTest, TheNewLineFollowsOnlyASingleSelectedLine)
{
    struct Case {
        const char* what;
        QList<SelectedOrderItem> selection;
        std::optional<int> index;
    };
    const auto entry = [](const char* id, const char* type) {
        SelectedOrderItem e;
        e.id = QString::fromLatin1(id);
        e.type = QString::fromLatin1(type);
        e.seatNumber = 0;
        return e;
    };
    // The cases share one held order that grows by a line each time. The first four add d-3 to
    // d-6, so d-7 is still unknown when the last case starts; another case put before it would
    // make d-7 a held line and change the result.
    const QList<Case> cases{
        {"the first line", {entry("d-1", "detail")}, 1},
        {"the second line", {entry("d-2", "detail")}, 2},
        {"two lines", {entry("d-1", "detail"), entry("d-2", "detail")}, std::nullopt},
        {"a modifier", {entry("m-1", "modifier")}, std::nullopt},
        {"a line no longer held", {entry("d-7", "detail")}, std::nullopt},
    };
    auto selection = window.notifier(selectedOrderItemsProvider);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        added.clear();
        // The mode is set before the entries are added, since the case with two lines needs both
        // of them selected together.
        selection->setSelectionMode(c.selection.size() > 1 ? SelectionMode::MULTI : SelectionMode::SINGLE);
        // Adding an item selects its new line, so what the previous case left selected has to be
        // cleared.
        selection->clearSelection();
        for (const auto& e : c.selection) selection->addToSelection(e);
        ASSERT_EQ(add({}), AddItemOutcome::Added);
        ASSERT_EQ(added.size(), 1);
        // A missing index reads as -1 here, so it cannot be taken for a real position.
        if (c.index)
            EXPECT_EQ(added.first()["index"].toInt(-1), *c.index);
        else
            EXPECT_TRUE(added.first()["index"].isNull() || added.first()["index"].isUndefined());
    }
}

TEST_F(AddItemFlowTest, APageClosedWhileAPromptIsOpenEndsTheFlowWithoutAdding)
{
    // Made with new because the hook below deletes it in the middle of the flow, at a moment no
    // scope would give.
    auto* page = new QObject;
    prompts.quantityGiven = 4;
    prompts.onPrompt = [&] { delete page; };
    // The quantity 4 is returned after the page is gone, so the flow has an answer in hand and
    // must still stop. The open price would have been the next question, which makes a flow that
    // carried on visible in the list of prompts.
    EXPECT_EQ(add({.askForQuantity = true, .openPrice = true}, page), AddItemOutcome::OwnerGone);
    EXPECT_EQ(prompts.asked, QStringList{"quantity"}) << "nothing is asked after the page went";
    EXPECT_TRUE(added.isEmpty());
}

TEST_F(AddItemFlowTest, InDemoModeTheLineIsMadeHereAtTheEnteredPrice)
{
    LocalStorage::setIsDemoMode(true);
    ASSERT_TRUE(testutil::runTask(taking->createDemoOrder()));
    // Comes after the demo order is made, so that the empty list of calls checked below speaks for
    // the add alone.
    server.clear();
    prompts.openPriceGiven = 4.0;
    ASSERT_EQ(add({.openPrice = true}), AddItemOutcome::Added);
    EXPECT_EQ(prompts.asked, QStringList{"open price"}) << "the price is still asked";
    ASSERT_TRUE(held());
    // The demo order took the place of the one with d-1 and d-2, so the new line is its only one.
    ASSERT_EQ(held()->detailList().size(), 1);
    const OrderDetail line = held()->detailList().first();
    EXPECT_EQ(line.menuItemID, 1001);
    EXPECT_DOUBLE_EQ(line.price, 4.0);
    // The entered price, not the menu's 6.95, also feeds the amount: one item at 4.0 gives 4.0.
    EXPECT_DOUBLE_EQ(line.subtotalAmount, 4.0);
    EXPECT_TRUE(calls().isEmpty()) << "no order server in demo mode";
    // The new line is the one selected entry, as with the order server.
    const QList<SelectedOrderItem> selected = window.read(selectedOrderItemsProvider);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().id, line.id.value_or(QString()));
}

}  // namespace
