/*
 * Checks the card history table from the outside, by its drawn picture and by taps. The first test
 * compares column widths and scans rendered pixels to tell left-aligned text from right-aligned.
 * The second taps headers and a cell, collects what the callbacks report, and then reads the sort
 * arrows from the header texts.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QImage>
#include <QTest>

#include "card_orders_fixture.h"
#include "ui/general/landscape_pos/widgets/card_history_table.h"
#include "ui/general/landscape_pos/widgets/report_table.h"
#include "utils/translator.h"

namespace {

using cardordertest::tapCell;
using cardordertest::tapHeader;

// Leftmost and rightmost x of the dark (text) pixels of a band of the picture; -1 when none.
std::pair<int, int> inkSpan(const QImage& image, int left, int right, int top, int bottom)
{
    int first = -1;
    int last = -1;
    // Walks the pixel columns from left to right and leaves each at its first dark pixel. The band
    // is clamped to the picture, and `right` and `bottom` are exclusive.
    for (int x = std::max(0, left); x < std::min(right, image.width()); ++x)
        for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

TEST(CardHistoryTable, ColumnsShareTheWidthByStretchAndAmountsStandRight)
{
    CardHistoryTable history({{QStringLiteral("cardOrderPage.time"), 1},
                              {QStringLiteral("cardOrderPage.cashier"), 2},
                              {QStringLiteral("cardOrderPage.total"), 3, true, true}},
                             QStringLiteral("Table"), 16);
    history.resize(900, 400);
    history.show();
    history.setRows({{"9:05 AM", "Anne", "$1.00"}});
    // Lets pending layout and paint events run before the widths are read.
    QCoreApplication::processEvents();
    ReportTable* table = history.table();
    const QList<int> widths = table->columnWidths();
    ASSERT_EQ(widths.size(), 3);
    // Stretches 1, 2 and 3 would split 900 pixels into 150, 300 and 450. One pixel of slack allows
    // for whole-number rounding.
    EXPECT_NEAR(widths[1], 2 * widths[0], 1);
    EXPECT_NEAR(widths[2], 3 * widths[0], 1);
    EXPECT_LE(widths[0] + widths[1] + widths[2], table->viewport()->width());

    const QImage drawn = table->viewport()->grab().toImage();
    const QRect row = table->rowRect(0);
    const int totalLeft = widths[0] + widths[1];
    // Two pixels are trimmed at the top and bottom so that a line on the row's edge is not taken
    // for text.
    const auto [timeFrom, timeTo] = inkSpan(drawn, 0, widths[0], row.top() + 2, row.bottom() - 2);
    const auto [totalFrom, totalTo] = inkSpan(drawn, totalLeft, totalLeft + widths[2], row.top() + 2, row.bottom() - 2);
    // Must stop here when no text was drawn, since a -1 would pass the "less than" check below.
    ASSERT_GE(timeFrom, 0);
    ASSERT_GE(totalFrom, 0);
    EXPECT_LT(timeFrom, widths[0] / 3) << "a plain column starts at its left";
    EXPECT_LT(timeTo, widths[0] * 3 / 4);
    // For a column from 450 to 900, the text must start beyond 675 and reach beyond 787.
    EXPECT_GT(totalFrom, totalLeft + widths[2] / 2) << "an amount ends at its column's right";
    EXPECT_GT(totalTo, totalLeft + widths[2] * 3 / 4);
}

// The last flag, set on columns 0 and 2, makes a header sortable. All three headers are tapped,
// and column 1 must stay silent.
TEST(CardHistoryTable, OnlySortableHeadersTakeTapsAndShowTheOrder)
{
    CardHistoryTable history({{QStringLiteral("cardOrderPage.transactionType"), 2, false, false, true},
                              {QStringLiteral("cardOrderPage.creditBalance"), 1, true},
                              {QStringLiteral("cardOrderPage.time"), 2, false, false, true}},
                             QStringLiteral("Table"), 16);
    history.resize(900, 400);
    history.show();
    history.setRows({{"Reload", "$1.00", "x"}, {"Redeem", "$2.00", "y"}, {"Reload", "$3.00", "z"}});
    QCoreApplication::processEvents();
    QList<int> headerTaps;
    QList<int> rowTaps;
    history.onHeaderTap = [&](int c) { headerTaps << c; };
    history.onRowTap = [&](int r) { rowTaps << r; };
    ReportTable* table = history.table();
    for (int c = 0; c < 3; ++c) tapHeader(table, c);
    EXPECT_EQ(headerTaps, (QList<int>{0, 2}));
    EXPECT_TRUE(rowTaps.isEmpty()) << "a header tap is no row's";
    tapCell(table, 2, 1);
    EXPECT_EQ(rowTaps, QList<int>{2});
    EXPECT_EQ(table->cellText(1, 0), "Redeem");

    // The expected headers go through the translator too, so the test does not hang on one
    // language's wording.
    const QString type = Translator::tr(QStringLiteral("cardOrderPage.transactionType"));
    const QString balance = Translator::tr(QStringLiteral("cardOrderPage.creditBalance"));
    const QString time = Translator::tr(QStringLiteral("cardOrderPage.time"));
    const struct {
        std::optional<int> column;
        bool ascending;
        QStringList headers;
    } sorts[] = {{2, true, {type, balance, time + " \u25B2"}},
                 {0, false, {type + " \u25BC", balance, time}},
                 {std::nullopt, true, {type, balance, time}}};
    // The sorts run on one table, so each also proves that the previous arrow is gone: up on
    // column 2, down on column 0, then none.
    for (const auto& s : sorts) {
        history.setSort(s.column, s.ascending);
        EXPECT_EQ(table->headers(), s.headers) << s.column.value_or(-1);
    }
}

}  // namespace
