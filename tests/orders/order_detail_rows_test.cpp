/*
 * Checks the display rows that orderDetailRows builds from an order, the store's names and a view
 * state. Rows are compared as text: rowsOf parses an order, runs the row builder and joins the
 * line that describe gives for each row, and the expected lists are written in the same form.
 * kDressedLines and kDressedRows belong together as input and result. The selection test patches
 * kDressedRows by position, so a change to that order or its rows also moves the positions used
 * there.
 */
#include <gtest/gtest.h>

#include <iterator>

#include <nlohmann/json.hpp>

#include "models/general/menu/special_request_prefix.h"
#include "models/orvo/store_snapshot.h"
#include "order_fixture.h"
#include "services/order_lines/order_detail_rows.h"

namespace {

// In the order of the kinds.
const char* const kKindNames[] = {"seat", "line",  "break",     "request",  "modifier",
                                  "note", "combo", "promotion", "discount", "surcharge"};
// Surcharge has to stay the last kind, since its value plus one is taken as the number of kinds.
// The check compares counts, so the order of the names must be kept in step by hand.
static_assert(std::size(kKindNames) == size_t(OrderDetailRow::Kind::Surcharge) + 1);

QString kindName(OrderDetailRow::Kind kind)
{
    return QLatin1String(kKindNames[int(kind)]);
}

// One row in a line of text: kind and level, the entry a tap selects (type, path, seat), the
// texts, then the flags.
QString describe(const OrderDetailRow& r)
{
    // Level 0 prints no number, so a top row reads "line" and a row two levels down reads
    // "request2".
    QString s = kindName(r.kind);
    if (r.level) s += QString::number(r.level);
    if (r.kind == OrderDetailRow::Kind::SeatHeader) s += QLatin1Char('#') + QString::number(r.seatPosition);
    // Rows without an entry, such as amounts and a modifier's note, print nothing here. The seat
    // number follows only when the entry carries one: "detail:d-1@0" for a line, but
    // "modifier:d-1,m-1" for its modifier.
    if (r.entry) {
        s += QLatin1Char(' ') + r.entry->type + QLatin1Char(':') + r.entry->path();
        if (r.entry->seatNumber) s += QLatin1Char('@') + QString::number(*r.entry->seatNumber);
    }
    // Each optional text brings its own separator, so an empty field leaves no trace and a filled
    // one can be told apart in a failure: "x" for quantity, "=" for the right column, "/" for a
    // note, "~" for a send time.
    if (!r.quantity.isEmpty()) s += QLatin1Char(' ') + r.quantity + QLatin1Char('x');
    if (!r.text.isEmpty()) s += QLatin1Char(' ') + r.text;
    if (!r.right.isEmpty()) s += QStringLiteral(" = ") + r.right;
    if (!r.note.isEmpty()) s += QStringLiteral(" / ") + r.note;
    if (!r.sendTime.isEmpty()) s += QStringLiteral(" ~ ") + r.sendTime;
    // The order here fixes the order in the expected texts: a selected line that is kept in view
    // and closes its tile ends in " sel keep end".
    const std::pair<bool, const char*> flags[] = {
        {r.selected, " sel"}, {r.sent, " sent"}, {r.invalid, " invalid"}, {r.keepInView, " keep"}, {r.tileEnd, " end"}};
    for (const auto& [on, name] : flags)
        if (on) s += QLatin1String(name);
    return s;
}

// Parents are one comma-separated text, outermost first, so "msr-1" under "d-1,m-1" stands for the
// row whose path is "d-1,m-1,msr-1". The type and seat number stay at their defaults, and the rows
// are still expected to be marked.
SelectedOrderItem chosen(const char* id, const char* parents = nullptr)
{
    SelectedOrderItem e;
    e.id = QLatin1String(id);
    if (parents) e.parentIds = QLatin1String(parents);
    return e;
}

// A burger with a request, a modifier (with a note and its own request) and every kind of amount,
// then a plain soda.
const char* kDressedLines = R"({"seatList":[{"seat":0,"detailsList":[
    {"id":"d-1","menuItemID":102,"quantity":2,"subtotalAmount":24,"note":"well done",
     "specialRequestList":[{"id":"sr-1","prefix":"no","requestID":610}],
     "modifierList":[{"id":"m-1","modifierItemID":501,"quantity":1,"subtotalAmount":1.5,"note":"melted",
                      "specialRequestList":[{"id":"msr-1","prefix":"no","requestID":611}]}],
     "promotionList":[{"name":"Happy hour","amount":2}],"discountList":[{"name":"Staff","amount":3}],
     "surchargeList":[{"name":"Service","amount":1.25}]},
    {"id":"d-2","menuItemID":103,"quantity":1,"subtotalAmount":2.5}]}]})";

