// The table, order-type and table-type choices, alone and from the order header.
#include "entry_dialogs_fixture.h"

#include "ui/general/landscape_pos/widgets/dialogs/order_types_view.h"
#include "ui/general/landscape_pos/widgets/dialogs/select_new_table_view.h"
#include "ui/general/landscape_pos/widgets/dialogs/table_types_view.h"

using namespace entrytest;

namespace {

class ChoiceDialogsTest : public EntryDialogTest {
protected:
    // The names are served out of order, so a sorted list in a test can only come from the view.
    void SetUp() override
    {
        EntryDialogTest::SetUp();
        answerJson("/api/floor/tables", QJsonArray{"T2", "1", "T10", "2", "10", "T4"});
        answerJson("/v2/floor/bar/tables", QJsonArray{"B2", "B1"});
    }
    // Opens the dialog and waits until its tables have been asked for. It gives null if the dialog
    // does not appear or never finishes loading, so the tests assert the result before using it. A
    // load that fails still counts as finished.
    SelectNewTableView* openTables(std::optional<QString> table = std::nullopt,
                                   std::optional<QString> party = std::nullopt,
                                   std::optional<QString> floor = std::nullopt)
    {
        shown = show(new SelectNewTableView(window->context(), table, party, floor));
        auto* view = qobject_cast<SelectNewTableView*>(waitForOverlay(QStringLiteral("SelectNewTableDialog")));
        if (!view || !testutil::waitUntil([&] { return view->isLoaded(); })) return nullptr;
        return view;
    }
    static QStringList labels(ChoiceListView* view)
    {
        QStringList out;
        for (auto* b : view->choiceButtons()) out << b->text();
        return out;
    }
    // Belongs to the dialog shown last and is replaced with each new one; it tells whether that
    // dialog has closed and with what answer.
    std::shared_ptr<Shown> shown;
};

TEST_F(ChoiceDialogsTest, TablesAreListedByCharacterCodeWithoutTheCurrentOne)
{
    struct Case {
        const char* name;
        std::optional<QString> table;
        std::optional<QString> floor;
        QByteArray path;
        QStringList listed;
    };
    // Names sort as text, not as numbers: "10" comes before "2" and "T10" before "T2".
    const QList<Case> cases{
        {"every dine-in table", std::nullopt, std::nullopt, "/api/floor/tables", {"1", "10", "2", "T10", "T2", "T4"}},
        {"the current one left out",
         QStringLiteral("T4"),
         QStringLiteral("dinein"),
         "/api/floor/tables",
         {"1", "10", "2", "T10", "T2"}},
        {"the bar", std::nullopt, QStringLiteral("bar"), "/v2/floor/bar/tables", {"B1", "B2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first two cases use the same path, so earlier requests are dropped; otherwise the
        // second could pass on the first one's request.
        server.clear();
        SelectNewTableView* view = openTables(c.table, std::nullopt, c.floor);
        ASSERT_NE(view, nullptr);
        EXPECT_NE(requestTo(c.path), nullptr);
        EXPECT_EQ(view->tableNames(), c.listed);
        EXPECT_EQ(labels(view), c.listed);
        // Closes the dialog without an answer and waits for it, so that the next round finds its
        // own dialog and not this one.
        view->finish();
        ASSERT_TRUE(closedWithNothing(shown));
    }
}

TEST_F(ChoiceDialogsTest, DoneNeedsAChoiceAndAnswersTheName)
{
    SelectNewTableView* view = openTables(QStringLiteral("T4"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(tapIn(view, QStringLiteral("SelectNewTableDoneButton")));
    EXPECT_FALSE(shown->closed) << "nothing chosen: stays open";
    ASSERT_TRUE(tapIn(view, SelectNewTableView::buttonName("T2")));
    // Without T4 the list is 1, 10, 2, T10, T2, so index 4 is the tapped T2 and index 3 its
    // neighbour, which must stay unmarked.
    EXPECT_EQ(view->choiceButtons()[4]->property("look").toByteArray(), "selected");
    EXPECT_EQ(view->choiceButtons()[3]->property("look").toByteArray(), "");
    ASSERT_NE(view->findChild<QWidget*>(QStringLiteral("SelectNewTableList")), nullptr);
    screenshot(QStringLiteral("choice_select_new_table"));
    ASSERT_TRUE(tapIn(view, QStringLiteral("SelectNewTableDoneButton")));
    const auto answer = answerOf<SelectNewTableView>(shown);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, "T2");
}

TEST_F(ChoiceDialogsTest, WithAPartyTheTableIsAttachedFirstAndARefusalKeepsTheDialog)
{
    // The server refuses the first try; the answer is changed further down for the second.
    answers.insert("/v2/party/table", FakeOrderServer::Answer::empty(409));
    SelectNewTableView* view = openTables(QStringLiteral("T4"), QStringLiteral("p-7"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(tapIn(view, SelectNewTableView::buttonName("10")));
    ASSERT_TRUE(tapIn(view, QStringLiteral("SelectNewTableDoneButton")));
    ASSERT_TRUE(waitForRequest("/v2/party/table"));
    const Json body = parse(requestTo("/v2/party/table")->body);
    EXPECT_EQ(body, parse(R"({"partyId":"p-7","tableName":"10"})"));
    // Refused: still open, the choice kept.
    ASSERT_TRUE(testutil::waitUntil([&] { return !view->isAttaching(); }));
    EXPECT_FALSE(shown->closed);
    // The choice is an index into the sorted list: 1, 10, 2 and so on, so 1 stands for table "10".
    EXPECT_EQ(view->chosen(), 1);

    server.clear();
    answers.insert("/v2/party/table", FakeOrderServer::Answer::empty(200));
    // Done is tapped again without choosing anew, so this succeeds only if the refusal kept the
    // choice.
    ASSERT_TRUE(tapIn(view, QStringLiteral("SelectNewTableDoneButton")));
    const auto answer = answerOf<SelectNewTableView>(shown);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, "10");
}

TEST_F(ChoiceDialogsTest, AFailedLoadIsToldAndLeavesTheListEmpty)
{
    answers.insert("/api/floor/tables", FakeOrderServer::Answer::empty(500));
    SelectNewTableView* view = openTables();
    // The view is returned although the server failed, because the load has ended; only the list
    // is empty.
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->tableNames().isEmpty());
    EXPECT_TRUE(view->choiceButtons().isEmpty());
    // With no tables there is nothing to choose, so Done leaves the dialog open, as it does in a
    // full list before a choice.
    ASSERT_TRUE(tapIn(view, QStringLiteral("SelectNewTableDoneButton")));
    EXPECT_FALSE(shown->closed);
}

TEST_F(ChoiceDialogsTest, OrderTypesAreLabelledByTheStoreAndAnsweredAsGiven)
{
    struct Case {
        const char* name;
        QStringList types;
        QString floorType;  // of the store's one section
        QStringList labels;
    };
    // The word for "stay" depends on the store: "Dine In" when it has a dine-in section and "Stay"
    // when its only section is a bar.
    const QList<Case> cases{
        {"to go alone", {"to go"}, "dinein", {"To Go"}},
        {"stay with a dine-in floor",
         {"to go", "pickup", "delivery", "stay"},
         "dinein",
         {"To Go", "Pickup", "Delivery", "Dine In"}},
        {"stay with bar sections only", {"stay"}, "bar", {"Stay"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is set before the view is made, since the labels are taken from its floor
        // sections.
        applyStore({{"floorSections", QJsonArray{QJsonObject{{"id", "s-1"}, {"floorType", c.floorType}}}}});
        shown = show(new OrderTypesView(window->context(), c.types));
        auto* view = qobject_cast<OrderTypesView*>(waitForOverlay(QStringLiteral("OrderTypesDialog")));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(labels(view), c.labels);
        ASSERT_TRUE(tapIn(view, QStringLiteral("OrderTypesOkButton")));
        EXPECT_FALSE(shown->closed) << "OK with nothing chosen does nothing";
        ASSERT_TRUE(tapIn(view, OrderTypesView::buttonName(c.types.first())));
        if (c.types.size() == 4) screenshot(QStringLiteral("choice_order_types"));
        ASSERT_TRUE(tapIn(view, QStringLiteral("OrderTypesOkButton")));
        const auto answer = answerOf<OrderTypesView>(shown);
        ASSERT_TRUE(answer);
        EXPECT_EQ(*answer, c.types.first()) << "the type, not its label";
    }
}

TEST_F(ChoiceDialogsTest, TableTypesAreCapitalisedAndAnsweredAsGiven)
{
    shown = show(new TableTypesView(window->context(), {"booth", "high top", "Bar"}));
    auto* view = qobject_cast<TableTypesView*>(waitForOverlay(QStringLiteral("EnterTypeDialog")));
    ASSERT_NE(view, nullptr);
    // Only the first letter of the whole text is raised, so "high top" becomes "High top", and
    // "Bar" is left as it is.
    EXPECT_EQ(labels(view), (QStringList{"Booth", "High top", "Bar"}));
    // The buttons share one object name, so a single one cannot be found by name and the click
    // below goes by position.
    for (auto* b : view->choiceButtons()) EXPECT_EQ(b->objectName(), "EnterTypeButton");
    ASSERT_NE(view->findChild<QWidget*>(QStringLiteral("EnterTypeListView")), nullptr);
    QTest::mouseClick(view->choiceButtons()[0], Qt::LeftButton);
    screenshot(QStringLiteral("choice_table_types"));
    ASSERT_TRUE(tapIn(view, QStringLiteral("EnterTypeOkButton")));
    auto answer = answerOf<TableTypesView>(shown);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, "booth");

    // Nothing chosen: an empty answer, which the editor reads as no change.
    shown = show(new TableTypesView(window->context(), {"booth"}));
    view = qobject_cast<TableTypesView*>(waitForOverlay(QStringLiteral("EnterTypeDialog")));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(tapIn(view, QStringLiteral("EnterTypeOkButton")));
    answer = answerOf<TableTypesView>(shown);
    ASSERT_TRUE(answer);
    // Unlike the table and order-type dialogs, this one closes on OK without a choice and answers
    // with an empty string.
    EXPECT_EQ(*answer, "");
}

// The number and the column titles are painted by the header where its rows put them: the number
// between the type and the server, the item title (with the count of items) between the quantity
// and the price titles, each as wide as its text.
TEST_F(ChoiceDialogsTest, TheOrderHeaderShowsTheNumberAndTheCountOfItemsBetweenItsLinks)
{
    // The width a plain label of the caption's text and font asks for.
    auto labelWidth = [](const HeaderCaption& caption) {
        QLabel label;
        // Plain text keeps the label from taking a caption for rich text, which would be measured
        // differently.
        label.setTextFormat(Qt::PlainText);
        label.setFont(caption.font());
        label.setText(caption.text());
        return label.sizeHint().width();
    };
    auto* header = window->findChild<OrderDetailHeader*>();
    ASSERT_NE(header, nullptr);
    // The title counts units, not lines: quantities 2 and 3 make "Item ( 5 )" from two lines.
    const QJsonArray lines{QJsonObject{{"id", "d-1"}, {"quantity", 2}}, QJsonObject{{"id", "d-2"}, {"quantity", 3}}};
    hold(OrderJson("o-1").number("12").status("open").type("to go").lines(lines));
    EXPECT_EQ(header->numberCaption().text(), "# 12");
    EXPECT_EQ(header->qtyTitle().text(), "Qty");
    EXPECT_EQ(header->itemTitle().text(), "Item ( 5 )");
    EXPECT_EQ(header->priceTitle().text(), "Price");

    auto* type = header->findChild<QWidget*>(QStringLiteral("OrderDetailHeaderType"));
    auto* server = header->findChild<QWidget*>(QStringLiteral("OrderDetailHeaderServer"));
    ASSERT_TRUE(type && server);
    // The captions get their places after the text is set, so the positions are read only once the
    // number has a width.
    ASSERT_TRUE(testutil::waitUntil([&] { return header->numberCaption().geometry().width() > 0; }));
    const QRect number = header->numberCaption().geometry();
    EXPECT_GT(number.left(), type->geometry().right());
    EXPECT_LT(number.right(), server->geometry().left());
    EXPECT_EQ(number.width(), labelWidth(header->numberCaption()));
    const QRect qty = header->qtyTitle().geometry();
    const QRect item = header->itemTitle().geometry();
    const QRect price = header->priceTitle().geometry();
    EXPECT_LT(qty.right(), item.left());
    EXPECT_LT(item.right(), price.left());
    EXPECT_EQ(qty.top(), price.top());
    EXPECT_GT(qty.top(), number.bottom()) << "the titles' row under the number's";

    // A longer number and one more item: the captions follow, and the number still fits its row.
    hold(OrderJson("o-1").number("1234567").status("open").type("to go").lines(QJsonArray{lines[0]}));
    // Only the first line is held now, and its quantity of 2 is the whole count.
    EXPECT_EQ(header->itemTitle().text(), "Item ( 2 )");
    ASSERT_TRUE(testutil::waitUntil(
        [&] { return header->numberCaption().geometry().width() == labelWidth(header->numberCaption()); }));
    // The longer number has grown to its new width and must still end before the server link
    // begins.
    EXPECT_LT(header->numberCaption().geometry().right(), server->geometry().left());
}

// The order header offers the four types; "stay" in a store with dine-in tables picks the table.
TEST_F(ChoiceDialogsTest, TheOrderHeaderChangesTypeAndTableThroughTheChoices)
{
    // The dine-in section makes the header's list read "Dine In" for "stay", and makes that choice
    // ask for a table.
    QJsonObject section{{"id", "s-1"}, {"floorType", "dinein"}, {"tableList", QJsonArray{QJsonObject{{"name", "T2"}}}}};
    applyStore({{"floorSections", QJsonArray{section}}});
    const QJsonObject togo = OrderJson("o-1").number("12").status("open").type("to go");
    hold(togo);
    // The answer puts the order at T2 whatever table is sent. The request is therefore checked for
    // T10, while the table link later has to leave out T2.
    const QJsonObject stay = OrderJson("o-1").number("12").status("open").type("stay").table("T2");
    answerJson("/v2/order/order-type", stay);

    ASSERT_TRUE(click(QStringLiteral("OrderDetailHeaderType")));
    auto* types = qobject_cast<OrderTypesView*>(waitForOverlay(QStringLiteral("OrderTypesDialog")));
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(labels(types), (QStringList{"To Go", "Pickup", "Delivery", "Dine In"}));
    ASSERT_TRUE(tapIn(types, OrderTypesView::buttonName("stay")));
    ASSERT_TRUE(tapIn(types, QStringLiteral("OrderTypesOkButton")));
    auto* tables = qobject_cast<SelectNewTableView*>(waitForOverlay(QStringLiteral("SelectNewTableDialog")));
    ASSERT_NE(tables, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return tables->isLoaded(); }));
    ASSERT_TRUE(tapIn(tables, SelectNewTableView::buttonName("T10")));
    ASSERT_TRUE(tapIn(tables, QStringLiteral("SelectNewTableDoneButton")));
    ASSERT_TRUE(waitForRequest("/v2/order/order-type"));
    // Type and table go in one request, so it is sent only after the table has been picked.
    EXPECT_EQ(parse(requestTo("/v2/order/order-type")->body), parse(R"({"orderType":"stay","tableName":"T10"})"));
    ASSERT_TRUE(
        testutil::waitUntil([&] { return window->container().read(takingOrderProvider)->orderType == "stay"; }));

    // The table link lists the dine-in tables without the order's own.
    answerJson("/v2/order/party/o-1", QJsonObject{{"id", "p-1"}});
    // The table link works through the order's party: the party served for order o-1 is p-1, and
    // that id must come back in the request that attaches the new table.
    answers.insert("/v2/party/table", FakeOrderServer::Answer::empty(200));
    answerJson("/api/order", stay);
    ASSERT_TRUE(click(QStringLiteral("OrderDetailHeaderTable")));
    tables = qobject_cast<SelectNewTableView*>(waitForOverlay(QStringLiteral("SelectNewTableDialog")));
    ASSERT_NE(tables, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return tables->isLoaded(); }));
    // The order now stands at T2, as the server answered, so that table is not offered again.
    EXPECT_FALSE(tables->tableNames().contains("T2"));
    ASSERT_TRUE(tapIn(tables, SelectNewTableView::buttonName("T4")));
    ASSERT_TRUE(tapIn(tables, QStringLiteral("SelectNewTableDoneButton")));
    ASSERT_TRUE(waitForRequest("/v2/party/table"));
    EXPECT_EQ(parse(requestTo("/v2/party/table")->body), parse(R"({"partyId":"p-1","tableName":"T4"})"));
}

}  // namespace
