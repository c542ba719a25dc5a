// The order's line list: seat titles, the line and its sub-blocks in their order and indents,
// the texts of the order models, shading of sent lines, sizes and the drawn canvas.
#include <QScrollArea>

#include "order_preview_fixture.h"
#include "ui/general/landscape_pos/widgets/order_preview/order_detail_preview.h"
#include "utils/translator.h"

namespace orderpreviewtest {

using Row = OrderDetailPreview::Row;

// One row as "<kind><indent>|<quantity>|<text>|<right>", with "~" for a shaded row and "!" for red.
QStringList describe(const QList<Row>& rows)
{
    // Each row becomes one string, so a test can compare the whole list at once and a mismatch
    // prints as readable text.
    QStringList out;
    for (const Row& r : rows) {
        QString kind;
        switch (r.kind) {
            case Row::Kind::SeatTitle:
                kind = "T";
                break;
            case Row::Kind::Line:
                kind = "L";
                break;
            case Row::Kind::Sub:
                // The indent goes into the code of a sub-row alone, so a wrong nesting depth shows
                // as S48 against S60, while the other kinds stay one letter.
                kind = "S" + QString::number(r.indent);
                break;
            case Row::Kind::BreakLine:
                kind = "B";
                break;
            case Row::Kind::OrderNote:
                kind = "N";
                break;
        }
        // The shading mark goes in before the colour mark, so a row that has both starts like
        // S36~! and expected strings must keep that order.
        if (r.shaded) kind += "~";
        if (r.ink == Row::Ink::Red) kind += "!";
        QString text = kind;
        if (r.kind == Row::Kind::Line) text += "|" + r.quantity;
        // A row with a right side but no text keeps an empty field, so the amount can't be taken
        // for the text: L|1||$2.00. A break line has neither and gets no field here.
        if (!r.text.isEmpty() || !r.right.isEmpty()) text += "|" + r.text;
        if (!r.right.isEmpty()) text += "|" + r.right;
        out << text;
    }
    return out;
}

// The subtotal goes in as given and isn't multiplied by the quantity.
QJsonObject modifier(int item, int quantity, double subtotal, QJsonObject extra = {})
{
    QJsonObject m{{"modifierItemID", item}, {"quantity", quantity}, {"subtotalAmount", subtotal}};
    // Merged last, so a key in `extra` adds to the basic three or replaces one of them.
    for (auto it = extra.begin(); it != extra.end(); ++it) m[it.key()] = it.value();
    return m;
}
// Prefix "1" is the type that applyStore() names "No", and the id is looked up among the modifier
// names, so request(72) reads "- No Egg" once the configuration is in.
QJsonObject request(int id, double price = 0, int quantity = 1)
{
    return {{"prefix", "1"}, {"requestID", id}, {"price", price}, {"quantity", quantity}};
}

class OrderDetailPreviewTest : public OrderPreviewTest {
protected:
    // Puts the list on the host page at a fixed 420 x 700, so the layout doesn't depend on the
    // page. The caller deletes the result before placing another, or two lists would lie on the
    // same spot.
    OrderDetailPreview* place(const QJsonObject& order, OrderDetailPreview::Inputs inputs = {})
    {
        auto* host = find<Page>(QStringLiteral("PreviewHost"));
        // The order is written to text and parsed again, so the list works on what
        // Order::fromJson() makes of the JSON, not on an Order filled in by hand.
        auto* preview = new OrderDetailPreview(window->context(), Order::fromJson(parse(compact(order))), inputs, host);
        preview->setGeometry(0, 0, 420, 700);
        preview->show();
        // Lets posted show and layout events run before a test reads the rows and their
        // rectangles.
        QCoreApplication::processEvents();
        return preview;
    }
    QStringList rowsOf(const QJsonObject& order, OrderDetailPreview::Inputs inputs = {})
    {
        auto* preview = place(order, inputs);
        // The rows are turned into strings while the preview exists, so the result outlives it.
        const QStringList out = describe(preview->rows());
        delete preview;
        return out;
    }
};

TEST_F(OrderDetailPreviewTest, SeatsAreTitledOnlyWhenThereAreSeveral)
{
    const QJsonArray one{line("d-1", 10, 1, 3)};
    EXPECT_EQ(rowsOf(OrderJson().type("stay").lines(one)), QStringList{"L|1|Tea|$3.00"});
    // Seat 0 is titled Shared, and a named seat has its name after the number. Seat 1 has no lines
    // here, so its title is followed directly by the next one.
    const QJsonObject two = OrderJson().type("stay").seats(
        QJsonArray{seatOf(0, one), seatOf(1, {}, "Anna"), seatOf(2, QJsonArray{line("d-2", 11, 2, 8)})});
    // The extra parentheses keep the commas of the braced list from splitting it into several
    // macro arguments.
    EXPECT_EQ(rowsOf(two),
              (QStringList{"T|Shared", "L|1|Tea|$3.00", "T|Seat 1 - Anna", "T|Seat 2", "L|2|Noodles|$8.00"}))
        << "an empty seat keeps its title";
}

TEST_F(OrderDetailPreviewTest, MainRowsNameThePriceAndTheLineTypeWhenItDiffers)
{
    struct Case {
        const char* name;
        LineJson line;
        QString row;
    };
    // line() makes stay lines, so the second case is the one that differs from its order's type.
    // The third has a subtotal of 2 and an original price of 4.50, and the row must show the
    // latter.
    const Case cases[] = {
        {"own type", line("d-1", 10, 2, 9), "L|2|Tea|$9.00"},
        {"another type is prefixed", line("d-1", 10, 1, 3).type("to go"), "L|1|[To Go] Tea|$3.00"},
        {"membership price shows the original price",
         line("d-1", 10, 1, 2).set("usingMembershipPrice", true).set("originalPrice", 4.5), "L|1|Tea|$4.50"},
        {"a free line shows its zero", line("d-1", 10, 1, 0), "L|1|Tea|$0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rowsOf(OrderJson().type("stay").lines(QJsonArray{c.line})), QStringList{c.row});
    }
}

TEST_F(OrderDetailPreviewTest, SubBlocksComeInTheirOrderAtTheirIndents)
{
    // The combo's subtotal covers its whole quantity, so the row shows 7.00 / 2 = $3.50 with x2.
    const QJsonObject combo{
        {"menuItemID", 20},
        {"quantity", 2},
        {"subtotalAmount", 7.0},
        {"note", "warm"},
        {"notePrice", 0.5},
        {"specialRequestList", QJsonArray{request(72)}},
        {"modifierList", QJsonArray{modifier(71, 1, 0, {{"specialRequestList", QJsonArray{request(70, 0.25)}}})}}};
    LineJson full = line("d-1", 11, 1, 12);
    // Qt's JSON objects sort their keys, so the order of these calls has no effect: the expected
    // sequence is the list's own. Cheese prints its 1.50 undivided beside x3, unlike the combo,
    // and a zero amount prints no price.
    full.set("note", "extra hot")
        .set("notePrice", 1.0)
        .set("specialRequestList", QJsonArray{request(72, 0.5, 2)})
        .set("comboDetailsList", QJsonArray{combo})
        .set("modifierList", QJsonArray{modifier(70, 3, 1.5, {{"note", "melted"}}), modifier(72, 1, 0)})
        .set("promotionList", QJsonArray{named("Happy hour", 1)})
        .set("discountList", QJsonArray{named("Staff", 2)})
        .set("surchargeList", QJsonArray{named("Large", 0.75)});
    // Indent 36 holds the line's own note and its promotions, discounts and surcharges; 48 its
    // requests, combo items and modifiers, with their notes; 60 what belongs to a combo item; 72
    // the request on that item's modifier. Promotions and discounts gain a minus sign, though
    // their amounts are positive in the JSON.
    EXPECT_EQ(rowsOf(OrderJson().type("stay").lines(QJsonArray{full})),
              (QStringList{"L|1|Noodles|$12.00", "S36|extra hot (+$1.00)", "S48|- No Egg ($0.50) x2",
                           "S48|Bento ($3.50) x2", "S48|Note: warm (+$0.50)", "S60|- No Egg", "S60|Bacon",
                           "S72|- No Cheese ($0.25)", "S48|Cheese ($1.50) x3", "S48|Note: melted", "S48|Egg",
                           "S36!|*Promo* Happy hour|-$1.00", "S36!|Staff|-$2.00", "S36!|Large|$0.75"}))
        << "within a line: requests, combo items, modifiers; within a combo item: requests, then modifiers";
}

TEST_F(OrderDetailPreviewTest, WithoutAConfigurationTheNamesTheOrderCarriesAreShown)
{
    const QJsonObject combo{{"menuItemID", 20},
                            {"displayName", "Bento Box"},
                            {"quantity", 2},
                            {"subtotalAmount", 7.0},
                            {"modifierList", QJsonArray{modifier(71, 1, 0, {{"displayName", "Crispy Bacon"}})}}};
    QJsonObject withName = request(72, 0.5, 2);
    withName["displayName"] = "No Egg Please";
    // With no displayName the plain name is used, and with neither the text stays empty, as for
    // d-3 below.
    QJsonObject nameOnly = request(70);
    nameOnly["name"] = "Less Salt";
    LineJson full = line("d-1", 11, 1, 12);
    full.set("displayName", "Noodle Soup")
        .set("specialRequestList", QJsonArray{withName, nameOnly})
        .set("comboDetailsList", QJsonArray{combo})
        .set("modifierList", QJsonArray{modifier(70, 3, 1.5, {{"displayName", "Cheddar"}})});
    LineJson onlyItemName = line("d-2", 10, 2, 6);
    onlyItemName.name("Green Tea");
    const QJsonObject order = OrderJson().type("stay").lines(QJsonArray{full, onlyItemName, line("d-3", 30, 1, 2)});

    // The snapshot goes before the list is built, so no name can come from it. The prefix word
    // "No" is out of reach too, which leaves "- " and the carried name for a request.
    testutil::swapStoreSnapshot(nullptr);
    auto* preview = place(order);
    EXPECT_EQ(describe(preview->rows()), (QStringList{"L|1|Noodle Soup|$12.00", "S48|- No Egg Please ($0.50) x2",
                                                      "S48|- Less Salt", "S48|Bento Box ($3.50) x2", "S60|Crispy Bacon",
                                                      "S48|Cheddar ($1.50) x3", "L|2|Green Tea|$6.00", "L|1||$2.00"}))
        << "the order server's display names, else the records' own names";
    // An empty text must still give a row some height, so that d-3 shows its quantity and price.
    for (const Row& row : preview->rows()) EXPECT_GT(row.rect.height(), 0) << row.text.toStdString();

    // Once a configuration is applied the list takes its names.
    applyStore();
    // The preview isn't placed anew: the same object has to react to the swapped snapshot, and
    // pending events are run to let it.
    QCoreApplication::processEvents();
    // first() needs a list that isn't empty, so the test stops here if the rows are gone.
    ASSERT_FALSE(preview->rows().isEmpty());
    EXPECT_EQ(describe(preview->rows()).first(), "L|1|Noodles|$12.00");
    delete preview;
}

TEST_F(OrderDetailPreviewTest, SendTimesShowOnlyWhenAskedAndSentLinesAreShadedOnlyWhenAsked)
{
    // d-1 is sent and has a modifier, d-2 is on hold. Shading must reach the modifier row below
    // the sent line and leave d-2 alone. The send row comes directly under the main row, ahead of
    // the modifiers.
    const QJsonArray lines{line("d-1", 10, 1, 3, "sent")
                               .set("sendTime", "2026-12-15T11:50:00")
                               .set("modifierList", QJsonArray{modifier(70, 1, 0)}),
                           line("d-2", 11, 1, 4, "hold")};
    const QJsonObject order = OrderJson().type("stay").lines(lines);
    struct Case {
        const char* name;
        bool shade, sendTime;
        QStringList rows;
    };
    const Case cases[] = {
        {"plain", false, false, {"L|1|Tea|$3.00", "S48|Cheese", "L|1|Noodles|$4.00"}},
        {"shaded", true, false, {"L~|1|Tea|$3.00", "S48~|Cheese", "L|1|Noodles|$4.00"}},
        {"send times",
         false,
         true,
         {"L|1|Tea|$3.00", "S36!|Sent 11:50 AM", "S48|Cheese", "L|1|Noodles|$4.00", "S36!|Hold"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New inputs for each case, so a flag can't carry over from the one before.
        OrderDetailPreview::Inputs in;
        in.shadeSent = c.shade;
        in.showSendTime = c.sendTime;
        EXPECT_EQ(rowsOf(order, in), c.rows);
    }
}

TEST_F(OrderDetailPreviewTest, ABreakLineIsARuleAloneAndTheOrderNoteComesLastWhenAsked)
{
    // d-2 has an item, a price and a modifier, yet its output is the bare B: the flag drops all of
    // them.
    const QJsonArray lines{
        line("d-1", 10, 1, 3),
        line("d-2", 11, 1, 4).set("breakLine", true).set("modifierList", QJsonArray{modifier(70, 1, 0)})};
    const QJsonObject order = OrderJson().type("stay").lines(lines).set("note", "Birthday");
    EXPECT_EQ(rowsOf(order), (QStringList{"L|1|Tea|$3.00", "B"}));
    OrderDetailPreview::Inputs in;
    in.showNote = true;
    EXPECT_EQ(rowsOf(order, in), (QStringList{"L|1|Tea|$3.00", "B", "N|Birthday"}));
}

TEST_F(OrderDetailPreviewTest, TextsTakeTheirOwnSizesUnlessOneIsGivenAndTheCanvasPaintsThem)
{
    const QJsonObject combo{{"menuItemID", 20}, {"quantity", 1}, {"note", "warm"}};
    LineJson full = line("d-1", 11, 1, 12);
    full.set("note", "hot")
        .set("comboDetailsList", QJsonArray{combo})
        .set("modifierList", QJsonArray{modifier(70, 1, 0)});
    const QJsonObject order = OrderJson().type("stay").seats(QJsonArray{seatOf(1, QJsonArray{full}), seatOf(2, {})});
    auto sizes = [](const QList<Row>& rows) {
        QList<double> out;
        for (const Row& r : rows) out << r.fontSize;
        return out;
    };
    auto* preview = place(order);
    // Seat title, main row, note 16; the combo item and its note 15; the modifier 14.
    EXPECT_EQ(sizes(preview->rows()), (QList<double>{16, 16, 16, 15, 15, 14, 16}));
    EXPECT_EQ(preview->rows()[1].weight, QFont::Medium);
    EXPECT_EQ(preview->rows()[0].weight, QFont::DemiBold);

    // Laid out one under the other; the seat band is 60 high.
    const auto& rows = preview->rows();
    // QRect::bottom() is the last pixel row inside the rectangle, so bottom() + 1 as the next top
    // means neither a gap nor an overlap.
    for (qsizetype i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i].rect.top(), rows[i - 1].rect.bottom() + 1);
    EXPECT_EQ(rows[0].rect.height(), qRound(ScreenScaling::r(60)));
    const QImage drawn = preview->canvas()->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(2, 2), QColor(Qt::white)) << "on white";
    // With few rows the canvas is stretched to the viewport, so the space under the last row is
    // painted too; with many it ends at the last row.
    EXPECT_EQ(preview->canvas()->height(),
              std::max(rows.last().rect.bottom() + 1, preview->scrollArea()->viewport()->height()));
    EXPECT_EQ(drawn.pixelColor(2, drawn.height() - 2), QColor(Qt::white)) << "white below the last row";

    // `rows` may refer into the preview, so it isn't read after this point.
    delete preview;

    OrderDetailPreview::Inputs in;
    in.fontSize = 12;
    preview = place(order, in);
    // Parentheses make seven copies of 12, one for each row; braces would make a list of the two
    // numbers 7 and 12.
    EXPECT_EQ(sizes(preview->rows()), QList<double>(7, 12));
    delete preview;
}

TEST_F(OrderDetailPreviewTest, TheQuantityTakesTheCallersColour)
{
    OrderDetailPreview::Inputs in;
    in.quantityColor = QColor(0x12, 0x34, 0x56);
    auto* preview = place(OrderJson().type("stay").lines(QJsonArray{line("d-1", 10, 1, 3)}), in);
    EXPECT_EQ(preview->colourOf(Row::Ink::Quantity), QColor(0x12, 0x34, 0x56));
    delete preview;
    // Without a colour in the inputs the quantity falls back to black.
    preview = place(OrderJson().type("stay").lines(QJsonArray{line("d-1", 10, 1, 3)}));
    EXPECT_EQ(preview->colourOf(Row::Ink::Quantity), QColor(Qt::black));
    delete preview;
}

}  // namespace orderpreviewtest