// Seat 0 alone gives no seat header. The line's own note shares the line's row, while the
// modifier's note gets a row below it at the same level. Promotions and discounts show as negative
// amounts, the surcharge as a positive one, and "end" sits on the last row of each line's tile.
const QStringList kDressedRows = {
    "line detail:d-1@0 2x Burger = $24.00 / Note: well done",
    "request1 special_request:d-1,sr-1 - No Onion",
    "modifier1 modifier:d-1,m-1 Extra cheese ($1.50)",
    "note1 Note: melted",
    "request2 modifier_special_request:d-1,m-1,msr-1 - No Ice",
    "promotion Happy hour = -$2.00",
    "discount Staff = -$3.00",
    "surcharge Service = $1.25 end",
    "line detail:d-2@0 1x Soda = $2.50 end",
};

// Holds a small store with names in language 1, enough to name each item, modifier and request the
// orders below use.
class OrderDetailRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StoreSnapshot::Parts parts;
        parts.menuItemNames = {{101, 1, "Calamari"}, {102, 1, "Burger"}, {103, 1, "Soda"}, {201, 1, "Lunch Combo"}};
        // Requests take their names from this list too: requestID 610 gives "Onion" and 611 gives
        // "Ice".
        parts.modifierItemNames = {{501, 1, "Extra cheese"}, {502, 1, "Bacon"}, {610, 1, "Onion"}, {611, 1, "Ice"}};
        // A request's prefix is matched by type and printed by its local name, so "no" with
        // request 610 reads "No Onion".
        parts.specialRequestPrefixes = {SpecialRequestPrefix::fromJson(
            Json::parse(R"({"type":"no","nameList":[{"languageID":1,"localName":"No"}]})"))};
        store.store = std::make_shared<const StoreSnapshot>(std::move(parts));
    }

    // The rows, one a line of text; every line of the order has the order's type, as the order
    // server gives them.
    std::string rowsOf(const char* orderJson, OrderDetailRowsState state = {}) const
    {
        // The label is filled in here so that a case can pass an empty state and still get "Note:
        // " before its notes.
        if (state.noteLabel.isEmpty()) state.noteLabel = QStringLiteral("Note: ");
        Order order = orderstest::parse(orderJson);
        // A line whose type differs from the order's gets that type in brackets before its name.
        // Giving both the same type keeps the expected names plain.
        order.orderType = QStringLiteral("stay");
        for (auto& seat : order.seatList)
            for (auto& line : seat.detailsList) line.orderType = order.orderType;
        QStringList out;
        for (const auto& r : orderDetailRows(order, store, state)) out << describe(r);
        return out.join(QLatin1Char('\n')).toStdString();
    }
    // Must join exactly as rowsOf does, because the two results are compared as whole texts.
    static std::string joined(const QStringList& rows) { return rows.join(QLatin1Char('\n')).toStdString(); }

    StoreLookups store;
};

// One order with its view state and the full list of rows expected from it.
struct RowsCase {
    const char* name;
    const char* order;
    OrderDetailRowsState state;
    QStringList rows;
};

