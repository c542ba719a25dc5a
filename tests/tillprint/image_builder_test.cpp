// Geometry of the raster receipt builder, read from the parts it renders.
#include <gtest/gtest.h>

#include <stdexcept>

#include "print_test_util.h"
#include "support/escpos_decoder.h"
#include "tillprint/builder/image_receipt_builder.h"

using namespace tillprint;
namespace esc = testutil::escpos;

namespace {

// Inclusive bounds of the dark pixels; -1 in the fields means that no ink was found.
struct Ink {
    int left = -1, right = -1, top = -1, bottom = -1;
};

Ink inkOf(const QImage& image)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The same limit as the raster encoder's: grey 128 and above counts as white.
            if (qGray(image.pixel(x, y)) >= 128) continue;
            if (ink.left < 0 || x < ink.left) ink.left = x;
            if (x > ink.right) ink.right = x;
            // Rows are scanned downwards, so the first hit is the top and the last hit stays as
            // the bottom.
            if (ink.top < 0) ink.top = y;
            ink.bottom = y;
        }
    }
    return ink;
}

QString picture(int w, int h)
{
    return printtest::base64Png(printtest::filled(w, h, Qt::black));
}

TEST(ImageBuilder, FontIsShipped)
{
    EXPECT_EQ(receiptFontFamily(), "Roboto");
}

TEST(ImageBuilder, PartThresholdFollowsTheHeight)
{
    EXPECT_EQ(ImageReceiptBuilder().partThreshold(), 1600);
    // Without a height limit the threshold equals the raster encoder's strip height; with a height
    // it is 80 percent of it, as 1000 gives 800.
    EXPECT_EQ(ImageReceiptBuilder(ImageReceiptBuilder::unboundedHeight).partThreshold(), 1662);
    EXPECT_EQ(ImageReceiptBuilder(1000).partThreshold(), 800);
}

struct PartCase {
    int64_t receiptHeight;
    QList<int> pictureHeights;
    // Expected parts in print order; a part can be taller than the threshold, since a picture is
    // not divided between parts.
    QList<int> partHeights;
};

class ImageParts : public ::testing::TestWithParam<PartCase> {};

TEST_P(ImageParts, EndWhenTheThresholdIsPassed)
{
    ImageReceiptBuilder builder(GetParam().receiptHeight);
    // The pictures are narrower than the paper, so they keep their size and their heights add up
    // exactly.
    for (int h : GetParam().pictureHeights) printtest::run(builder.drawImage(picture(100, h), Alignment::center));
    QList<int> heights;
    for (const QImage& part : printtest::run(builder.getReceiptParts())) {
        // Parts span the paper's 576 dots whatever the width of their content.
        EXPECT_EQ(part.width(), 576);
        heights << part.height();
    }
    EXPECT_EQ(heights, GetParam().partHeights);
    // Asking again gives the same parts.
    EXPECT_EQ(printtest::run(builder.getRawReceiptParts()).size(), GetParam().partHeights.size());
}

// A part ends once its height is greater than the threshold, not when it reaches it: 1000 + 600 =
// 1600 stays open, while 1601 closes the part and the next 50 start a new one. Without a limit the
// border is 1662, so 1651 still fits and 1663 closes. A single picture of 2500 stays whole, and no
// content gives no parts.
INSTANTIATE_TEST_SUITE_P(Heights, ImageParts,
                         ::testing::Values(PartCase{2000, {1000, 600}, {1600}},
                                           PartCase{2000, {1000, 601, 50}, {1601, 50}},
                                           PartCase{ImageReceiptBuilder::unboundedHeight, {1000, 601, 50}, {1651}},
                                           PartCase{ImageReceiptBuilder::unboundedHeight, {1000, 663, 10}, {1663, 10}},
                                           PartCase{2000, {}, {}}, PartCase{2000, {2500}, {2500}}));

TEST(ImageBuilder, VerticalSteps)
{
    ImageReceiptBuilder builder;
    // Distances are scaled by 2.8: 10 moves 28 pixels, and 5 adds 14 more.
    builder.moveY(10);
    EXPECT_EQ(builder.y(), 28);
    builder.moveY(5);
    EXPECT_EQ(builder.y(), 42);
    builder.drawSolidLine(4, 8);
    // The solid rule takes 16 pixels here and the dashed one 12.
    EXPECT_EQ(builder.y(), 58);
    builder.drawDashedLine();
    EXPECT_EQ(builder.y(), 70);
    // The code's side is 0.4 of 576 dots, which is 230.4 and is cut to 230.
    builder.drawQR("x", Alignment::center, 0.4);
    // 230 pixels of a 21-module code, with four modules (43 pixels) of quiet zone above and below.
    EXPECT_EQ(builder.y(), 70 + 43 + 230 + 43);

    ImageReceiptBuilder empty;
    // A step of zero adds no height, so it must not create an empty part either.
    empty.moveY(0);
    EXPECT_TRUE(printtest::run(empty.getRawReceiptParts()).isEmpty());
}

