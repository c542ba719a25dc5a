/*
 * Pins the exact bytes of the frames sent to a Pax terminal and the reading of its answers,
 * without a network. A frame starts with 0x02, separates sections with 0x1c and fields with 0x1f,
 * and ends with 0x03 and an XOR check byte. Requests are built by paxRequest and compared byte by
 * byte; answers are framed by the fake terminal from lists of pieces and then parsed. Position
 * carries the meaning, so empty sections and fields must keep their place. The last tests draw
 * signature points into a PNG and inspect its pixels.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QImage>

#include "services/http/api_service/pax_api/pax_utils.h"
#include "support/fake_pax_terminal.h"
#include "support/test_util.h"

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// An absent tip and a tip of 0.0 are different inputs that must give the same frame, which is why
// the tip is optional here.
PaymentTerminalRequest paxRequest(double amount, std::optional<double> tip, const char* reference,
                                  std::optional<QString> transaction = std::nullopt, bool tipPrompt = false,
                                  bool signPrompt = false)
{
    PaymentTerminalRequest r(amount);
    r.tip = tip;
    r.ecrRefNum = QString::fromLatin1(reference);
    r.transactionNum = transaction;
    r.requestTip = tipPrompt;
    r.requestSignature = signPrompt;
    return r;
}

// The frame is built by a function, so the code under test runs inside the test and not while the
// cases are being registered.
struct FrameCase {
    const char* name;
    std::function<QByteArray()> build;
    QByteArray expected;
};

class FrameBytes : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameBytes, AreExact)
{
    const QByteArray frame = GetParam().build();
    // Comparing the spaced hex text makes a failure print readable bytes.
    EXPECT_EQ(frame.toHex(' '), GetParam().expected.toHex(' '));
}

// Amount and tip sections alone, between the type code and the account section.
QByteArray amountSection(const QByteArray& frame)
{
    // Piece 0 is the start byte with the command, 1 the version, 2 the type code and 3 the
    // amounts. value() gives an empty array when there are fewer pieces, so a short frame fails
    // the comparison instead of reading out of range.
    const QList<QByteArray> sections = frame.split(0x1c);
    return sections.value(3);
}

// In the first case 12.34 and 2.00 become "1234" and "200" in cents, and the signature prompt sets
// both SIGN and GETSIGN to 1. A void keeps its amount section, but empty. The case names become
// test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Pax, FrameBytes,
    ::testing::Values(
        FrameCase{
            "SaleWithTipAndSignaturePrompt",
            [] { return PaxUtils::commandFrame("Sale", paxRequest(12.34, 2.00, "1001", std::nullopt, false, true)); },
            hex("02 54 30 30 1C 31 2E 32 38 1C 30 31 1C 31 32 33 34 1F 32 30 30 1C 1F 1F 1F 1F 1F 31 1C 31 30 30 "
                "31 1F 1F 1F 1C 1C 1C 1C 1C 53 49 47 4E 3D 31 1F 54 49 50 52 45 51 3D 30 1F 47 45 54 53 49 47 4E "
                "3D 31 1F 52 45 43 45 49 50 54 50 52 49 4E 54 3D 30 03 14")},
        FrameCase{
            "VoidHasEmptySectionsAndOneFsForInfo",
            [] { return PaxUtils::commandFrame("Void", paxRequest(0, 0.0, "1001", "12")); },
            hex("02 54 30 30 1C 31 2E 32 38 1C 31 36 1C 1C 1C 31 30 30 31 1F 1F 1F 31 32 1C 1C 1C 1C 1C 1C 03 45")},
        FrameCase{"EbtFood",
                  [] {
                      // The type "food" travels as the letter F in the fourth account field, and
                      // its amount section is a single "0".
                      auto r = paxRequest(0, 0.0, "ab12");
                      r.ebtType = "food";
                      return PaxUtils::ebtCommandFrame(r);
                  },
                  hex("02 54 30 34 1C 31 2E 32 38 1C 32 33 1C 30 1C 1F 1F 1F 46 1C 61 62 31 32 1F 1F 1F 1C 1C 53 49 47 "
                      "4E 3D 30 1F 54 49 50 52 45 51 3D 30 1F 47 45 54 53 49 47 4E 3D 30 1F 52 45 43 45 49 50 54 50 52 "
                      "49 4E 54 3D 30 03 62")},
        FrameCase{"BatchClose", [] { return PaxUtils::batchCloseFrame(); },
                  hex("02 42 30 30 1C 31 2E 32 38 1C 1C 03 48")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PaxFrames, Base64IsTheStandardTextOfTheBytes)
{
    EXPECT_EQ(PaxUtils::getCommandBase64("Sale", paxRequest(12.34, 2.00, "1001", std::nullopt, false, true)),
              "AlQwMBwxLjI4HDAxHDEyMzQfMjAwHB8fHx8fMRwxMDAxHx8fHBwcHBxTSUdOPTEfVElQUkVRPTAfR0VUU0lHTj0xH1JFQ0VJUFRQUklO"
              "VD0wAxQ=");
    // These are the bytes of the BatchClose case above, so the two expectations must change
    // together.
    EXPECT_EQ(PaxUtils::getBatchCloseCommandBase64(), "AkIwMBwxLjI4HBwDSA==");
}

TEST(PaxFrames, AmountSectionsFollowTheTipAndCentRules)
{
    struct Case {
        const char* type;
        double amount;
        std::optional<double> tip;
        QByteArray section;
    } cases[] = {
        {"Adjust", 3.00, 0.0, "300"},        // no TipAmount field for a zero tip
        {"Sale", 10, std::nullopt, "1000"},  // nor for an absent one
        {"Sale", 0.285, 0.0, "29"},          // the one cents rule: half a cent up, whatever the binary neighbour
        {"Sale", 2.675, 0.0, "268"},         // 267.5 after the product
        {"Sale", 1.0, 0.015,
         "100\x1f"
         "2"},  // half a cent of tip rounds away from zero
        {"Void", 0, 1.0,
         "\x1f"
         "100"},  // no amount, the tip keeps its position
    };
    for (const auto& c : cases) {
        const QByteArray frame = PaxUtils::commandFrame(c.type, paxRequest(c.amount, c.tip, "r"));
        EXPECT_EQ(amountSection(frame), c.section) << c.type << " " << c.amount;
        EXPECT_EQ(frame.split(0x1c).value(2), PaxUtils::transactionTypeCode(c.type).toLatin1());
    }
    auto cash = paxRequest(0, 0.0, "ab12");
    // Cash balances differ from food in two places: the amount section has a second "0" field, and
    // the letter is C.
    cash.ebtType = "Cash";
    const QByteArray frame = PaxUtils::ebtCommandFrame(cash);
    EXPECT_EQ(amountSection(frame),
              "0\x1f"
              "0");
    EXPECT_TRUE(
        frame.contains("\x1f\x1f\x1f"
                       "C\x1c"));
}

// Names match by exact case, and an unknown name gives "00" without an error. "Refund" is unknown
// too; the name with a code is "Return".
TEST(PaxFrames, TransactionTypeCodes)
{
    const std::pair<const char*, const char*> codes[] = {{"Sale", "01"},     {"Return", "02"},          {"Auth", "03"},
                                                         {"PostAuth", "04"}, {"Adjust", "06"},          {"Void", "16"},
                                                         {"Inquiry", "23"},  {"IncrementalAuth", "33"}, {"sale", "00"},
                                                         {"Refund", "00"}};
    for (const auto& [name, code] : codes) EXPECT_EQ(PaxUtils::transactionTypeCode(name), code) << name;
}

TEST(PaxFrames, ACheckCharacterOfZeroIsTheByteZero)
{
    // The start byte is left out of the XOR and the end byte is counted: 0x41 ^ 0x42 = 0x03, and
    // 0x03 ^ 0x03 = 0. The literal is split because "\x02AB" would be read as one long hex escape.
    EXPECT_EQ(PaxUtils::calculateLRC(QByteArray("\x02"
                                                "AB\x03")),
              '\0');
    // Some reference makes the whole frame XOR to zero; its check byte must be 0x00, not "0".
    const QByteArray letters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // Tries the 62 * 62 = 3844 two-character references; n = 63, for example, gives "11".
    for (int n = 0; n < letters.size() * letters.size(); ++n) {
        const QByteArray reference = QByteArray(1, letters[n / letters.size()]) + letters[n % letters.size()];
        const QByteArray frame = PaxUtils::commandFrame("Void", paxRequest(0, 0.0, reference.constData(), "12"));
        // The check byte is computed again from the frame without its last byte, so the search
        // does not rely on the byte being tested.
        if (PaxUtils::calculateLRC(frame.left(frame.size() - 1)) != 0) continue;
        EXPECT_EQ(frame.back(), '\0');
        // With two-character references and the transaction "12" the frame is 30 bytes long, so a
        // zero check byte may not be dropped from its end.
        EXPECT_EQ(frame.size(), 30);
        return;
    }
    // Without this line the test would pass without having checked anything if no reference
    // matched.
    FAIL() << "no reference gave a zero check character";
}

TEST(PaxFrames, HexHelpersRoundTrip)
{
    // The accented letter becomes the single byte e9, its Latin-1 code, and not the two bytes of
    // UTF-8. The way back also accepts leading and doubled spaces.
    EXPECT_EQ(PaxUtils::stringToHex(QStringLiteral("A\x1c\u00e9")), "41 1c e9");
    EXPECT_EQ(PaxUtils::hexToString(" 41  1c e9"), QStringLiteral("A\x1c\u00e9"));
    EXPECT_EQ(PaxUtils::base64ToHex("AkIwMBwxLjI4HBwDSA=="), "02 42 30 30 1c 31 2e 32 38 1c 1c 03 48");
    EXPECT_EQ(PaxUtils::hexToBase64("02 42 30 30 1c 31 2e 32 38 1c 1c 03 48"), "AkIwMBwxLjI4HBwDSA==");
}

// --- answers ---

QString answer(const QStringList& pieces)
{
    return QString::fromUtf8(FakePaxTerminal::answerFrame(pieces));
}

// Empty strings in the list still produce separators, which keeps the later fields in their
// positions.
QString us(const QStringList& fields)
{
    return fields.join(QChar(char16_t(0x1f)));
}

// Dereferences the task's result without a check, so it is only for texts that are expected to
// parse.
PaymentResponse parsed(const QString& text)
{
    return *testutil::runTask(PaxUtils::parsePaymentResponse(text, "10.0.0.7"));
}

TEST(PaxAnswers, AnApprovalFillsThePaymentResponse)
{
    // Amounts are read by position and divided by 100: field 0 is the total, 1500 to 15.00; field
    // 2 the tip, 300 to 3.00; field 5 the tax, 120 to 1.20. The sale amount is 15 - 3 = 12, with
    // the tax still in it. The card code "02" gives MasterCard.
    const QString text = answer({"0", "T01", "1.28", "000000", "OK", us({"00", "APPROVAL", "A1B2", "REF9"}), "01",
                                 us({"1500", "0", "300", "0", "0", "120", "", ""}),
                                 us({"4111", "0", "1226", "", "", "", "02", "JANE DOE", "", "", "1"}),
                                 us({"77", "1001", "20240501"}), "", "", "", us({"EDCTYPE=CREDIT", "X=1"})});
    const PaymentResponse r = parsed(text);
    EXPECT_EQ(r.resultCode, "000000");
    EXPECT_EQ(r.message, "OK");
    EXPECT_EQ(r.terminalIP, "10.0.0.7");
    EXPECT_EQ(r.terminalPort, "10009");
    EXPECT_EQ(r.creditTerminalType, "pax");
    EXPECT_EQ(r.transactionNumber, "77");
    EXPECT_EQ(r.ecrRefNum, "1001");
    EXPECT_EQ(r.cardNum, "4111");
    EXPECT_EQ(r.nameOnCard, "JANE DOE");
    EXPECT_EQ(r.cardType, "MasterCard");
    EXPECT_DOUBLE_EQ(r.totalAmount, 15);
    EXPECT_DOUBLE_EQ(r.tipAmount, 3);
    EXPECT_DOUBLE_EQ(r.taxAmount, 1.2);
    EXPECT_DOUBLE_EQ(r.saleAmount, 12);
    EXPECT_EQ(r.statusID, 5);
    EXPECT_EQ(r.authCode, "A1B2");
    EXPECT_EQ(r.transactionType, "CREDIT");
    EXPECT_EQ(r.signature, "");
    EXPECT_TRUE(r.transactionTime->contains(QLatin1Char(' ')));
}

TEST(PaxAnswers, ShortAnswersAndOddHostSections)
{
    // Five pieces are enough for a readable answer. The sections that are missing give zeros,
    // empty texts and the card type "Other".
    const PaymentResponse refusal = parsed(answer({"0", "T01", "1.28", "100001", "DECLINED"}));
    EXPECT_EQ(refusal.resultCode, "100001");
    EXPECT_EQ(refusal.message, "DECLINED");
    EXPECT_DOUBLE_EQ(refusal.totalAmount, 0);
    EXPECT_EQ(refusal.cardType, "Other");
    EXPECT_EQ(refusal.signature, "");
    EXPECT_EQ(refusal.authCode, "");

    // The host section may end early: the third field is the authorisation code and the fourth the
    // reference, and each is empty when absent.
    const PaxHttpResponse three =
        PaxUtils::parseAnswer(answer({"0", "T01", "1.28", "000000", "OK", us({"00", "OK", "AUTH"})}));
    EXPECT_EQ(three.hostInformation.authCode, "AUTH");
    EXPECT_EQ(three.hostInformation.hostReferenceNumber, "");
    const PaxHttpResponse two = PaxUtils::parseAnswer(answer({"0", "T01", "1.28", "000000", "OK", us({"00", "OK"})}));
    EXPECT_EQ(two.hostInformation.authCode, "");
    EXPECT_EQ(two.hostInformation.hostResponseMessage, "OK");

    // Text before STX is piece 0 and is ignored; an amount that is not a number counts as 0.
    const PaymentResponse odd = parsed("junk" + answer({"0", "T01", "1.28", "000000", "OK", us({"0", "m"}), "01",
                                                        us({"abc", "", "", "", "", "", "", ""})}));
    EXPECT_EQ(odd.resultCode, "000000");
    EXPECT_DOUBLE_EQ(odd.totalAmount, 0);
}

TEST(PaxAnswers, UnreadableAnswersThrow)
{
    const QString noEtx = QChar(char16_t(0x02)) + QStringLiteral(
                                                      "0\x1cT01\x1c"
                                                      "1.28\x1c"
                                                      "000000\x1cOK");
    // This frame is valid, and the last two cases damage only its check character: one flips its
    // lowest bit, the other removes it.
    const QString approved = answer({"0", "T01", "1.28", "000000", "APPROVED"});
    const QString cases[] = {
        noEtx,
        answer({"0", "T01", "1.28", "000000"}),              // no response message
        answer({"0", "T01", "1.28", "000000", "OK", "00"}),  // host section of one field
        answer({"0", "T01", "1.28", "000000", "OK", us({"0", "m"}), "01", us({"1", "2"})}),  // short amounts
        approved.chopped(1) + QChar(char16_t(approved.back().unicode() ^ 1)),                // a wrong check character
        approved.chopped(1),                                                                 // none at all
    };
    for (const auto& text : cases) {
        EXPECT_THROW(PaxUtils::parseAnswer(text), PaxFrameError) << text.toStdString();
        bool threw = false;
        // The same text must also fail through the asynchronous parser, where the exception
        // surfaces only at the co_await.
        auto wrapper = [&]() -> QCoro::Task<> {
            try {
                co_await PaxUtils::parsePaymentResponse(text, "a");
            } catch (const PaxFrameError&) {
                threw = true;
            }
        };
        testutil::runTask(wrapper());
        EXPECT_TRUE(threw);
    }
}

// Codes match as two-character texts: "1" is not "01" and reads "Other", as do "06" and an empty
// code.
TEST(PaxAnswers, CardTypeCodes)
{
    const std::pair<const char*, const char*> names[] = {{"01", "Visa"},     {"02", "MasterCard"}, {"03", "Amex"},
                                                         {"04", "Discover"}, {"05", "Diner Club"}, {"06", "Other"},
                                                         {"07", "JCB"},      {"", "Other"},        {"1", "Other"}};
    for (const auto& [code, name] : names) EXPECT_EQ(PaxUtils::cardTypeName(code), name) << code;
}

TEST(PaxAnswers, ExtendedDataValues)
{
    // The signature value holds commas, carets and a tilde, so only the bar may end a value. An
    // empty value and a missing key both read as an empty text and cannot be told apart.
    const QString x = QStringLiteral("EDCTYPE=CREDIT|SIGNDATA=1,2^3,4^5,6^~|LAST=");
    EXPECT_EQ(PaxUtils::valueFromExtData(x, "EDCTYPE"), "CREDIT");
    EXPECT_EQ(PaxUtils::valueFromExtData(x, "SIGNDATA"), "1,2^3,4^5,6^~");
    EXPECT_EQ(PaxUtils::valueFromExtData(x, "LAST"), "");
    EXPECT_EQ(PaxUtils::valueFromExtData(x, "MISSING"), "");
}

QImage png(const QString& base64)
{
    return QImage::fromData(QByteArray::fromBase64(base64.toLatin1()), "PNG");
}

// Pixels lighter than mid-grey do not count, so the faint edges of a smoothed line are left out.
int darkPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) < 128;
    return n;
}

TEST(PaxAnswers, SignaturePointsAreDrawnWithoutTheLastOne)
{
    // The account section is given eleven empty fields to keep its full length. Of the three
    // points, (1,2) and (3,4) are drawn and (5,6) is not.
    const QString text = answer({"0", "T01", "1.28", "000000", "OK", us({"0", "m"}), "01",
                                 us({"100", "0", "0", "0", "0", "0", "", ""}), us(QStringList(11, QString())),
                                 us({"1", "2", "3"}), "", "", "", us({"EDCTYPE=CREDIT", "SIGNDATA=1,2^3,4^5,6^~"})});
    const PaymentResponse r = parsed(text);
    EXPECT_EQ(r.transactionType, "CREDIT");
    EXPECT_GT(darkPixels(png(*r.signature)), 0);  // a pen of 2 at scale 100: a broad stroke
    // One diagonal from (10,20) to (110,120) fitted into 200×200 and centred: (50,50) to (250,250).
    const QImage image = png(PaxUtils::signatureToBase64Png("10,20^110,120^500,600^~"));
    ASSERT_EQ(image.size(), QSize(300, 300));
    // (150,150) is the middle of the stroke and (60,60) lies near its start; (150,60) is well off
    // the line, and (270,270) is past its end at 250.
    EXPECT_LT(qGray(image.pixel(150, 150)), 128);
    EXPECT_LT(qGray(image.pixel(60, 60)), 128);
    EXPECT_EQ(qGray(image.pixel(150, 60)), 255);
    EXPECT_EQ(qGray(image.pixel(270, 270)), 255);  // nothing towards the undrawn (5,6)
}

TEST(PaxAnswers, SignatureEdgeCases)
{
    EXPECT_EQ(PaxUtils::signatureToBase64Png(""), "");
    // With the last point dropped, one point leaves nothing and two leave a single point, so there
    // is no line to draw. The result is still a blank image of full size, whereas empty data gives
    // no image at all.
    for (const char* data : {"7,7", "1,2^3,4"}) {
        const QImage image = png(PaxUtils::signatureToBase64Png(data));
        ASSERT_EQ(image.size(), QSize(300, 300)) << data;
        EXPECT_EQ(darkPixels(image), 0) << data;
    }
    EXPECT_THROW(PaxUtils::signatureToBase64Png("1,2^x,y^3"), PaxFrameError);
    // An approval with unreadable points is kept, without a signature.
    const PaymentResponse r = parsed(
        answer({"0", "T01", "1.28", "000000", "OK", us({"0", "m"}), "01", us({"100", "0", "0", "0", "0", "0", "", ""}),
                us(QStringList(11, QString())), us({"1", "2", "3"}), "", "", "", "SIGNDATA=oops"}));
    EXPECT_EQ(r.resultCode, "000000");
    EXPECT_EQ(r.signature, "");
}

TEST(PaxAnswers, EbtAndBatchAnswers)
{
    const QString ebt = answer({"0", "T05", "1.28", "000000", "OK", us({"0", "m"}), "23",
                                us({"0", "0", "0", "0", "0", "0", "1250", "3075"}),
                                us({"5077", "", "", "F", "", "", "", "", "", "", ""})});
    const PaymentResponse r = *testutil::runTask(PaxUtils::parseEbtBalanceResponse(ebt));
    EXPECT_EQ(r.isSuccess, true);
    EXPECT_EQ(r.message, "OK");
    // Balances keep the number that was sent, so 1250 stays 1250, unlike a sale's total, where
    // 1500 is read as 15.
    EXPECT_DOUBLE_EQ(r.ebtCashBalance, 1250);
    EXPECT_DOUBLE_EQ(r.ebtFoodBalance, 3075);
    EXPECT_EQ(r.account, "5077");
    // A refusal is returned with isSuccess false and does not throw.
    const PaymentResponse failed =
        *testutil::runTask(PaxUtils::parseEbtBalanceResponse(answer({"0", "T05", "1.28", "100001", "NO"})));
    EXPECT_EQ(failed.isSuccess, false);

    const PaxHttpResponse batch = PaxUtils::parseBatchCloseResponse(
        answer({"0", "B01", "1.28", "000000", "BATCH OK", us({"0", "m", "AUTH"}), "01"}));
    EXPECT_EQ(batch.command, "B01");
    EXPECT_EQ(batch.responseMessage, "BATCH OK");
    // The answer does carry a host section and a type code, but the batch reading leaves both at
    // their defaults.
    EXPECT_EQ(batch.hostInformation, PaxHostInformation{});
    EXPECT_EQ(batch.transactionType, "");
    // Pins the order of the keys as well: the first one written must be "status".
    EXPECT_EQ(QString::fromStdString(batch.toJson().begin().key()), "status");
}

}  // namespace
