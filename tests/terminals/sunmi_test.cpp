#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/sunmi.h"
#include "platform/sunmi_card_reader.h"
#include "platform/sunmi_sierra.h"
#include "services/http/api_service/payment_terminal_api/payment_terminal_api.h"
#include "services/http/api_service/sunmi_sierra/sunmi_sierra_service.h"
#include "support/fake_method_channel.h"
#include "terminals/terminal_fixture.h"

namespace {

class Sunmi : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        LocalStorage::setDeviceBrand(QStringLiteral("sunmi"));
        LocalStorage::setTerminalName(QStringLiteral("Counter 1"));
    }
    QVariantMap args(int i) const { return sierra.calls().at(i).arguments.toMap(); }

    FakeMethodChannel sierra{QStringLiteral("sunmi_sierra")};
};

const QString kApproved = QStringLiteral(
    R"({"responseCode":"00","data":{"dataTimestamp":"2026-12-15 10:00:00","response":{"approvedAmount":1234,)"
    R"("approvedTip":200,"orderId":"O-1","cardName":"VISA","transactionId":"T-1","resultCode":"0",)"
    R"("resultMsg":"APPROVED","approvalCode":"AP1","maskedPan":"************4321"}}})");

bool isNewReference(const QVariant& uuid, const QString& sale)
{
    static const QRegularExpression form(QStringLiteral("^[0-9a-f]{16}$"));
    return form.match(uuid.toString()).hasMatch() && uuid.toString() != sale;
}

TEST_F(Sunmi, ALocalSaleSendsCentsAndReadsTheApproval)
{
    sierra.answer(kApproved);
    const PaymentResult r = run(PaymentTerminalApi("local").payCC("R-1", false, 12.34, 2.00));
    ASSERT_EQ(sierra.calls().size(), 1);
    EXPECT_EQ(sierra.calls()[0].method, "purchase");
    EXPECT_EQ(args(0), (QVariantMap{{"uuid", "R-1"}, {"paidAmount", qint64(1234)}, {"tips", qint64(200)}}));
    ASSERT_TRUE(r.success) << r.message.toStdString();
    const PaymentResponse& p = *r.paymentResponse;
    EXPECT_DOUBLE_EQ(p.saleAmount, 12.34);
    EXPECT_DOUBLE_EQ(p.tipAmount, 2.00);
    EXPECT_DOUBLE_EQ(p.totalAmount, 14.34);
    EXPECT_EQ(p.ecrRefNum, "O-1");
    EXPECT_EQ(p.cardType, "VISA");
    EXPECT_EQ(p.transactionNumber, "T-1");
    EXPECT_EQ(p.transactionType, "credit");
    EXPECT_EQ(p.resultCode, "0");
    EXPECT_EQ(p.message, "APPROVED");
    EXPECT_EQ(p.authCode, "AP1");
    EXPECT_EQ(p.transactionTime, "2026-12-15 10:00:00");
    EXPECT_EQ(p.creditTerminalType, "sunmi");
    EXPECT_EQ(p.terminalIP, "sunmi");
    EXPECT_EQ(p.terminalPort, "");
    EXPECT_EQ(p.cardNum, "4321");
    EXPECT_EQ(p.statusID, 5);
    EXPECT_TRUE(r.message.isEmpty());

    // Cents are rounded, not cut: 1.15 is 114.99999... as a product.
    sierra.answer(kApproved);
    run(PaymentTerminalApi("local").payCC("R-2", false, 1.15, 0.29));
    EXPECT_EQ(args(1).value("paidAmount"), qint64(115));
    EXPECT_EQ(args(1).value("tips"), qint64(29));

    // On any other device brand "local" has no driver.
    LocalStorage::setDeviceBrand(QStringLiteral("pax"));
    EXPECT_EQ(run(PaymentTerminalApi("local").payCC("R-3", false, 1, 0)).message, PaymentTerminalApi::kNotSetUpText);
    EXPECT_EQ(sierra.calls().size(), 2);
}