TEST(ImageBuilder, RowsAdvanceByTheTallestItem)
{
    ImageReceiptBuilder one, two, big;
    const int h12 = one.write1(ReceiptLine("Burger"));
    // The returned height is also the distance by which the position moved.
    EXPECT_EQ(one.y(), h12);
    // A 33.6-pixel Roboto line is 1.17 em high.
    EXPECT_EQ(h12, 39);
    const int h20 = big.write1(ReceiptLine("Burger").setFontSize(20));
    // The larger second item sets the height of the row, so the result equals that of a single
    // line at size 20.
    EXPECT_EQ(two.write2(ReceiptLine("a"), ReceiptLine("b").setFontSize(20).setOffset(0.5)), h20);
    EXPECT_EQ(two.y(), h20);
    // With false the row is drawn and its height returned, but the position stays for whatever
    // shares the same band.
    EXPECT_EQ(two.write2(ReceiptLine("a"), ReceiptLine("b"), false), h12);
    EXPECT_EQ(two.y(), h20);
    two.write6(ReceiptLine("a"), ReceiptLine("b"), ReceiptLine("c"), ReceiptLine("d"), ReceiptLine("e"),
               ReceiptLine("f"));
    // write6 leaves the position unchanged, while write7 below moves it by one line. A caller of
    // write6 has to account for the height itself.
    EXPECT_EQ(two.y(), h20);
    two.write7(ReceiptLine("a"), ReceiptLine("b"), ReceiptLine("c"), ReceiptLine("d"), ReceiptLine("e"),
               ReceiptLine("f"), ReceiptLine("g"));
    EXPECT_EQ(two.y(), h20 + h12);
    // Wrapping inside a narrow slot makes the item taller.
    ImageReceiptBuilder wrapped;
    const int h = wrapped.write1(ReceiptLine("Burger with extra cheese").setWidth(0.2));
    // Two lines at least; the two pixels allow for rounding, so 76 is enough where 2 * 39 = 78.
    EXPECT_GE(h, 2 * h12 - 2);
    // A line feed inside the text starts a line, as on the printer.
    ImageReceiptBuilder fed;
    const int fedHeight = fed.write1(ReceiptLine("Tip: $1.00\nTip: $2.00\n\nCustom"));
    // The text has four lines, the third of them empty: at least 4 * 39 = 156 pixels, and less
    // than a fifth line would need.
    EXPECT_GE(fedHeight, 4 * h12);
    EXPECT_LT(fedHeight, 5 * h12);
}

TEST(ImageBuilder, HorizontalPlacement)
{
    ImageReceiptBuilder builder;
    // The slot runs from 288 to 432, so right-aligned ink should end near column 431 and begin
    // well after 288.
    builder.write1(ReceiptLine("IIIII").setOffset(0.5).setWidth(0.25).setAlignment(Alignment::right));
    builder.write1(ReceiptLine("IIIII").setAlignment(Alignment::center));
    builder.write1(ReceiptLine("IIIII").setOffset(0.25));
    const QImage part = printtest::run(builder.getReceiptParts()).value(0);
    ASSERT_FALSE(part.isNull());
    // The three rows use the same font and size, so a third of the part is exactly one row.
    const int rowHeight = part.height() / 3;
    const Ink right = inkOf(part.copy(0, 0, 576, rowHeight));
    const Ink centre = inkOf(part.copy(0, rowHeight, 576, rowHeight));
    const Ink left = inkOf(part.copy(0, 2 * rowHeight, 576, rowHeight));
    // Glyph side bearings keep the ink a few pixels inside the laid-out box.
    EXPECT_NEAR(right.right, 431, 6);
    EXPECT_GT(right.left, 288);
    // The middle of the ink is compared, since its width depends on the glyphs.
    EXPECT_NEAR((centre.left + centre.right) / 2.0, 288, 4);
    EXPECT_NEAR(left.left, 144, 6);
}

