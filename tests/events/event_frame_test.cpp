/*
 * Checks the decoding of event frames, Base64 texts around an encrypted JSON record whose Data
 * field is again Base64, of zlib-compressed UTF-8. The encoder helpers build the frames, and
 * decoding takes two steps: decodeFrame yields the record and decodeData unpacks its data. A table
 * of bad frames damages one layer at a time, and further tests cover the length limit, the
 * strictness of Base64, the form of the key and where the key is looked up. The key look-up tests
 * change the process environment and a file, and put both back to having no key.
 */
#include "services/events/event_frame.h"

#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>

#include "models/record.h"
#include "support/event_frame_encoder.h"

using namespace eventframetest;

namespace {

TEST(EventFrame, RoundTripsARecordWithItsData)
{
    // The dash, the accented letters and the Chinese character take several bytes each in UTF-8,
    // so a mix-up of encodings in either layer would show.
    Json record = eventRecord("c1", "ORDER", QStringLiteral("paid – ünï 点"), {"dev-1", "dev-2"});
    record["Beep"] = false;
    record["Timestamp"] = "2024-03-05T10:20:30.000";
    const UDPNotification n = eventframe::decodeFrame(frame(record), testKey());
    EXPECT_EQ(n.CompanyID, "c1");
    EXPECT_EQ(n.UpdateType, "ORDER");
    EXPECT_EQ(n.Targets, (QList<QString>{"dev-1", "dev-2"}));
    // A flag that is present and false must stay distinct from one that is absent.
    ASSERT_TRUE(n.Beep.has_value());
    EXPECT_FALSE(*n.Beep);
    EXPECT_TRUE(n.Timestamp.has_value());
    EXPECT_EQ(eventframe::decodeData(n.Data), QStringLiteral("paid – ünï 点"));
}

TEST(EventFrame, EmptyDataIsTheEmptyText)
{
    const UDPNotification n = eventframe::decodeFrame(frame(eventRecord("c1", "FLOORPLAN")), testKey());
    // Empty data is not a compressed empty text but nothing at all, so decodeData has to accept it
    // although it is no zlib stream.
    EXPECT_TRUE(n.Data.isEmpty());
    EXPECT_EQ(eventframe::decodeData(n.Data), QString());
}

TEST(EventFrame, PlainTextWithMalformedUtf8IsReadLeniently)
{
    // Only the record's own text is lenient; its data must be strict UTF-8.
    QByteArray plain = QByteArray::fromStdString(eventRecord("c1", "POS_RELOAD").dump());
    // The byte is damaged after dump(), which itself throws on malformed UTF-8. 0xFF never occurs
    // in UTF-8 and is read as the replacement character.
    plain.replace("POS_RELOAD", "POS_\xff");
    const UDPNotification n = eventframe::decodeFrame(encryptFrame(plain), testKey());
    EXPECT_EQ(n.UpdateType, QStringLiteral("POS_\uFFFD"));
}

// Puts the text into Data as it is, within an otherwise valid frame, so that a failure can only
// come from the data.
QString withData(const QString& dataField)
{
    Json record = eventRecord("c1", "ORDER");
    record["Data"] = dataField.toStdString();
    return frame(record);
}

QString base64(const QByteArray& b)
{
    return QString::fromLatin1(b.toBase64());
}

struct BadFrame {
    const char* name;
    // A function and not a ready text, so that the frame is built inside the test and not while
    // the global table is initialised.
    std::function<QString()> make;
};

// Every one of these must fail to decode (frame or data), never crash and never yield an event.
const BadFrame kBadFrames[] = {
    {"empty text", [] { return QString(); }},
    {"stray character", [] { return frame(eventRecord("c1", "ORDER")).replace(8, 1, QLatin1Char('*')); }},
    {"missing padding", [] { return frame(eventRecord("c1", "ORDER", "x")).chopped(1); }},
    {"exactly sixteen bytes", [] { return base64(QByteArray(16, 'a')); }},
    {"ciphertext not whole blocks", [] { return base64(QByteArray(21, 'a') + QByteArray(16, 'b')); }},
    {"wrong key", [] { return frame(eventRecord("c1", "ORDER"), QByteArray(32, 'k')); }},
    {"bad padding",
     [] {
         // Two whole blocks encrypted without padding. The last decrypted byte is 'z', or 122,
         // while a padding length can only be 1 to 16.
         const QByteArray iv(16, 'i');
         return base64(encryptRaw(QByteArray(32, 'z'), testKey(), iv, false) + iv);
     }},
    {"not JSON", [] { return encryptFrame("hello"); }},
    {"JSON but not an object", [] { return encryptFrame("[1,2]"); }},
    {"CompanyID missing",
     [] {
         // Like the record cases after it, this one starts from a valid record and spoils a single
         // field, so no other field can cause the failure.
         Json r = eventRecord("c1", "ORDER");
         r.erase("CompanyID");
         return frame(r);
     }},
    {"UpdateType not text",
     [] {
         Json r = eventRecord("c1", "ORDER");
         r["UpdateType"] = 5;
         return frame(r);
     }},
    {"Data null",
     [] {
         Json r = eventRecord("c1", "ORDER");
         // Null is not the same as an empty text, which is accepted.
         r["Data"] = nullptr;
         return frame(r);
     }},
    {"Targets not texts",
     [] {
         Json r = eventRecord("c1", "ORDER");
         // The list itself has the right type, so its elements must be checked too.
         r["Targets"] = Json::array({1});
         return frame(r);
     }},
    {"Beep not a flag",
     [] {
         Json r = eventRecord("c1", "CUSTOM");
         r["Beep"] = "no";
         return frame(r);
     }},
    {"Timestamp not a date",
     [] {
         Json r = eventRecord("c1", "ORDER");
         r["Timestamp"] = "yesterday";
         return frame(r);
     }},
    {"data not Base64", [] { return withData("not base64!"); }},
    {"data without padding",
     [] {
         QString data = encodeData("a");
         // Data whose compressed length is a multiple of 3 has no padding to remove and would stay
         // valid. The text therefore grows until its Base64 ends in an equals sign.
         for (QString text = "a"; !data.endsWith(QLatin1Char('=')); text += "a") data = encodeData(text);
         return withData(data.remove(QLatin1Char('=')));
     }},
    {"data raw deflate, not zlib", [] { return withData(base64(zlibCompress("paid").mid(2).chopped(4))); }},
    {"data truncated zlib", [] { return withData(base64(zlibCompress("paid paid paid").chopped(3))); }},
    {"data with bytes after the stream", [] { return withData(base64(zlibCompress("paid") + "xx")); }},
    {"data not UTF-8", [] { return withData(base64(zlibCompress("pa\xc3(id"))); }},
    {"data ends inside a sequence", [] { return withData(base64(zlibCompress("paid\xe2\x82"))); }},
    {"data inflates past the cap",
     [] { return withData(base64(zlibCompress(QByteArray(eventframe::kMaxDataBytes + 1, 'a')))); }},
    {"frame longer than allowed",
     [] {
         // A valid record padded with spaces: only its length is wrong.
         QByteArray plain = QByteArray::fromStdString(eventRecord("c1", "ORDER").dump());
         plain.append(QByteArray(eventframe::kMaxFrameBytes * 3 / 4, ' '));
         return encryptFrame(plain);
     }},
};

// GoogleTest finds this through the namespace of BadFrame and prints the name of a failing case in
// place of the raw bytes of the struct.
void PrintTo(const BadFrame& f, std::ostream* os)
{
    *os << f.name;
}

class BadFrameTest : public ::testing::TestWithParam<BadFrame> {};

TEST_P(BadFrameTest, FailsToDecode)
{
    // Built outside the check below, so that an exception from the encoder is not mistaken for a
    // refused frame.
    const QString text = GetParam().make();
    // Both steps are inside: a bad frame throws in the first, while bad data passes it and throws
    // in the second.
    EXPECT_ANY_THROW({
        const UDPNotification n = eventframe::decodeFrame(text, testKey());
        eventframe::decodeData(n.Data);
    });
}

INSTANTIATE_TEST_SUITE_P(Frames, BadFrameTest, ::testing::ValuesIn(kBadFrames), [](const auto& info) {
    std::string name;
    // Test names may hold only letters, digits and underscores, so "not JSON" becomes "not_JSON".
    // The cast is needed because isalnum is undefined for negative characters.
    for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

TEST(EventFrame, AFrameJustUnderTheLimitIsRead)
{
    QByteArray plain = QByteArray::fromStdString(eventRecord("c1", "ORDER").dump());
    // Base64 makes 4 characters of 3 bytes; the IV and the padding block add 32 bytes.
    plain.append(QByteArray(eventframe::kMaxFrameBytes / 4 * 3 - plain.size() - 64, ' '));
    const QString text = encryptFrame(plain);
    ASSERT_LE(text.size(), eventframe::kMaxFrameBytes);
    EXPECT_EQ(eventframe::decodeFrame(text, testKey()).UpdateType, "ORDER");
}

TEST(EventFrame, AnOversizedFrameIsRefusedBeforeItIsDecoded)
{
    // Not even Base64: refused for its length before anything else is looked at.
    const QString text(eventframe::kMaxFrameBytes + 1, QLatin1Char('*'));
    // The message is compared and not just the type: a Base64 check made first would also throw a
    // DecodeError here, but with other words.
    try {
        eventframe::decodeFrame(text, testKey());
        FAIL() << "decoded";
    } catch (const eventframe::DecodeError& e) {
        EXPECT_STREQ(e.what(), "frame larger than allowed");
    }
}

TEST(EventFrame, ARecordThatIsNotJsonGivesAShortError)
{
    // An unterminated text of a megabyte: the parser's message quotes all of it.
    const QByteArray plain = "{\"CompanyID\":\"" + QByteArray(1024 * 1024, 'a');
    try {
        eventframe::decodeFrame(encryptFrame(plain), testKey());
        FAIL() << "decoded";
    } catch (const eventframe::DecodeError& e) {
        const std::string what = e.what();
        // The message must be cut short, or one bad frame would carry its whole megabyte on into
        // whatever reports the error.
        EXPECT_LT(what.size(), 400u) << what.substr(0, 400);
        // Searching backwards from position 0 can only match at the start, so this tests for a
        // prefix.
        EXPECT_EQ(what.rfind("not JSON: [json.exception.parse_error", 0), 0u) << what.substr(0, 400);
    }
}

TEST(EventFrame, Base64IsStrict)
{
    EXPECT_EQ(eventframe::strictBase64("QUJD"), "ABC");
    EXPECT_EQ(eventframe::strictBase64("QUI="), "AB");
    EXPECT_EQ(eventframe::strictBase64("QQ=="), "A");
    // Among these are missing padding, padding in the middle, a trailing newline, and the minus
    // sign, which belongs to the URL variant of the alphabet.
    for (const char* bad : {"QUI", "QUI=QUJD", "QU*D", "QQ=A", "QUJD\n", "Q===", "QUJ-"})
        EXPECT_THROW(eventframe::strictBase64(bad), eventframe::DecodeError) << bad;
}

TEST(EventFrame, KeyMustBeFortyFourCharactersOfThirtyTwoBytes)
{
    EXPECT_EQ(eventframe::parseKey(testKeyBase64()), testKey());
    // Surrounding white space is ignored, so a key file may end with a newline.
    EXPECT_EQ(eventframe::parseKey(" " + testKeyBase64() + "\n"), testKey());
    EXPECT_FALSE(eventframe::parseKey(QString()).has_value());
    // 31, 32 and 33 bytes all give 44 characters of Base64, so the length of the text is not
    // enough and the decoded bytes must be counted.
    EXPECT_FALSE(eventframe::parseKey(base64(QByteArray(31, 'a'))).has_value());
    EXPECT_FALSE(eventframe::parseKey(base64(QByteArray(33, 'a'))).has_value());
    QString broken = testKeyBase64();
    // The length stays at 44; only the alphabet is violated.
    broken[10] = QLatin1Char('#');
    EXPECT_FALSE(eventframe::parseKey(broken).has_value());
}

TEST(EventFrame, DeployedKeyComesFromTheEnvironment)
{
    qputenv(eventframe::kKeyEnvironment, testKeyBase64().toLatin1());
    EXPECT_EQ(eventframe::loadDeployedKey(), testKey());
    qputenv(eventframe::kKeyEnvironment, "too short");
    EXPECT_FALSE(eventframe::loadDeployedKey().has_value());
    // The environment belongs to the whole process, so the value would otherwise be seen by later
    // tests.
    qunsetenv(eventframe::kKeyEnvironment);
}

TEST(EventFrame, DeployedKeyFallsBackToTheConfigurationFile)
{
    // The file is only a fallback, so a key in the environment would hide it.
    qunsetenv(eventframe::kKeyEnvironment);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(QDir(folder).filePath(QString::fromLatin1(eventframe::kKeyFileName)));
    // Shows that no earlier file is present, without which the success below would prove nothing.
    EXPECT_FALSE(eventframe::loadDeployedKey().has_value());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(testKeyBase64().toLatin1() + "\n");
    // Closing flushes the buffered text, so that the loader finds the complete key on disk.
    file.close();
    EXPECT_EQ(eventframe::loadDeployedKey(), testKey());
    // A file left behind would give a key to later tests and break the check for an absent one on
    // the next run.
    file.remove();
}

}  // namespace