TEST_F(Sunmi, ChannelAnswersBecomeResults)
{
    struct Case {
        const char* name;
        QVariant answer;  // invalid: the channel has no implementation
        bool success;
        QString message;  // expected failure text, or a part of it
    };
    const QList<Case> cases = {
        {"declined", QStringLiteral(R"({"responseCode":"05","msg":"Card declined"})"), false, "Card declined"},
        {"000 is not a sale's success", QStringLiteral(R"({"responseCode":"000","msg":"odd"})"), false, "odd"},
        {"failure without msg", QStringLiteral(R"({"responseCode":"05"})"), false, "has no message"},
        {"approval without amounts", QStringLiteral(R"({"responseCode":"00","data":{"response":{"orderId":"O"}}})"),
         false, "has no amount"},
        {"not JSON", QStringLiteral("OK"), false, "not a JSON object"},
        {"not a text", QVariantMap{{"responseCode", "00"}}, false, "did not answer a text"},
        {"no pan",
         QStringLiteral(R"({"responseCode":"00","data":{"response":{"approvedAmount":500,"approvedTip":0}}})"), true,
         ""},
        {"not implemented", QVariant(), false, "sunmi_sierra"},
    };
    for (const auto& c : cases) {
        if (c.answer.isValid()) sierra.answer(c.answer);
        const PaymentResult r = run(PaymentTerminalApi("local").payCC("R-9", true, 5, 0));
        EXPECT_EQ(r.success, c.success) << c.name;
        EXPECT_TRUE(r.message.contains(c.message)) << c.name << ": " << r.message.toStdString();
        if (r.success) EXPECT_EQ(r.decline, DeclineKind::None) << c.name;
        // The reader's codes besides "00" name no reason.
        if (QString(c.name) == "declined") EXPECT_EQ(r.decline, DeclineKind::Declined) << c.name;
        if (r.success) {
            EXPECT_EQ(r.paymentResponse->cardNum, std::nullopt) << c.name;
            EXPECT_EQ(r.paymentResponse->transactionTime, std::nullopt) << c.name;
            EXPECT_DOUBLE_EQ(r.paymentResponse->totalAmount, 5) << c.name;
        }
    }
}

TEST_F(Sunmi, FollowUpsCarryANewReferenceAndNameTheSale)
{
    PaymentTerminalApi api("sunmi");
    sierra.answer(kApproved);
    EXPECT_TRUE(run(api.voidCC("sunmi", "R-1", "T-1", 14.34)));
    EXPECT_EQ(sierra.calls()[0].method, "voidTransaction");
    EXPECT_TRUE(isNewReference(args(0).value("uuid"), "R-1"));
    EXPECT_EQ(args(0).value("transactionOrderId"), "R-1");

    sierra.answer(QStringLiteral(R"({"responseCode":"00","data":{"response":{"approvedTip":346,"orderId":"O-1"}}})"));
    EXPECT_TRUE(run(api.tipAdjustCC("sunmi", "R-1", "T-1", 3.456, 20)));
    EXPECT_EQ(sierra.calls()[1].method, "tipAdjustment");
    EXPECT_TRUE(isNewReference(args(1).value("uuid"), "R-1"));
    EXPECT_EQ(args(1).value("transactionOrderId"), "R-1");
    EXPECT_EQ(args(1).value("tips"), qint64(346));

    sierra.answer(QStringLiteral(R"({"responseCode":"00","data":{"response":{"resultCode":"0"}}})"));
    EXPECT_TRUE(run(api.doBatch("sunmi", "")));
    EXPECT_EQ(sierra.calls()[2].method, "batchClose");
    EXPECT_TRUE(isNewReference(args(2).value("uuid"), "R-1"));
    EXPECT_EQ(args(2).size(), 1);

    QSet<QString> references;
    for (int i = 0; i < 3; ++i) references.insert(args(i).value("uuid").toString());
    EXPECT_EQ(references.size(), 3) << "every follow-up has a reference of its own";

    for (const char* line :
         {"info: [Sunmi Sierra] Void requested: R-1", "info: [Sunmi Sierra] Tips adjust requested: R-1, tips: 3.46",
          "info: [Sunmi Sierra] Batch requested"})
        EXPECT_TRUE(log.lines.contains(QString::fromLatin1(line))) << line << "\n" << log.all().toStdString();

    sierra.answer(QStringLiteral(R"({"responseCode":"12","msg":"Already voided"})"));
    EXPECT_FALSE(run(api.voidCC("sunmi", "R-1", "T-1", 14.34)));
    EXPECT_FALSE(run(api.doBatch("sunmi", ""))) << "not implemented fails cleanly";
}