TEST(ImageBuilder, PicturesAreCentredAndLimited)
{
    ImageReceiptBuilder builder;
    // Limited to half the paper, 288 dots, the picture shrinks by 0.288 and its height from 100 to
    // about 29.
    printtest::run(builder.drawImage(picture(1000, 100), Alignment::center, 0.5));
    const int firstHeight = builder.y();
    EXPECT_NEAR(firstHeight, 29, 1);
    // At 200 dots it is below the limit of 288 and must not be enlarged.
    printtest::run(builder.drawImage(picture(200, 20), Alignment::center, 0.5));
    printtest::run(builder.drawImage(QString::fromLatin1(QByteArray("no picture").toBase64()), Alignment::center));
    // The unreadable picture added no height; the growth of 20 is the second picture's alone.
    EXPECT_EQ(builder.y(), firstHeight + 20);
    EXPECT_THROW(printtest::run(builder.drawImage("***", Alignment::center)), std::invalid_argument);
    const QImage part = printtest::run(builder.getReceiptParts()).value(0);
    const Ink first = inkOf(part.copy(0, 0, 576, firstHeight));
    const Ink second = inkOf(part.copy(0, firstHeight, 576, 20));
    // The margins are (576 - 288) / 2 = 144 and (576 - 200) / 2 = 188, and the right edges are
    // inclusive.
    EXPECT_EQ(std::pair(first.left, first.right), std::pair(144, 431));
    EXPECT_EQ(std::pair(second.left, second.right), std::pair(188, 387));
}

TEST(ImageBuilder, BandsRulesAndCodes)
{
    ImageReceiptBuilder builder;
    const int band = builder.write1OnBlack(ReceiptLine("VOID").setAlignment(Alignment::center));
    builder.drawDashedLine();
    builder.drawQR("https://example.test", Alignment::center, 0.4);
    const QImage part = printtest::run(builder.getReceiptParts()).value(0);
    // The code (25 modules here) keeps four modules of white above and below it.
    const int quiet = 4 * 230 / 25;
    ASSERT_EQ(part.height(), band + 12 + quiet + 230 + quiet);
    // The band is black across the whole width, with white text in it.
    EXPECT_EQ(qGray(part.pixel(0, band / 2)), 0);
    EXPECT_EQ(qGray(part.pixel(575, band / 2)), 0);
    int white = 0;
    // Counts light pixels along the middle of the band, where the strokes of the letters cross it.
    for (int x = 0; x < 576; ++x) white += qGray(part.pixel(x, band / 2)) > 200;
    EXPECT_GT(white, 5);
    // Dashes of 8 pixels with gaps of 4, centred 4 pixels below the band.
    const int dashRow = band + 4;
    // The pattern repeats every 12 pixels: the columns are the first and last of a dash, with 564
    // = 47 * 12 starting the last one. The loop below checks the gaps in the same way.
    for (int x : {0, 7, 12, 19, 564, 571}) EXPECT_LT(qGray(part.pixel(x, dashRow)), 128) << x;
    for (int x : {8, 11, 20, 23, 572, 575}) EXPECT_GT(qGray(part.pixel(x, dashRow)), 128) << x;
    const Ink qr = inkOf(part.copy(0, band + 12 + quiet, 576, 230));
    // (576 - 230) / 2 = 173, so the last possible column is 402; the right side may end earlier,
    // hence the weaker check.
    EXPECT_EQ(qr.left, 173);
    EXPECT_LE(qr.right, 402);
    EXPECT_EQ(qr.top, 0);
    // A top of -1 means that no dark pixel was found in the quiet zone.
    EXPECT_EQ(inkOf(part.copy(0, band + 12, 576, quiet)).top, -1) << "white above the code";
}

TEST(ImageBuilder, BoundsAreCheckedForEveryItem)
{
    ImageReceiptBuilder builder;
    const auto bad = ReceiptLine("x").setOffset(0.5).setWidth(0.6);
    EXPECT_THROW(builder.write1(bad), std::invalid_argument);
    EXPECT_THROW(builder.write2(ReceiptLine("a"), bad), std::invalid_argument);
    // Both refusals happen before the position moves. Unlike the text builder, this one also
    // checks the items of a two-item row.
    EXPECT_EQ(builder.y(), 0);
}

TEST(ImageBuilder, BuildEncodesEachPartInStrips)
{
    ImageReceiptBuilder builder(ImageReceiptBuilder::unboundedHeight);
    // 2000 rows pass the threshold of 1662, so this picture closes its part and the next one
    // starts another. The first part then needs strips of 1662 and 338, and the second begins a
    // strip of its own.
    printtest::run(builder.drawImage(picture(576, 2000), Alignment::center));
    printtest::run(builder.drawImage(picture(100, 30), Alignment::center));
    const ReceiptBuffer buffer = printtest::run(builder.build());
    const auto rasters = esc::decode(buffer.bytes).all<esc::Raster>();
    ASSERT_EQ(rasters.size(), 3);
    EXPECT_EQ(rasters[0].height, 1662);
    EXPECT_EQ(rasters[1].height, 338);
    EXPECT_EQ(rasters[2].height, 30);
    for (const auto& r : rasters) EXPECT_EQ(r.widthBytes, 72);
    // The 100 dots are centred at (576 - 100) / 2 = 238, so the column before is still white.
    EXPECT_TRUE(rasters[2].dot(238, 0));
    EXPECT_FALSE(rasters[2].dot(237, 0));
}

}  // namespace
