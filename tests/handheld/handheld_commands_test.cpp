/*
 * Follows a handheld command from the encrypted UDP datagram to the requests it causes. Decoding
 * turns a datagram into a JSON object or throws DecodeError, the dispatcher acts on "settle" and
 * "void", and the listener feeds it from a multicast socket. A void goes to the card reader first,
 * and the reader's answer decides what is recorded on the server. The fixtures supply a fake
 * server, a log and the device's identity, and a test that needs a reader answer must create its
 * fake channel before it dispatches. The final test covers how the device brand is stored.
 */
#include <gtest/gtest.h>

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QUdpSocket>

#include "payments/payments_fixture.h"
#include "platform/device_brand_source.h"
#include "platform/sunmi_card_reader.h"
#include "services/events/event_frame.h"
#include "services/handheld/device_brand.h"
#include "services/handheld/handheld_command.h"
#include "services/handheld/multicast_command_listener.h"
#include "support/event_frame_encoder.h"
#include "support/fake_method_channel.h"

using namespace paytest;
using eventframetest::encryptFrame;
using eventframetest::encryptRaw;
using eventframetest::testKey;

namespace {

// Base64 is plain ASCII, so toLatin1 loses nothing. The frame is encrypted with the key that
// testKey() returns, which the decoding tests also use.
QByteArray datagramOf(const QByteArray& plain)
{
    return encryptFrame(plain).toLatin1();
}

// ---- decoding ----

struct FrameCase {
    const char* name;
    QByteArray datagram;
    const char* action;  // none: the datagram is refused
};

TEST(HandheldCommandDecoding, Frames)
{
    const QByteArray settle = R"({"Action":"settle"})";
    // One block of 'x' encrypted without padding. After decryption its last byte is 120, which
    // cannot be a pad length for a 16-byte block.
    const QByteArray unpadded = encryptRaw(QByteArray(16, 'x'), testKey(), QByteArray(16, '\x5a'), false);
    // Blanks and line ends around the text are tolerated, and the action's case is kept for the
    // dispatcher to judge. The refused rows fail at different stages: the Base64 text, the length,
    // whole blocks, the padding, the JSON. The hand-built rows show the layout, with the 16-byte
    // IV after the ciphertext, so 16 bytes alone leave nothing to decrypt.
    const FrameCase cases[] = {
        {"good", datagramOf(settle), "settle"},
        {"trailing newline", datagramOf(settle) + "\n", "settle"},
        {"blanks around", "  " + datagramOf(settle) + " \r\n", "settle"},
        {"Settle keeps its case", datagramOf(R"({"Action":"Settle"})"), "Settle"},
        {"VOID keeps its case", datagramOf(R"({"Action":"VOID"})"), "VOID"},
        {"bad UTF-8 is replaced", datagramOf("{\"Action\":\"settle\",\"Note\":\"\xff\"}"), "settle"},
        {"not Base64", "this is not base64!", nullptr},
        {"Base64 without its padding", datagramOf(settle).chopped(1), nullptr},
        {"shorter than an IV", QByteArray(10, 'a').toBase64(), nullptr},
        {"IV only", QByteArray(16, 'a').toBase64(), nullptr},
        {"bad cipher padding", (unpadded + QByteArray(16, '\x5a')).toBase64(), nullptr},
        {"not whole blocks", (QByteArray(20, 'c') + QByteArray(16, '\x5a')).toBase64(), nullptr},
        {"a list, not an object", datagramOf("[1,2]"), nullptr},
        {"not JSON", datagramOf("settle"), nullptr},
        {"another key", encryptFrame(settle, QByteArray(32, '\x01')).toLatin1(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // Both steps share one try because either may refuse the datagram, and each has to
            // report it as DecodeError. Any other exception would escape and fail the test.
            const Json command = handheldcommand::parseCommand(handheldcommand::decryptDatagram(c.datagram, testKey()));
            // Getting this far means the datagram was accepted, which is wrong for a row without
            // an action.
            ASSERT_NE(c.action, nullptr) << "accepted";
            EXPECT_EQ(command.at("Action").get<std::string>(), c.action);
        } catch (const eventframe::DecodeError&) {
            EXPECT_EQ(c.action, nullptr) << "refused";
        }
    }
}

TEST(HandheldCommandDecoding, TheParseRunsOffTheUiThreadAndItsFailureComesBack)
{
    const auto good = testutil::runTask(handheldcommand::decodeDatagram(datagramOf(R"({"Action":"void"})"), testKey()));
    ASSERT_TRUE(good);
    EXPECT_EQ(good->at("Action"), "void");

    // The datagram is taken by value because a coroutine keeps its parameters in its own frame, so
    // the bytes survive the suspension. The DecodeError comes out at co_await and is turned into
    // true.
    auto refused = [](QByteArray d) -> QCoro::Task<bool> {
        try {
            co_await handheldcommand::decodeDatagram(std::move(d), testKey());
        } catch (const eventframe::DecodeError&) {
            co_return true;
        }
        co_return false;
    };
    // A quoted text is valid JSON but not an object, so it is refused.
    EXPECT_EQ(testutil::runTask(refused(datagramOf("\"text\""))), true);
}

TEST(HandheldCommandDecoding, AVoidIsReadWhole)
{
    const Json whole{{"Action", "void"},
                     {"Device", "till-7"},
                     {"TransactionIdentifier", "T-1"},
                     {"POSTransactionIdentifier", "P-1"}};
    const auto v = handheldcommand::readVoidCommand(whole);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->device, "till-7");
    EXPECT_EQ(v->transactionIdentifier, "T-1");
    EXPECT_EQ(v->posTransactionIdentifier, "P-1");
    // Each of the three ids is spoiled in three ways, missing, a number and empty, which makes
    // nine refusals. Every copy starts from the whole command, so only one thing is wrong at a
    // time.
    for (const char* key : {"Device", "TransactionIdentifier", "POSTransactionIdentifier"}) {
        SCOPED_TRACE(key);
        Json missing = whole;
        missing.erase(key);
        EXPECT_FALSE(handheldcommand::readVoidCommand(missing));
        Json number = whole;
        number[key] = 12;
        EXPECT_FALSE(handheldcommand::readVoidCommand(number));
        Json empty = whole;
        empty[key] = "";
        EXPECT_FALSE(handheldcommand::readVoidCommand(empty));
    }
}

// ---- the dispatcher ----

class HandheldCommands : public PaymentTest {
protected:
    // The device id set here is the one voidCommand() names by default, so a default void is meant
    // for this device. The empty list of unbatched transactions lets a settle end after its single
    // request.
    void SetUp() override
    {
        PaymentTest::SetUp();
        setPosMode("handpos");
        LocalStorage::setDeviceId(QStringLiteral("till-7"));
        LocalStorage::setTerminalName(QStringLiteral("Bar 1"));
        route("GET /v2/creditcard/transactions/unbatched", FakeOrderServer::Answer::json(200, "[]"));
        route("POST /v2/creditcard/void", FakeOrderServer::Answer::empty(200));
        route("POST /v2/creditcard/batch/reference", FakeOrderServer::Answer::empty(200));
    }