TEST_F(OrderDetailRowsTest, OrdersGiveTheirRows)
{
    // With seat 1 current, its header is selected although the seat has no lines.
    OrderDetailRowsState seatOne;
    seatOne.currentSeat = 1;
    OrderDetailRowsState sentState;
    // The id names one line, so "invalid" is expected on d-2 alone. With send times shown, the
    // held line d-2 reads "~ Hold", while the sent line d-1 has no send time and so shows none.
    sentState.invalidDetailId = QStringLiteral("d-2");
    sentState.showSendTime = true;
    // The seats come in as 2, 0, 1 and must come out as 0, 1, 2, with a header even for the empty
    // seat. In the last case d-2 shows $6.00, which is 3 times its originalPrice of 2 and not its
    // subtotalAmount of 4.5. The voided line d-4 keeps its row, with quantity 0.
    const RowsCase cases[] = {
        {"a line with a request, a modifier and its note and request, and its amounts",
         kDressedLines,
         {},
         kDressedRows},
        {"seats by seat number under their headers, the current one selected",
         R"({"seatList":[{"seat":2,"detailsList":[{"id":"d-3","menuItemID":103,"quantity":1,"subtotalAmount":2.5}]},
                         {"seat":0,"detailsList":[{"id":"d-1","menuItemID":102,"quantity":1,"subtotalAmount":10}]},
                         {"seat":1,"detailsList":[]}]})",
         seatOne,
         {"seat#0 Share", "line detail:d-1@0 1x Burger = $10.00 end", "seat#1 Seat 1 sel", "seat#2 Seat 2",
          "line detail:d-3@2 1x Soda = $2.50 end"}},
        {"a combo part with its note, request, modifier and the modifier's request",
         R"({"seatList":[{"seat":0,"detailsList":[{"id":"c-1","menuItemID":201,"quantity":1,"subtotalAmount":12,
             "comboDetailsList":[{"id":"cp-1","menuItemID":101,"quantity":1,"note":"no salt",
                 "specialRequestList":[{"id":"csr-1","prefix":"no","requestID":610}],
                 "modifierList":[{"id":"cm-1","modifierItemID":502,"quantity":2,
                                  "specialRequestList":[{"id":"cmsr-1","prefix":"no","requestID":611}]}]}]}]}]})",
         {},
         {"line detail:c-1@0 1x Lunch Combo = $12.00", "combo1 combo_detail:c-1,cp-1 Calamari / Note: no salt",
          "request2 combo_special_request:c-1,cp-1,csr-1 - No Onion", "modifier2 combo_modifier:c-1,cp-1,cm-1 Bacon x2",
          "request3 combo_modifier_special_request:c-1,cp-1,cm-1,cmsr-1 - No Ice end"}},
        {"a sent line greys its parts, a break line never; the invalid line, send times, membership price, a voided "
         "line",
         R"({"seatList":[{"seat":0,"detailsList":[
             {"id":"d-1","menuItemID":102,"quantity":1,"subtotalAmount":10,"sendStatus":"sent",
              "modifierList":[{"id":"m-1","modifierItemID":501,"quantity":1}],"discountList":[{"name":"Staff","amount":1}]},
             {"id":"b-1","breakLine":true,"sendStatus":"sent"},
             {"id":"d-2","menuItemID":103,"quantity":3,"price":2.5,"originalPrice":2,"subtotalAmount":4.5,
              "usingMembershipPrice":true,"sendStatus":"hold"},
             {"id":"d-4","menuItemID":103,"quantity":0,"subtotalAmount":0,"deletedBy":"Amy"}]}]})",
         sentState,
         {"line detail:d-1@0 1x Burger = $10.00 sent", "modifier1 modifier:d-1,m-1 Extra cheese sent",
          "discount Staff = -$1.00 sent end", "break breakline:b-1@0",
          "line detail:d-2@0 3x Soda = $6.00 ~ Hold invalid end", "line detail:d-4@0 0x Soda = $0.00 end"}},
    };
    // The whole list is compared at once, so a missing, extra or misplaced row fails as well as a
    // wrong text.
    for (const auto& c : cases) EXPECT_EQ(rowsOf(c.order, c.state), joined(c.rows)) << c.name;
}

TEST_F(OrderDetailRowsTest, SelectionMarksRowsAndTheOneSelectedEntryKeepsItsTileInView)
{
    // The fields changed and at are read in pairs: changed[i] replaces the row at position at[i],
    // so both need the same length.
    struct Case {
        const char* name;
        QList<SelectedOrderItem> selected;
        QStringList changed;  // the rows that differ from the unselected list, by position
        QList<int> at;
    };
    // Selecting something inside a line puts "keep" on the line's row but not "sel", and marks the
    // entry's own rows. A selected modifier takes its note row along, but the request below it
    // stays unmarked. With two entries selected there is no single tile to keep in view, so "keep"
    // is absent.
    const Case cases[] = {
        {"a modifier: its row and its note row, its line's tile kept in view",
         {chosen("m-1", "d-1")},
         {"line detail:d-1@0 2x Burger = $24.00 / Note: well done keep",
          "modifier1 modifier:d-1,m-1 Extra cheese ($1.50) sel", "note1 Note: melted sel"},
         {0, 2, 3}},
        {"a modifier's request is under the line too",
         {chosen("msr-1", "d-1,m-1")},
         {"line detail:d-1@0 2x Burger = $24.00 / Note: well done keep",
          "request2 modifier_special_request:d-1,m-1,msr-1 - No Ice sel"},
         {0, 4}},
        {"one line", {chosen("d-2")}, {"line detail:d-2@0 1x Soda = $2.50 sel keep end"}, {8}},
        {"two lines: both selected, nothing kept in view",
         {chosen("d-1"), chosen("d-2")},
         {"line detail:d-1@0 2x Burger = $24.00 / Note: well done sel", "line detail:d-2@0 1x Soda = $2.50 sel end"},
         {0, 8}},
        {"an entry no longer in the order marks nothing", {chosen("gone", "d-9")}, {}, {}},
    };
    for (const auto& c : cases) {
        OrderDetailRowsState state;
        state.selected = c.selected;
        // A fresh copy for each case, so the patches of one case do not reach the next.
        QStringList expected = kDressedRows;
        for (int i = 0; i < c.at.size(); ++i) expected[c.at[i]] = c.changed[i];
        EXPECT_EQ(rowsOf(kDressedLines, state), joined(expected)) << c.name;
    }
}

TEST_F(OrderDetailRowsTest, NoRowsWithoutAStoreConfiguration)
{
    // An empty StoreLookups gives an empty list and no exception, even for an order that has
    // lines.
    EXPECT_TRUE(orderDetailRows(orderstest::parse(kDressedLines), StoreLookups{}, {}).isEmpty());
    // With a store present, an order without seats also gives no rows, and joining nothing gives
    // the empty text.
    EXPECT_EQ(rowsOf(R"({"seatList":[]})"), "");
}

}  // namespace
