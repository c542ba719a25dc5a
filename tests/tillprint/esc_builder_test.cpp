// The ESC/POS text builder, read back through the test-side decoder.
#include <gtest/gtest.h>

#include <stdexcept>

#include "print_test_util.h"
#include "support/escpos_decoder.h"
#include "tillprint/builder/esc_receipt_builder.h"

using namespace tillprint;
namespace esc = testutil::escpos;

namespace {

// Counts characters, not printed cells, so expectations with full-width characters pass a smaller
// `columns`.
QString pad(const QString& text, int columns)
{
    return text + QString(columns - text.size(), QLatin1Char(' '));
}
// The expected line for text that starts at a zero-based column: blanks on both sides, filled up
// to the whole row of 48.
QString at(int column, const QString& text, int columns = 48)
{
    return pad(QString(column, QLatin1Char(' ')) + text, columns);
}

// Draws the rows into one fresh builder and decodes the bytes, so the tests compare what a printer
// would show instead of raw commands.
esc::Decoded drawRows(const QList<QList<ReceiptLine>>& rows)
{
    EscReceiptBuilder builder;
    for (const auto& row : rows) printtest::writeRow(builder, row);
    return esc::decode(builder.bytes());
}

struct RowCase {
    const char* name;
    QList<ReceiptLine> row;
    // Complete printed lines, including the blanks that fill them to the row's end.
    QStringList lines;
    // Width and height are the character magnification; at width 2 a row has 24 columns instead of
    // 48.
    int width = 1;
    int height = 1;
    bool bold = false;
};

class EscRowLayout : public ::testing::TestWithParam<RowCase> {};

TEST_P(EscRowLayout, PrintsTheExpectedLines)
{
    const RowCase& c = GetParam();
    const esc::Decoded decoded = drawRows({c.row});
    ASSERT_FALSE(decoded.truncated);
    EXPECT_EQ(decoded.texts(), c.lines);
    for (const esc::Text& t : decoded.all<esc::Text>()) {
        EXPECT_EQ(t.width, c.width);
        EXPECT_EQ(t.height, c.height);
        EXPECT_EQ(t.bold, c.bold);
        // Right and centred items also expect align 0: they are placed with blanks inside the
        // line, not by the printer's own alignment, which would move the whole row.
        EXPECT_EQ(t.align, 0);
    }
}

// A single character in the string that takes two of the printer's cells, hence the reduced
// lengths in the cases that use it.
const QString wide = QStringLiteral("中");

// Slots are cut down to whole columns: offset 0.6 is 28.8 and starts at 28, while width 0.65 is
// 31.2 and puts a right-aligned X at 30. Centring does the same: slot 24 to 35 leaves 12 - 5 = 7
// free cells, three of them before "Hello". Font size 14 doubles the characters and 13 does not;
// the first item's size rules the row. Thirty wide characters fill one line with 24 and leave six,
// 12 cells plus 36 blanks, or 42 characters. At offset 0.98 one cell is left, so a wide character
// is dropped.
INSTANTIATE_TEST_SUITE_P(
    Rows, EscRowLayout,
    ::testing::Values(
        RowCase{"plain", {ReceiptLine("Hello")}, {pad("Hello", 48)}},
        RowCase{"rightTotal", {ReceiptLine("Total").setAlignment(Alignment::right).setOffset(0)}, {at(43, "Total")}},
        RowCase{"size14", {ReceiptLine("Big").setFontSize(14)}, {pad("Big", 24)}, 2, 2},
        RowCase{"size14Fixed", {ReceiptLine("Big").setFontSize(14).setFixedLineHeight()}, {pad("Big", 24)}, 2, 1},
        RowCase{"size18", {ReceiptLine("Big").setFontSize(18)}, {pad("Big", 24)}, 2, 2},
        RowCase{"size13", {ReceiptLine("Mid").setFontSize(13)}, {pad("Mid", 48)}, 1, 1},
        RowCase{"bold", {ReceiptLine("B").setFontWeight()}, {pad("B", 48)}, 1, 1, true},
        RowCase{"firstItemSetsRow",
                {ReceiptLine("A").setWidth(0.5),
                 ReceiptLine("B").setFontSize(16).setOffset(0.5).setAlignment(Alignment::right)},
                {at(0, "A" + QString(46, ' ') + "B")}},
        RowCase{"centredInSlot",
                {ReceiptLine("Hello").setOffset(0.5).setWidth(0.25).setAlignment(Alignment::center)},
                {at(27, "Hello")}},
        RowCase{"offsetTruncates", {ReceiptLine("X").setOffset(0.6)}, {at(28, "X")}},
        RowCase{"widthTruncates", {ReceiptLine("X").setWidth(0.6).setAlignment(Alignment::right)}, {at(27, "X")}},
        RowCase{"width065", {ReceiptLine("X").setWidth(0.65).setAlignment(Alignment::right)}, {at(30, "X")}},
        RowCase{"lineBreak", {ReceiptLine("A\nB")}, {pad("A", 48), pad("B", 48)}},
        RowCase{"trimmedPieces", {ReceiptLine("  hi  \n\n  ").setAlignment(Alignment::right)}, {at(46, "hi")}},
        RowCase{"empty", {ReceiptLine("")}, {QString(48, ' ')}},
        RowCase{"chunked", {ReceiptLine(QString(60, 'x'))}, {QString(48, 'x'), pad(QString(12, 'x'), 48)}},
        RowCase{"wrapsBetweenWords",
                {ReceiptLine("spicy wings with rice").setWidth(0.25)},
                {pad("spicy wings", 48), pad("with rice", 48)}},
        RowCase{"wordLongerThanTheSlotIsCut",
                {ReceiptLine("hot chickenwingsbucket").setWidth(0.25)},
                {pad("hot chickenw", 48), pad("ingsbucket", 48)}},
        RowCase{"chunkedInSlot",
                {ReceiptLine("abcdefghij").setOffset(0.5).setWidth(0.125)},
                {at(24, "abcdef"), at(24, "ghij")}},
        RowCase{"longItemMakesRowTaller",
                {ReceiptLine("left"), ReceiptLine("abcdefghij").setOffset(0.875)},
                {"left" + QString(38, ' ') + "abcdef", at(42, "ghij")}},
        RowCase{"laterItemsOverwrite",
                {ReceiptLine("AAAAAAAAAA"), ReceiptLine("BB").setOffset(0.1)},
                {pad("AAAABBAAAA", 48)}},
        RowCase{"beyondLastColumnDropped",
                {ReceiptLine("L"), ReceiptLine("ABCDEFGHIJ").setOffset(0.9).setWidth(0.5)},
                {"L" + QString(42, ' ') + "ABCDE"}},
        RowCase{"latinTopIsOneCell",
                {ReceiptLine(QStringLiteral("ÿ")).setAlignment(Alignment::right)},
                {at(47, QStringLiteral("ÿ"))}},
        RowCase{"wideIsTwoCells", {ReceiptLine(wide).setAlignment(Alignment::right)}, {at(46, wide, 47)}},
        RowCase{
            "wideChunks", {ReceiptLine(QString(30, wide[0]))}, {QString(24, wide[0]), pad(QString(6, wide[0]), 42)}},
        RowCase{
            "wideNoRoomAtEnd", {ReceiptLine("x"), ReceiptLine(wide).setOffset(0.98).setWidth(0.5)}, {pad("x", 48)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EscBuilder, WideTextGoesOutInDoubleByteGbk)
{
    const esc::Decoded decoded = drawRows({{ReceiptLine(QStringLiteral("牛肉 Beef"))}, {ReceiptLine("Beef")}});
    const auto texts = decoded.all<esc::Text>();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].doubleByte);
    // The text has seven characters but fills nine cells, so 39 blanks complete the 48 cells and
    // the string is 46 characters long.
    EXPECT_EQ(texts[0].text, pad(QStringLiteral("牛肉 Beef"), 46));
    // The second row has no wide text, so the mode of the row before must not leak into it.
    EXPECT_FALSE(texts[1].doubleByte);

    EscReceiptBuilder builder;
    builder.write1(ReceiptLine(QStringLiteral("牛")));
    // FS & switches to double-byte mode, C5 A3 is the GBK form of the character, and FS . switches
    // back right after it. The length is given because the bytes are compared as raw data.
    EXPECT_TRUE(builder.bytes().contains(QByteArray("\x1c\x26\xc5\xa3\x1c\x2e", 6)));
}

TEST(EscBuilder, CharactersWithoutGbkFormKeepTheirTwoCells)
{
    // Hangul and emoji have no GBK form: each prints as one full-width question mark.
    const esc::Decoded decoded = drawRows({{ReceiptLine(QStringLiteral("한a😀b"))}});
    ASSERT_EQ(decoded.texts().size(), 1);
    // The emoji is two UTF-16 units in the input yet gives one question mark. Two wide marks and
    // two letters make six cells, so 42 blanks follow and the string has 46 characters.
    EXPECT_EQ(decoded.texts()[0], pad(QStringLiteral("？a？b"), 46));
}

TEST(EscBuilder, BoundsAreCheckedOnlyForSingleItemRows)
{
    EscReceiptBuilder builder;
    // The slot would end at 0.5 + 0.6 = 1.1 of the row.
    const auto bad = ReceiptLine("x").setOffset(0.5).setWidth(0.6);
    try {
        builder.write1(bad);
        // Reaching this line means nothing was thrown; the plain try block is there so that the
        // message can be compared too.
        FAIL() << "write1 accepted a slot beyond the row";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "offset and width exceed acceptable bounds");
    }
    EXPECT_THROW(builder.write1OnBlack(bad), std::invalid_argument);
    // The check comes before the first byte is written, so a refused row leaves no half command
    // behind.
    EXPECT_TRUE(builder.bytes().isEmpty());
    // A slot that ends exactly at the row's edge is accepted.
    EXPECT_NO_THROW(builder.write1(ReceiptLine("x").setOffset(0.4).setWidth(0.6)));
    // With no width set, an offset alone passes the check.
    EXPECT_NO_THROW(builder.write1(ReceiptLine("x").setOffset(0.7)));
    // Rows of two items skip the check, so the same slot that write1 refused is drawn here.
    EXPECT_NO_THROW(builder.write2(ReceiptLine("a"), bad));
    // One text for each of the three accepted calls and none for the refused ones.
    EXPECT_EQ(esc::decode(builder.bytes()).texts().size(), 3);
}

struct FeedCase {
    int distance;
    // No value means that nothing is sent, which differs from 0: that still sends a feed command
    // with a count of zero.
    std::optional<int> lines;
};

class EscMoveY : public ::testing::TestWithParam<FeedCase> {};

TEST_P(EscMoveY, FeedsWholeLines)
{
    EscReceiptBuilder builder;
    // A fresh builder per case, so the bytes compared are those of this one call.
    builder.moveY(GetParam().distance);
    if (GetParam().lines)
        EXPECT_EQ(builder.bytes(), printtest::bytesOf({27, 100, *GetParam().lines}));
    else
        EXPECT_TRUE(builder.bytes().isEmpty());
}

// Ten units make a line and the rest is dropped (19 gives 1, 25 gives 2), except that 6 to 9 still
// feed one line. The count travels in one byte: 2559 gives 255, while 2560 would need 256 and
// sends nothing, as negative distances do.
INSTANTIATE_TEST_SUITE_P(Distances, EscMoveY,
                         ::testing::Values(FeedCase{0, 0}, FeedCase{5, 0}, FeedCase{6, 1}, FeedCase{9, 1},
                                           FeedCase{10, 1}, FeedCase{19, 1}, FeedCase{25, 2},
                                           FeedCase{-5, std::nullopt}, FeedCase{-10, std::nullopt}, FeedCase{2559, 255},
                                           FeedCase{2560, std::nullopt}));

TEST(EscBuilder, RulesQrAndPictures)
{
    EscReceiptBuilder builder;
    builder.drawDashedLine();
    builder.drawSolidLine(10, 8);
    builder.drawQR("https://example.test/r/1", Alignment::left, 0.9);
    // The small picture comes out at twice its size: 100 by 100 dots become 200 by 200, which is
    // 25 bytes wide.
    printtest::run(builder.drawImage(printtest::base64Png(printtest::filled(100, 100, Qt::black)), Alignment::left));
    printtest::run(
        builder.drawImage(printtest::base64Png(printtest::filled(800, 200, Qt::black)), Alignment::left, 0.1));
    printtest::run(builder.drawImage(
        printtest::base64Png(printtest::filled(40, 40, Qt::transparent, QImage::Format_ARGB32)), Alignment::left));
    // Valid base64 that holds no picture is skipped without an error; text that is not base64
    // throws, as the last check shows.
    printtest::run(builder.drawImage(QString::fromLatin1(QByteArray("not a picture").toBase64()), Alignment::left));

    const esc::Decoded decoded = esc::decode(builder.bytes());
    ASSERT_FALSE(decoded.truncated);
    // The dashed rule stands between two feeds of zero lines, the solid rule between two feeds of
    // one.
    QList<esc::Event> expectedHead = {esc::Feed{0}, esc::Text{QString(48, '-')}, esc::Feed{0},
                                      esc::Feed{1}, esc::Text{QString(48, '=')}, esc::Feed{1}};
    // Six events for the rules, one code and three pictures; the check also guards the fixed
    // indices below.
    ASSERT_GE(decoded.events.size(), 10);
    EXPECT_EQ(decoded.events.mid(0, 6), expectedHead);
    EXPECT_EQ(decoded.events[6], (esc::Event{esc::Qr{2, 4, 48, "https://example.test/r/1", true, 1}}));
    const auto rasters = decoded.all<esc::Raster>();
    // Four pictures were drawn, and the unreadable one left no raster.
    ASSERT_EQ(rasters.size(), 3);
    EXPECT_EQ(std::pair(rasters[0].widthBytes, rasters[0].height), std::pair(25, 200));
    // 800 by 200 dots come out as 400 by 100, with the proportions kept.
    EXPECT_EQ(std::pair(rasters[1].widthBytes, rasters[1].height), std::pair(50, 100));
    // Align 1 is expected although the call passed Alignment::left.
    EXPECT_EQ(rasters[0].align, 1);
    // 200 dots fill 25 bytes exactly, so no white padding bits occur and each byte must be 0xff.
    EXPECT_EQ(rasters[0].bits.count('\xff'), rasters[0].bits.size());
    EXPECT_EQ(rasters[2].bits.count('\0'), rasters[2].bits.size());  // transparent prints white
    EXPECT_THROW(printtest::run(builder.drawImage("%%not base64%%", Alignment::center)), std::invalid_argument);
}

TEST(EscBuilder, BuildHandsOverTheBody)
{
    EscReceiptBuilder builder;
    builder.write1(ReceiptLine("Thanks"));
    const ReceiptBuffer buffer = printtest::run(builder.build());
    // The builder still holds its bytes after build, and the buffer has the body without feeds,
    // cut or reset.
    EXPECT_EQ(buffer.bytes, builder.bytes());
    EXPECT_EQ(buffer.generator.paperSize(), PaperSize::mm80);
}

TEST(ReceiptLineStyle, SizesAndWeights)
{
    EXPECT_DOUBLE_EQ(ReceiptLine("a").style().fontSize, 33.6);
    // 39.2 / 14 = 2.8 pixels per unit of font size, so the 33.6 above belongs to size 12.
    EXPECT_DOUBLE_EQ(ReceiptLine("a").setFontSize(14).style().fontSize, 39.2);
    ReceiptLine line("a");
    // Set directly to show that setFontWeight without an argument replaces an earlier weight.
    line.fontWeight = 300;
    EXPECT_EQ(line.setFontWeight().style().fontWeight, 700);
    EXPECT_EQ(ReceiptLine("a").style().fontWeight, 400);
    EXPECT_EQ(ReceiptLine("a").invertedStyle().color, QColor(Qt::white));
    EXPECT_EQ(ReceiptLine("a").style().fontFamily, "Roboto");
    EXPECT_EQ(toString(Alignment::center), "Alignment.center");
    // The enum's value is not the printer's alignment code, where 1 means centred, so it must not
    // be cast into a command.
    EXPECT_EQ(int(Alignment::right), 1);
}

}  // namespace

TEST(EscBuilder, QrTextGoesOutAsUtf8)
{
    EscReceiptBuilder builder;
    // The text mixes one-, two- and three-byte characters: 11 characters become 14 bytes in UTF-8,
    // so a length counted in characters would cut the code's data short.
    builder.drawQR(QStringLiteral("42,Café-桌12"), Alignment::center, 0.4);
    const auto codes = esc::decode(builder.bytes()).all<esc::Qr>();
    ASSERT_EQ(codes.size(), 1);
    EXPECT_EQ(codes.first().data, QStringLiteral("42,Café-桌12").toUtf8()) << "the same text the picture form encodes";
}