TEST_F(Sunmi, TheServiceBuildsEachOperationsResponse)
{
    SunmiSierraService service;
    PaymentTerminalRequest request(0);
    request.ecrRefNum = QStringLiteral("R-1");
    request.terminalIP = QStringLiteral("sunmi");
    request.tip = 2.0;

    sierra.answer(kApproved);
    const PaymentResult voided = run(service.voidTransaction(request));
    ASSERT_TRUE(voided.success);
    EXPECT_EQ(voided.paymentResponse->statusID, 3);
    EXPECT_EQ(voided.paymentResponse->terminalIP, "sunmi");
    EXPECT_EQ(voided.paymentResponse->terminalPort, std::nullopt);
    EXPECT_DOUBLE_EQ(voided.paymentResponse->totalAmount, 14.34);

    sierra.answer(kApproved);
    const PaymentResult tipped = run(service.tipAdjust(request));
    ASSERT_TRUE(tipped.success);
    EXPECT_EQ(tipped.paymentResponse->statusID, 2);
    EXPECT_DOUBLE_EQ(tipped.paymentResponse->tipAmount, 2.0);
    EXPECT_DOUBLE_EQ(tipped.paymentResponse->saleAmount, 0) << "a tip adjustment sets no sale amount";
    EXPECT_EQ(tipped.paymentResponse->cardNum, std::nullopt);
    EXPECT_EQ(tipped.paymentResponse->ecrRefNum, "O-1");

    sierra.answer(kApproved);
    const PaymentResult batch = run(service.batchClose());
    ASSERT_TRUE(batch.success);
    EXPECT_EQ(batch.paymentResponse->statusID, std::nullopt);
    EXPECT_EQ(batch.paymentResponse->ecrRefNum, std::nullopt);
    EXPECT_EQ(batch.paymentResponse->resultCode, "0");
    EXPECT_EQ(batch.paymentResponse->creditTerminalType, "sunmi");
}

// A platform installed in place of the channel gets the calls unchanged.
class RecordingReader : public SunmiCardReaderPlatform {
public:
    QCoro::Task<QString> voidOrder(QString uuid, QString orderNumber) override
    {
        seen = uuid + '|' + orderNumber;
        co_return QStringLiteral(R"({"responseCode":"501"})");
    }
    QCoro::Task<QString> captureOrder(QString uuid, QString orderNumber, qint64 tips) override
    {
        seen = uuid + '|' + orderNumber + '|' + QString::number(tips);
        co_return QStringLiteral(R"({"responseCode":"000"})");
    }
    QString seen;
};

TEST_F(Sunmi, TheCardReaderAndPrinterChannels)
{
    FakeMethodChannel reader(QStringLiteral("sunmi_card_reader"));
    reader.answer(QStringLiteral(R"({"responseCode":"000"})"));
    EXPECT_EQ(run(SunmiCardReader::voidOrder("U1", "T-7")), R"({"responseCode":"000"})");
    EXPECT_EQ(reader.calls()[0].method, "voidOrder");
    EXPECT_EQ(reader.calls()[0].arguments.toMap(), (QVariantMap{{"uuid", "U1"}, {"orderNumber", "T-7"}}));
    reader.answer(QStringLiteral(R"({"responseCode":"000"})"));
    run(SunmiCardReader::captureOrder("U2", "T-8", 250));
    EXPECT_EQ(reader.calls()[1].arguments.toMap(),
              (QVariantMap{{"uuid", "U2"}, {"orderNumber", "T-8"}, {"tips", qint64(250)}}));

    auto recording = std::make_shared<RecordingReader>();
    SunmiCardReaderPlatform::setInstance(recording);
    EXPECT_EQ(run(SunmiCardReader::voidOrder("U3", "T-9")), R"({"responseCode":"501"})");
    EXPECT_EQ(recording->seen, "U3|T-9");
    SunmiCardReaderPlatform::setInstance(nullptr);
    EXPECT_EQ(reader.calls().size(), 2);

    FakeMethodChannel printer(QStringLiteral("sunmi"));
    printer.answer(QVariantMap{{"status", "ok"}, {"code", 0}});
    const auto printed = run(::Sunmi::print(QStringLiteral("iVBORw0K")));
    EXPECT_EQ(printer.calls()[0].arguments.toMap(), (QVariantMap{{"printData", "iVBORw0K"}}));
    EXPECT_EQ(printed, (QMap<QString, QString>{{"status", "ok"}, {"code", "0"}}));
}

}  // namespace
