// Fixed command bytes and the raster encoding.
#include <gtest/gtest.h>

#include "print_test_util.h"
#include "support/escpos_decoder.h"
#include "tillprint/buffer/raster_encoder.h"
#include "tillprint/buffer/receipt_buffer.h"
#include "tillprint/network_printer/printer_address.h"

using namespace tillprint;
namespace esc = testutil::escpos;
using printtest::bytesOf;

namespace {

// `beep` holds the bytes expected between the cut and the reset; it is empty where no beep command
// may appear at all.
struct TailCase {
    int beeps;
    QByteArray beep;
};

class ReceiptTail : public ::testing::TestWithParam<TailCase> {};

TEST_P(ReceiptTail, FeedsCutBeepAndReset)
{
    const ReceiptBuffer buffer{EscPosGenerator(), QByteArray("body")};
    // The tail has a fixed order: body, five line feeds, GS V 48 for the cut, the beep if there is
    // one, and ESC @ last. The feeds must come before the cut, or the last printed lines would
    // still be below the knife.
    const QByteArray expected =
        QByteArray("body") + bytesOf({10, 10, 10, 10, 10, 29, 86, 48}) + GetParam().beep + bytesOf({27, 64});
    EXPECT_EQ(buffer.finishedBytes(GetParam().beeps), expected);
    // finishedBytes works on a copy, so the stored body stays bare and can be finished again
    // without a doubled tail.
    EXPECT_EQ(buffer.bytes, "body");
}

// Counts of zero and below give no beep command, and counts above nine are held at nine: 12 gives
// 27 66 9 9, the same bytes as 9.
INSTANTIATE_TEST_SUITE_P(Beeps, ReceiptTail,
                         ::testing::Values(TailCase{-1, {}}, TailCase{0, {}}, TailCase{1, bytesOf({27, 66, 1, 9})},
                                           TailCase{3, bytesOf({27, 66, 3, 9})}, TailCase{9, bytesOf({27, 66, 9, 9})},
                                           TailCase{12, bytesOf({27, 66, 9, 9})}));

TEST(Commands, DrawerPulse)
{
    EXPECT_EQ(EscPosGenerator().drawer(), bytesOf({27, 112, 48, 51, 48}));
    // The same bytes are read back through the decoder, which ties its Drawer event to the three
    // parameter bytes.
    EXPECT_EQ(esc::decode(EscPosGenerator().drawer()).all<esc::Drawer>(), (QList<esc::Drawer>{{48, 51, 48}}));
}

struct RasterCase {
    int width, height;
    // Expected strip heights from top to bottom; they add up to the picture's height.
    QList<int> strips;
    int widthBytes;
};

class RasterStrips : public ::testing::TestWithParam<RasterCase> {};

TEST_P(RasterStrips, SplitAndWiden)
{
    const auto& c = GetParam();
    const QByteArray bytes = encodeRasterImage(EscPosGenerator(), printtest::filled(c.width, c.height, Qt::black));
    const esc::Decoded decoded = esc::decode(bytes);
    ASSERT_FALSE(decoded.truncated);
    QList<int> strips;
    for (const auto& r : decoded.all<esc::Raster>()) {
        strips << r.height;
        EXPECT_EQ(r.widthBytes, c.widthBytes);
        // No alignment is passed above, so this fixes the encoder's default: 1, which is centred
        // in ESC a.
        EXPECT_EQ(r.align, 1);
    }
    EXPECT_EQ(strips, c.strips);
}

// A strip holds at most 1662 rows: 1663 leaves a strip of one row, and 4000 = 1662 + 1662 + 676.
// Widths are rounded up to whole bytes, so 570 dots become 576 = 72 * 8 and a single dot still
// takes one byte.
INSTANTIATE_TEST_SUITE_P(Sizes, RasterStrips,
                         ::testing::Values(RasterCase{576, 1662, {1662}, 72}, RasterCase{576, 1663, {1662, 1}, 72},
                                           RasterCase{576, 4000, {1662, 1662, 676}, 72}, RasterCase{570, 10, {10}, 72},
                                           RasterCase{1, 1, {1}, 1}));

TEST(Raster, BlockHeaderBitsAndThreshold)
{
    QImage image(570, 2, QImage::Format_RGB32);
    image.fill(Qt::black);
    // The greys sit on both sides of the threshold: 127 must print black and 128 must stay white.
    image.setPixel(1, 1, qRgb(127, 127, 127));
    image.setPixel(2, 1, qRgb(128, 128, 128));
    image.setPixel(3, 1, qRgb(255, 255, 255));
    const QByteArray bytes = encodeRasterImage(EscPosGenerator(), image, Alignment::left);
    // ESC a 0 sets left alignment, then GS v 0 with mode 0 carries the width in bytes (72, 0) and
    // the height in dots (2, 0), low byte first.
    EXPECT_EQ(bytes.left(11), bytesOf({27, 97, 0, 29, 118, 48, 0, 72, 0, 2, 0}));
    const auto raster = esc::decode(bytes).all<esc::Raster>().value(0);
    EXPECT_TRUE(raster.dot(0, 0));
    EXPECT_TRUE(raster.dot(569, 0));
    for (int x = 570; x < 576; ++x) EXPECT_FALSE(raster.dot(x, 0)) << "widened column " << x;
    EXPECT_TRUE(raster.dot(1, 1));
    EXPECT_FALSE(raster.dot(2, 1));
    EXPECT_FALSE(raster.dot(3, 1));
    // A row takes 72 bytes, so byte 72 starts the second row. The leftmost dot is the highest bit:
    // dots 0 and 1 are black, 2 and 3 white, 4 to 7 black.
    EXPECT_EQ(uchar(raster.bits[72]), 0b11001111);
}

struct AddressCase {
    const char* text;
    const char* host;  // empty: not an address
};

class PrinterAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(PrinterAddress, ReadsDottedQuadsAsDecimal)
{
    const QString text = QString::fromUtf8(GetParam().text);
    const auto address = printerHostAddress(text);
    // Both functions must agree on each text, or a key could pass the check and then have no
    // address.
    EXPECT_EQ(isIpAddress(text), address.has_value());
    EXPECT_EQ(address ? address->toString() : QString(), QString::fromUtf8(GetParam().host));
}

// Leading zeros are decimal padding, not octal: "010" is 10 and not 8. Hex parts, four-digit
// parts, empty parts, a trailing space and an IPv6 scope are refused, while a long IPv6 form comes
// back shortened.
INSTANTIATE_TEST_SUITE_P(
    Keys, PrinterAddress,
    ::testing::Values(AddressCase{"192.168.1.30", "192.168.1.30"}, AddressCase{"010.000.000.001", "10.0.0.1"},
                      AddressCase{"192.168.001.010", "192.168.1.10"}, AddressCase{"0.0.0.0", "0.0.0.0"},
                      AddressCase{"255.255.255.255", "255.255.255.255"}, AddressCase{"192.168.1.300", ""},
                      AddressCase{"1.2.3", ""}, AddressCase{"1.2.3.4.5", ""}, AddressCase{"1.2.3.4 ", ""},
                      AddressCase{"0x7f.0.0.1", ""}, AddressCase{"1234.1.1.1", ""}, AddressCase{"1..2.3", ""},
                      AddressCase{"", ""}, AddressCase{"kitchen", ""}, AddressCase{"USB", ""},
                      AddressCase{"::1", "::1"}, AddressCase{"2001:db8::1", "2001:db8::1"},
                      AddressCase{"2001:0db8:0000:0000:0000:0000:0000:0001", "2001:db8::1"},
                      AddressCase{"fe80::1%eth0", ""}, AddressCase{"2001:db8::g", ""}));

}  // namespace
