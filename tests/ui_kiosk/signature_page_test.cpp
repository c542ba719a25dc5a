// The kiosk signature page after an approval on the fake PAX terminal: an empty pad, a signed
// one recorded and uploaded by the transaction's reference, and a record the order server refuses.

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonDocument>
#include <QLabel>

#include "card_fixture.h"
#include "providers/payment_adjustments.h"
#include "ui/general/portrait_kiosk/pages/signature_page/kiosk_signature_page.h"
#include "ui/general/portrait_kiosk/widgets/portrait_kiosk_routes.h"
#include "ui/shared_widgets/signature_widget.h"

using namespace kiosktest;

namespace {

// Brings the kiosk to the signature page by way of an approved card sale, so the page holds a
// transaction to record. Answers of the order server that a test needs are routed before
// approveAndSign or before the tap that asks for them.
class SignaturePage : public KioskCardTest {
protected:
    // The order server's answer once it holds the approval (reference "o-1").
    static QJsonObject recordedOrder()
    {
        const QJsonObject payment{{"paymentType", "credit"}, {"posReferenceNumber", "o-1"}, {"paidAmount", 22}};
        return orderJson("o-1", "paid").total(22).payments({payment});
    }
    // An approved sale on the card page, which then opens the signature page.
    void approveAndSign()
    {
        // Stored before the card page opens, so that the approval leads to the signature page.
        LocalStorage::setRequestSignature(true);
        openWithOrder();
        // The answer is queued before the card page is pushed, since nothing later in this helper
        // gives the terminal one. Its amounts are in cents: 2200 is the 22 of recordedOrder and
        // 200 is the tip of 2.0 given to the route.
        terminal.script.append({200, paxsale::paxAnswer("000000", "APPROVED", 2200, 200, "T-9", "o-1")});
        ASSERT_TRUE(window->router().push(KioskCreditCardRoute(2.0)));
        ASSERT_TRUE(waitForRoute("/signature"));
    }
    // Draws one stroke through three points. Its box runs from 100 to 300 across and from 100 to
    // 140 down, and the picture size checked in the upload test depends on these numbers.
    void stroke()
    {
        auto* pad = waitFor(QStringLiteral("SignaturePad"));
        ASSERT_NE(pad, nullptr);
        // The last argument tells which buttons are still held: left while the line is drawn, none
        // once it is released.
        const auto send = [pad](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
            QMouseEvent e(type, at, pad->mapToGlobal(at), Qt::LeftButton, buttons, {});
            QCoreApplication::sendEvent(pad, &e);
        };
        send(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
        send(QEvent::MouseMove, {200, 140}, Qt::LeftButton);
        send(QEvent::MouseMove, {300, 120}, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, {300, 120}, Qt::NoButton);
    }
    KioskSignaturePage* signaturePage() const { return page<KioskSignaturePage>(); }
};

TEST_F(SignaturePage, AnEmptyPadAsksForASignatureAndRecordsNothing)
{
    approveAndSign();
    screenshot(QStringLiteral("kiosk_signature"));
    ASSERT_TRUE(click("KioskSignaturePageConfirm"));
    EXPECT_EQ(lastToast(), "Please sign your name");
    EXPECT_FALSE(signaturePage()->isSubmitting());
    EXPECT_TRUE(find("KioskSignaturePageConfirm")->isVisible());
    EXPECT_EQ(requestsTo("POST /v2/payment/credit-card"), 0);
    // Cleared strokes count as none.
    stroke();
    // The pad holds a stroke at this point, so an empty pad afterwards is the work of the clear
    // button.
    ASSERT_TRUE(click("KioskSignaturePageClear"));
    EXPECT_TRUE(signaturePage()->pad()->isEmpty());
}

TEST_F(SignaturePage, ASignatureIsRecordedThenUploadedForTheTransactionAndTheReceiptChoiceFollows)
{
    route("POST /v2/payment/credit-card", json(recordedOrder()));
    route("POST /v2/creditcard/signature", Answer::empty(200));
    approveAndSign();
    stroke();
    ASSERT_TRUE(click("KioskSignaturePageConfirm"));
    ASSERT_TRUE(waitForRoute("/receipt"));
    EXPECT_EQ(requestsTo("POST /v2/payment/credit-card"), 1);
    // The receipt page can open before the upload has reached the server, so the upload is waited
    // for and not just counted.
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v2/creditcard/signature") == 1; }));
    const QJsonObject body = QJsonDocument::fromJson(requestsOf("POST /v2/creditcard/signature").first().body).object();
    const QJsonObject recorded =
        QJsonDocument::fromJson(requestsOf("POST /v2/payment/credit-card").first().body).object();
    // The default "?" keeps two missing fields from passing as equal, because a missing
    // transactionID reads as empty text.
    EXPECT_EQ(body.value("transactionID").toString(), recorded.value("ecrRefNum").toString("?"));
    EXPECT_FALSE(body.value("transactionID").toString().isEmpty());
    // The strokes' box with one pen width around it, on a transparent ground, in the pen's colour.
    const QImage image = QImage::fromData(QByteArray::fromBase64(body.value("signature").toString().toLatin1()), "PNG");
    ASSERT_FALSE(image.isNull());
    // The stroke is 300 - 100 = 200 wide and 140 - 100 = 40 high. With 6 added on each side the
    // picture is 212 by 52.
    EXPECT_EQ(image.width(), 200 + 2 * 6);
    EXPECT_EQ(image.height(), 40 + 2 * 6);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    // The stroke's first point (100, 100) lies 6 in from the left and the top of the picture, so
    // this pixel must have the pen's colour.
    EXPECT_EQ(image.pixelColor(6, 6).rgb(), QColor(0x05, 0x65, 0x84).rgb());
}

TEST_F(SignaturePage, ARecordTheOrderServerRefusesPrintsAndSendsTheGuestToTheCashier)
{
    route("POST /v2/payment/credit-card", Answer::json(500, "{}"));
    approveAndSign();
    stroke();
    ASSERT_TRUE(click("KioskSignaturePageConfirm"));
    ASSERT_TRUE(waitForOverlay("KioskCardCashierDialog"));
    // The page still counts as submitting while the dialog is up: the refused record does not hand
    // the form back to the guest.
    EXPECT_TRUE(signaturePage()->isSubmitting());
    EXPECT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v2/order/print") == 1; }));
    // The upload comes after a successful record, so a refused one must leave it unsent.
    EXPECT_EQ(requestsTo("POST /v2/creditcard/signature"), 0);
    ASSERT_TRUE(answer("KioskCardCashierDialog", "KioskCardCashierDialogOk"));
    ASSERT_TRUE(waitForRoute("/home"));
    EXPECT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/order/unlock") >= 1; }));
    // One frame went to the terminal in the whole test: the refused record did not start a second
    // sale.
    EXPECT_EQ(terminal.frames.size(), 1);
}

}  // namespace

namespace {

TEST_F(SignaturePage, AStoreThatShowsNamesAsksForOneBeforeRecording)
{
    // This replaces the whole settings object, so keys that are not listed here are gone. The name
    // dialog comes from displayCustomerName.
    config["selfOrderSetting"] = QJsonObject{{"acceptCashPmt", true},
                                             {"displayCustomerName", true},
                                             {"receiptOptions", QJsonArray{QJsonObject{{"receiptOption", 0}}}}};
    applyConfig();
    route("POST /v2/payment/credit-card", json(recordedOrder()));
    approveAndSign();
    stroke();
    ASSERT_TRUE(click("KioskSignaturePageConfirm"));
    ASSERT_TRUE(waitForOverlay("KioskSignatureInputNameDialog"));
    screenshot(QStringLiteral("kiosk_signature_name"));
    // Confirming with no name keeps the dialog open with a message, and nothing is recorded yet.
    ASSERT_TRUE(click("KioskSignatureInputNameDialogConfirm"));
    EXPECT_EQ(waitFor<QLabel>("KioskSignatureInputNameDialogError")->text(), "Please enter your name");
    EXPECT_EQ(requestsTo("POST /v2/payment/credit-card"), 0);
    ASSERT_TRUE(type("KioskSignatureInputNameDialogName", "Ana"));
    ASSERT_TRUE(click("KioskSignatureInputNameDialogConfirm"));
    ASSERT_TRUE(waitForRoute("/receipt"));
    // Two taps on the dialog's confirm button lead to one record, as the first was turned back.
    EXPECT_EQ(requestsTo("POST /v2/payment/credit-card"), 1);
}

}  // namespace