    // The two ids differ so that a test can tell where each one went: RDR-55 to the reader as
    // orderNumber, POS-9 to the server as transactionID.
    static Json voidCommand(const char* device = "till-7")
    {
        return Json{{"Action", "void"},
                    {"Device", device},
                    {"TransactionIdentifier", "RDR-55"},
                    {"POSTransactionIdentifier", "POS-9"}};
    }
    // The ASSERT returns from this helper only. The calling test goes on, with the failure
    // recorded.
    void dispatch(Json command)
    {
        HandheldCommandDispatcher dispatcher(window);
        ASSERT_TRUE(testutil::runTask(dispatcher.dispatch(std::move(command))));
        // The void and batch records are awaited; what is only started has run its queued steps.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    // "METHOD path transactionID" of the card-transaction requests.
    QStringList cardRequests() const
    {
        // A request without a body gives just the method and path. One with a body but no
        // transactionID gets a trailing blank, so it does not match an expected line by accident.
        QStringList out;
        for (const auto& r : calls()) {
            QString line = QString::fromUtf8(r.method + ' ' + r.rawPath);
            if (!r.body.isEmpty())
                line += QLatin1Char(' ') + QString::fromStdString(httptest::bodyJson(r).value("transactionID", ""));
            out << line;
        }
        return out;
    }
    // The anchor keeps out lines of other levels that merely contain the word.
    QStringList errorLines() const { return log.lines.filter(QRegularExpression(QStringLiteral("^error: "))); }
};

TEST_F(HandheldCommands, WhatEachCommandLeadsTo)
{
    // The reader's response code picks the request: 000 records the void, 501 the batch reference,
    // and any other code or a reply that is not an object sends nothing.
    struct Case {
        const char* name;
        Json command;
        std::optional<QString> reply;  // the reader's answer to a void; none: no reader call
        QStringList requests;
    } cases[] = {
        {"settle", Json{{"Action", "settle"}}, std::nullopt, {"GET /v2/creditcard/transactions/unbatched"}},
        {"Settle", Json{{"Action", "Settle"}}, std::nullopt, {}},
        {"VOID",
         [] {
             // Starts from a good command and changes one field, so that field alone explains why
             // the command is dropped.
             Json j = voidCommand();
             j["Action"] = "VOID";
             return j;
         }(),
         std::nullopt,
         {}},
        {"no action", Json{{"Device", "till-7"}}, std::nullopt, {}},
        {"void for another device", voidCommand("till-8"), std::nullopt, {}},
        {"void 000", voidCommand(), R"({"responseCode":"000","msg":"ok"})", {"POST /v2/creditcard/void POS-9"}},
        {"void 501", voidCommand(), R"({"responseCode":"501"})", {"POST /v2/creditcard/batch/reference POS-9"}},
        {"void other code", voidCommand(), R"({"responseCode":"102","msg":"declined"})", {}},
        {"void reply not an object", voidCommand(), R"(["000"])", {}},
        {"void without the server's id",
         [] {
             Json j = voidCommand();
             j.erase("POSTransactionIdentifier");
             return j;
         }(),
         std::nullopt,
         {}},
        {"void without the reader's id",
         [] {
             Json j = voidCommand();
             // The key is present but null, which must be refused just like a missing one.
             j["TransactionIdentifier"] = nullptr;
             return j;
         }(),
         std::nullopt,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the requests of the row before, so each row compares only its own.
        server.clear();
        FakeMethodChannel reader(QStringLiteral("sunmi_card_reader"));
        if (c.reply) reader.answer(*c.reply);
        dispatch(c.command);
        EXPECT_EQ(cardRequests(), c.requests);
        // Asserted, not just expected, because calls()[0] is read below.
        ASSERT_EQ(reader.calls().size(), c.reply ? 1 : 0);
        if (!c.reply) continue;
        EXPECT_EQ(reader.calls()[0].method, "voidOrder");
        const QVariantMap args = reader.calls()[0].arguments.toMap();
        EXPECT_EQ(args.value("orderNumber"), "RDR-55");
        // The uuid is not known in advance, so only its shape is checked: exactly 16 lower-case
        // hex digits.
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("^[0-9a-f]{16}$")).match(args.value("uuid").toString()).hasMatch())
            << args.value("uuid").toString().toStdString();
    }
}

TEST_F(HandheldCommands, CommandsActedOnAndDroppedVoidsAreLogged)
{
    FakeMethodChannel reader(QStringLiteral("sunmi_card_reader"));
    reader.answer(QStringLiteral(R"({"responseCode":"000"})"));
    dispatch(voidCommand());
    dispatch(Json{{"Action", "settle"}});
    // A void without its Device cannot be matched to this till. It is dropped, but it must leave
    // an error line.
    Json incomplete = voidCommand();
    incomplete.erase("Device");
    dispatch(incomplete);
    const QString all = log.all();
    EXPECT_TRUE(all.contains("info: handpos command void - posReferenceNumber: POS-9, responseCode: 000"))
        << all.toStdString();
    EXPECT_TRUE(all.contains("info: handpos command settle: 0 unbatched transaction(s)")) << all.toStdString();
    EXPECT_TRUE(all.contains("error: handpos command void dropped")) << all.toStdString();
}

TEST_F(HandheldCommands, TheReaderAnsweringNotImplementedStopsTheVoid)
{
    // No device code on this host: the channel answers "not implemented".
    dispatch(voidCommand());
    // With no answer from the reader nothing was voided there, so the server must not be told
    // otherwise.
    EXPECT_TRUE(cardRequests().isEmpty());
    ASSERT_EQ(errorLines().size(), 1);
    EXPECT_TRUE(errorLines()[0].contains("failed on the reader - posReferenceNumber: POS-9"))
        << errorLines()[0].toStdString();
}

TEST_F(HandheldCommands, TheServerRecordIsTriedTwiceThenLogged)
{
    // Queued answers are used up in order, one for each request. A cut connection counts as a
    // failure like a 500, and after the second failure the command gives up and logs it.
    struct Case {
        const char* name;
        QList<FakeOrderServer::Answer> answers;
        int requests;
        bool logged;
    } cases[] = {
        {"first try", {FakeOrderServer::Answer::empty(200)}, 1, false},
        {"second try", {FakeOrderServer::Answer::json(500, "{}"), FakeOrderServer::Answer::empty(200)}, 2, false},
        {"refused twice",
         {FakeOrderServer::Answer::json(500, "{}"), FakeOrderServer::Answer::json(500, "{}")},
         2,
         true},
        {"cut twice", {FakeOrderServer::Answer::drop(), FakeOrderServer::Answer::drop()}, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clear();
        // errorLines() reads the whole log, so a line left from an earlier row would make a later
        // one look logged.
        log.lines.clear();
        for (const auto& a : c.answers) server.enqueue(a);
        FakeMethodChannel reader(QStringLiteral("sunmi_card_reader"));
        // Code 501 leads to the batch reference request, the one whose retry is tested here.
        reader.answer(QStringLiteral(R"({"responseCode":"501"})"));
        dispatch(voidCommand());
        EXPECT_EQ(cardRequests().size(), c.requests);
        const bool logged = !errorLines().filter(QStringLiteral("handpos command batch not recorded")).isEmpty();
        EXPECT_EQ(logged, c.logged) << log.all().toStdString();
    }
}

// ---- the socket ----

class MulticastListener : public HandheldCommands {
protected:
    // Port 0 lets the system choose a free port, which the test then reads from listener.port().
    // The key is given directly, so none has to be deployed on the host.
    static MulticastCommandListener::Settings loopback()
    {
        MulticastCommandListener::Settings s;
        s.port = 0;
        s.interfaceName = QStringLiteral("lo");
        s.key = testKey();
        return s;
    }
};

TEST_F(MulticastListener, DatagramsOnTheLoopbackGroupAreHandledEachOnItsOwn)
{
    MulticastCommandListener listener(window, loopback());
    ASSERT_TRUE(listener.start());
    ASSERT_TRUE(listener.isListening());
    // The spy is attached before the first datagram is sent, so no signal is missed.
    QSignalSpy handled(&listener, &MulticastCommandListener::datagramHandled);

    QUdpSocket sender;
    ASSERT_TRUE(sender.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    sender.setMulticastInterface(QNetworkInterface::interfaceFromName(QStringLiteral("lo")));
    // A time to live of 0 keeps the datagrams on this host.
    sender.setSocketOption(QAbstractSocket::MulticastTtlOption, 0);
    const QHostAddress group(QStringLiteral("239.255.255.255"));
    // Three at once: one readyRead may stand for all of them.
    sender.writeDatagram(QByteArray("garbage"), group, listener.port());
    sender.writeDatagram(datagramOf(R"({"Action":"settle"})") + "\n", group, listener.port());
    sender.writeDatagram(datagramOf(R"({"Action":"other"})"), group, listener.port());
    // The signal comes for refused datagrams as well, so three sends give three signals. The
    // garbage goes first to show that it does not stop the ones after it.
    ASSERT_TRUE(testutil::waitUntil([&] { return handled.size() >= 3; }));
    // The settle's request may reach the server after its datagram was reported as handled, so it
    // gets its own wait.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(cardRequests(), QStringList{"GET /v2/creditcard/transactions/unbatched"});
}

TEST_F(MulticastListener, WithoutAKeyOrAPortItStaysOffAndSaysSo)
{
    // Takes away the key from the environment. loadDeployedKey() may still find one elsewhere, and
    // then the check for a missing key is skipped.
    qunsetenv(eventframe::kKeyEnvironment);
    MulticastCommandListener::Settings noKey = loopback();
    noKey.key.reset();
    if (!eventframe::loadDeployedKey()) {
        MulticastCommandListener listener(window, noKey);
        EXPECT_FALSE(listener.start());
        EXPECT_FALSE(listener.isListening());
        EXPECT_TRUE(log.all().contains("no event channel key")) << log.all().toStdString();
    }

    // These settings have a key, so start() gets as far as the bind and fails there. The log names
    // the port that was asked for, 0.
    MulticastCommandListener::Settings elsewhere = loopback();
    elsewhere.bindAddress = QHostAddress(QStringLiteral("192.0.2.77"));  // not an address of this host
    MulticastCommandListener listener(window, elsewhere);
    EXPECT_FALSE(listener.start());
    EXPECT_TRUE(log.all().contains("bind to port 0 failed")) << log.all().toStdString();
}

// ---- the device brand ----

class FixedBrand : public DeviceBrandSource {
public:
    explicit FixedBrand(std::optional<QString> brand) : m_brand(std::move(brand)) {}
    // An empty optional stands for a device whose brand is not known.
    std::optional<QString> brand() const override { return m_brand; }

private:
    std::optional<QString> m_brand;
};

TEST_F(HandheldCommands, OnlyAPaxDeviceIsMarked)
{
    // Pax is recognised in either case and stored in lower case, together with its own paper size.
    // For other brands the columns repeat the preset values, meaning nothing was written.
    struct Case {
        std::optional<QString> brand;
        const char* storedBrand;
        const char* storedPaper;
    } cases[] = {
        {QStringLiteral("PAX"), "pax", "paxHandpos"},
        {QStringLiteral("pax"), "pax", "paxHandpos"},
        {QStringLiteral("SUNMI"), "before", "80mm"},
        {std::nullopt, "before", "80mm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.brand.value_or("none").toStdString());
        // Both settings are preset for every row, otherwise the values stored by a pax row would
        // still be there in the next ones.
        LocalStorage::setDeviceBrand(QStringLiteral("before"));
        LocalStorage::setReceiptPaperSize(QStringLiteral("80mm"));
        // The source has to be in place before setDeviceBrand(), which reads the brand from it.
        DeviceBrandSource::setInstance(std::make_shared<FixedBrand>(c.brand));
        handpos::setDeviceBrand();
        EXPECT_EQ(LocalStorage::deviceBrand(), c.storedBrand);
        EXPECT_EQ(LocalStorage::receiptPaperSize(), c.storedPaper);
    }
    // The source is shared by the whole program, so the fake is taken out again. The default one
    // reports no brand here.
    DeviceBrandSource::setInstance(nullptr);
    EXPECT_FALSE(DeviceBrandSource::instance().brand());
}

}  // namespace
