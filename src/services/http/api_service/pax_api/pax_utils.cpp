/*
 * Builds the command frames for PAX terminals and reads their answers. A command starts with
 * head(), gains its sections in a fixed order, each led by FS with its fields parted by US, and is
 * closed by finish(), which adds the end mark and check character. An answer goes through
 * parseAnswer(), which verifies the frame before splitting it; the payment, EBT and batch parsers
 * then pick their fields from its result. Position alone gives a field its meaning, so empty
 * fields and sections must stay in place. Nothing is kept between calls, and a bad frame throws
 * PaxFrameError.
 */
#include "services/http/api_service/pax_api/pax_utils.h"

#include <cmath>
#include <optional>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QStringList>

#include "extensions/cents.h"
#include "utils/date_time.h"

namespace {

// Empty fields still get their separator, so {"A", "", "B"} becomes A US US B and B stays third.
QByteArray joinFields(const QList<QByteArray>& fields)
{
    QByteArray out;
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0) out += PaxUtils::kUs;
        out += fields[i];
    }
    return out;
}

// name=value fields; a section without any is one FS.
QByteArray infoSection(const QList<std::pair<QByteArray, QByteArray>>& fields)
{
    if (fields.isEmpty()) return QByteArray(1, PaxUtils::kFs);
    QList<QByteArray> parts;
    for (const auto& [name, value] : fields) parts.append(name + '=' + value);
    return joinFields(parts);
}

QList<std::pair<QByteArray, QByteArray>> promptFields(const PaymentTerminalRequest& r)
{
    const QByteArray sign = r.requestSignature ? "1" : "0";
    return {{"SIGN", sign}, {"TIPREQ", r.requestTip ? "1" : "0"}, {"GETSIGN", sign}, {"RECEIPTPRINT", "0"}};
}

// The two empty fields keep the transaction number in fourth place, after the reference in the
// first.
QByteArray traceSection(const PaymentTerminalRequest& r)
{
    return joinFields(
        {r.ecrRefNum.value_or(QString()).toUtf8(), {}, {}, r.transactionNum.value_or(QString()).toUtf8()});
}

QByteArray centsText(double amount)
{
    return QByteArray::number(PaxUtils::cents(amount));
}

// The order matters: the check character covers the end mark, so kEtx must be added before
// calculateLRC runs.
QByteArray finish(QByteArray frame)
{
    frame += PaxUtils::kEtx;
    frame += PaxUtils::calculateLRC(frame);
    return frame;
}

QByteArray head(const char* command)
{
    QByteArray f(1, PaxUtils::kStx);
    f += command;
    f += PaxUtils::kFs;
    f += PaxUtils::kVersion.toLatin1();
    return f;
}

QString base64(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

// Turns a missing field into a PaxFrameError instead of an out-of-range access. The section name
// only serves the message.
const QString& field(const QStringList& fields, int index, const char* section)
{
    if (index >= fields.size())
        throw PaxFrameError(std::string("The terminal's answer has a short ") + section + " section");
    return fields[index];
}

// "1234" gives 12.34. Empty, malformed or non-finite text gives 0, which _externalTerminal then
// refuses as an approval without an amount.
double centsToAmount(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) ? v / 100 : 0;
}

// Like centsToAmount but without the division: "12.50" gives 12.5.
double number(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

}  // namespace

qint64 PaxUtils::cents(double amount)
{
    return Cents::fromAmount(amount);
}

// XORs every byte but the first, which is taken to be the start mark. For STX, 0x41, 0x42 the
// result is 0x03. The caller must pass a frame that begins with STX and already ends with the end
// mark.
char PaxUtils::calculateLRC(const QByteArray& frame)
{
    char lrc = 0;
    for (int i = 1; i < frame.size(); ++i) lrc ^= frame[i];
    return lrc;
}

// An unknown name gives "00" instead of an error, so a new command has to be added to this table
// before it is used.
QString PaxUtils::transactionTypeCode(const QString& name)
{
    static const QList<std::pair<QString, QString>> codes = {
        {"Sale", "01"},   {"Return", "02"}, {"Auth", "03"},    {"PostAuth", "04"},
        {"Adjust", "06"}, {"Void", "16"},   {"Inquiry", "23"}, {"IncrementalAuth", "33"}};
    for (const auto& [n, c] : codes)
        if (n == name) return c;
    return QStringLiteral("00");
}

// The host code is tested first and wins: host code "51" gives InsufficientFunds even when the
// result code is "100001". Whatever matches none of the three is a plain decline.
DeclineKind PaxUtils::declineKind(const QString& resultCode, const QString& hostResponseCode)
{
    if (hostResponseCode == QLatin1String("51")) return DeclineKind::InsufficientFunds;
    if (resultCode == QLatin1String("100002")) return DeclineKind::Cancelled;
    if (resultCode == QLatin1String("100001")) return DeclineKind::TimedOut;
    return DeclineKind::Declined;
}

QString PaxUtils::cardTypeName(const QString& code)
{
    static const QList<std::pair<QString, QString>> names = {{"01", "Visa"},     {"02", "MasterCard"}, {"03", "Amex"},
                                                             {"04", "Discover"}, {"05", "Diner Club"}, {"07", "JCB"}};
    for (const auto& [c, n] : names)
        if (c == code) return n;
    return QStringLiteral("Other");
}

// Builds the T00 frame for everything but EBT inquiries and batch closes.
QByteArray PaxUtils::commandFrame(const QString& transactionType, const PaymentTerminalRequest& r)
{
    // Narrower than PaxApi's _saleLike: PostAuth and IncrementalAuth are not included, so they
    // carry neither the prompts nor the sixth field set below.
    const bool saleLike = transactionType == QLatin1String("Sale") || transactionType == QLatin1String("Auth");
    // The amount field exists even when empty, which keeps a tip in second place. The tip is left
    // out altogether unless it is above zero.
    QList<QByteArray> amount{r.amount > 0 ? centsText(r.amount) : QByteArray()};
    if (r.tip && *r.tip > 0) amount.append(centsText(*r.tip));
    const QList<std::pair<QByteArray, QByteArray>> info =
        saleLike ? promptFields(r) : QList<std::pair<QByteArray, QByteArray>>();

    QByteArray f = head("T00");
    f += kFs + transactionTypeCode(transactionType).toLatin1();
    f += kFs + joinFields(amount);
    // Five empty fields put the "1" in sixth place.
    f += kFs + (saleLike ? joinFields({{}, {}, {}, {}, {}, "1"}) : QByteArray());
    f += kFs + traceSection(r);
    // Four empty sections stand between the trace and the additional information; dropping one
    // would shift the latter to another position.
    f += QByteArray(4, kFs);
    f += kFs + infoSection(info);
    return finish(f);
}

// Builds a balance inquiry. Any type other than "food", in whatever case, is sent as cash, so the
// caller checks the type first, as getEbtBalance does.
QByteArray PaxUtils::ebtCommandFrame(const PaymentTerminalRequest& r)
{
    const bool food = r.ebtType.value_or(QString()).toLower() == QLatin1String("food");
    QList<QByteArray> amount{centsText(r.amount)};
    // A cash inquiry always has a second amount field, "0" without a tip, while a food inquiry has
    // only the first.
    if (!food) amount.append(centsText(r.tip.value_or(0)));
    const auto info = promptFields(r);

    QByteArray f = head("T04");
    f += kFs + transactionTypeCode(QStringLiteral("Inquiry")).toLatin1();
    f += kFs + joinFields(amount);
    f += kFs + joinFields({{}, {}, {}, food ? "F" : "C"});
    f += kFs + traceSection(r);
    f += kFs;
    f += kFs + infoSection(info);
    return finish(f);
}

QByteArray PaxUtils::batchCloseFrame()
{
    QByteArray f = head("B00");
    f += kFs;
    f += kFs;
    return finish(f);
}

QString PaxUtils::getCommandBase64(const QString& transactionType, const PaymentTerminalRequest& request)
{
    return base64(commandFrame(transactionType, request));
}

QString PaxUtils::getEbtCommandBase64(const PaymentTerminalRequest& request)
{
    return base64(ebtCommandFrame(request));
}

QString PaxUtils::getBatchCloseCommandBase64()
{
    return base64(batchCloseFrame());
}

// Reads an answer in two steps: the check character is verified over the bytes from STX to the end
// mark, then the text before the end mark is split into sections. Absent sections leave their
// fields at their defaults, but one that is present must be long enough.
PaxHttpResponse PaxUtils::parseAnswer(const QString& answer)
{
    // The first end mark is taken, since the check character after it can be any value, even that
    // of a mark.
    const int etx = answer.indexOf(QChar(char16_t(kEtx)));
    if (etx < 0) throw PaxFrameError("The terminal's answer has no end of frame");
    // A frame damaged on the way is no answer at all, whatever it seems to say.
    const int stx = answer.lastIndexOf(QChar(char16_t(kStx)), etx);
    // Without STX the position is -1 and the length etx + 2; QString::mid drops the part before
    // the start and gives the text up to the end mark. An STX is then put in front, because
    // calculateLRC skips the first byte.
    const QByteArray checked = answer.mid(stx, etx - stx + 1).toUtf8();
    // The range test comes before the narrowing to char, which would otherwise let 0x141 pass for
    // 0x41.
    if (etx + 1 >= answer.size() || answer[etx + 1].unicode() > 0xff ||
        calculateLRC(stx < 0 ? QByteArray(1, kStx) + checked : checked) != char(answer[etx + 1].unicode()))
        throw PaxFrameError("The terminal's answer has a wrong check character");
    // STX separates as well as FS, so with a leading STX piece 0 is empty and the status is piece
    // 1.
    static const QRegularExpression separators(QStringLiteral("[\\x02\\x1c]"));
    const QStringList pieces = answer.left(etx).split(separators);
    if (pieces.size() < 6) throw PaxFrameError("The terminal's answer is too short");
    // An empty piece still splits into one empty field. An empty host section therefore counts as
    // present, and its second field is reported as short.
    auto sectionAt = [&](int i) -> std::optional<QStringList> {
        if (i >= pieces.size()) return std::nullopt;
        return pieces[i].split(QChar(char16_t(kUs)));
    };

    PaxHttpResponse p;
    p.status = pieces[1];
    p.command = pieces[2];
    p.version = pieces[3];
    p.responseCode = pieces[4];
    p.responseMessage = pieces[5];
    if (const auto host = sectionAt(6)) {
        p.hostInformation.hostResponseCode = field(*host, 0, "host");
        p.hostInformation.hostResponseMessage = field(*host, 1, "host");
        if (host->size() > 2) p.hostInformation.authCode = host->at(2);
        if (host->size() > 3) p.hostInformation.hostReferenceNumber = host->at(3);
    }
    if (pieces.size() > 7) p.transactionType = pieces[7];
    if (const auto a = sectionAt(8)) {
        auto& s = p.amountInformation;
        QString* fields[] = {
            &s.approveAmount, &s.amountDue, &s.tipAmount, &s.cashBackAmount, &s.merchantFee_surchargeFee,
            &s.taxAmount,     &s.balance1,  &s.balance2};
        // The order of the pointers above is the order on the wire, so a new entry belongs at its
        // place in the frame and the loop limit must follow.
        for (int i = 0; i < 8; ++i) *fields[i] = field(*a, i, "amount");
    }
    if (const auto a = sectionAt(9)) {
        auto& s = p.accountInformation;
        QString* fields[] = {
            &s.account,  &s.entryMode,  &s.expireDate,      &s.ebtType,    &s.voucherNumber,       &s.newAccountNo,
            &s.cardType, &s.cardHolder, &s.cvdApprovalCode, &s.cvdMessage, &s.cardPresentIndicator};
        for (int i = 0; i < 11; ++i) *fields[i] = field(*a, i, "account");
    }
    if (const auto t = sectionAt(10)) {
        p.traceInformation.transactionNumber = field(*t, 0, "trace");
        p.traceInformation.referenceNumber = field(*t, 1, "trace");
        p.traceInformation.timeStamp = field(*t, 2, "trace");
    }
    // The US separators become '|', the mark at which valueFromExtData ends a value.
    if (const auto x = sectionAt(14)) p.additionalInformation = x->join(QLatin1Char('|'));
    return p;
}

// Returns the text after "key=" up to the next '|', or to the end for the last entry: "A=1|B=2"
// with key B gives "2". A missing key gives an empty string, the same as an empty value.
QString PaxUtils::valueFromExtData(const QString& extData, const QString& key)
{
    const int at = extData.indexOf(key + QLatin1Char('='));
    if (at < 0) return {};
    const int start = at + key.size() + 1;
    const int end = extData.indexOf(QLatin1Char('|'), at);
    return end < 0 ? extData.mid(start) : extData.mid(start, end - start);
}

// Draws the signature's "x,y" points, parted by '^', as a black line on a 300 by 300 white image
// and returns the PNG as Base64. Empty data gives an empty string; a piece that is not two numbers
// throws PaxFrameError.
QString PaxUtils::signatureToBase64Png(const QString& signData)
{
    if (signData.isEmpty()) return {};
    QString data = signData;
    data.remove(QStringLiteral("^~"));
    const QStringList pieces = data.split(QLatin1Char('^'));
    QList<QPointF> points;
    for (const auto& piece : pieces) {
        const QStringList xy = piece.split(QLatin1Char(','));
        bool okX = false, okY = false;
        const double x = xy.size() == 2 ? xy[0].toDouble(&okX) : 0;
        const double y = xy.size() == 2 ? xy[1].toDouble(&okY) : 0;
        if (!okX || !okY) throw PaxFrameError("The signature data is not a list of points");
        points.append({x, y});
    }
    QPainterPath path;
    if (points.size() >= 2) {
        path.moveTo(points.first());
        for (int i = 1; i < points.size() - 1; ++i) path.lineTo(points[i]);
    }
    const QRectF box = path.boundingRect();
    // A flat drawing fits by its other side; a single point keeps scale 1.
    double s = 1;
    if (box.width() > 0 && box.height() > 0)
        s = std::min(200 / box.width(), 200 / box.height());
    else if (box.width() > 0)
        s = 200 / box.width();
    else if (box.height() > 0)
        s = 200 / box.height();

    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (path.elementCount() > 1) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Centres the scaled drawing: that 200 by 100 drawing gets margins of 50 and 100.
        // Subtracting the scaled left and top cancels the offset of the terminal's coordinates.
        // The translation comes before the scale, so it is in image pixels.
        painter.translate((300 - box.width() * s) / 2 - box.left() * s, (300 - box.height() * s) / 2 - box.top() * s);
        painter.scale(s, s);
        painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(png.toBase64());
}

// Maps a payment answer without judging it: isSuccess is left for the caller, who must look at
// resultCode. A damaged frame throws when the task is awaited.
QCoro::Task<PaymentResponse> PaxUtils::parsePaymentResponse(QString answer, QString terminalAddress)
{
    const PaxHttpResponse p = parseAnswer(answer);
    PaymentResponse r;
    r.resultCode = p.responseCode;
    r.message = p.responseMessage;
    r.terminalIP = terminalAddress;
    r.terminalPort = QStringLiteral("10009");
    r.creditTerminalType = QStringLiteral("pax");
    r.transactionTime = deviceTimeText();
    r.transactionNumber = p.traceInformation.transactionNumber;
    r.cardNum = p.accountInformation.account;
    r.nameOnCard = p.accountInformation.cardHolder;
    r.cardType = cardTypeName(p.accountInformation.cardType);
    r.totalAmount = centsToAmount(p.amountInformation.approveAmount);
    r.taxAmount = centsToAmount(p.amountInformation.taxAmount);
    r.tipAmount = centsToAmount(p.amountInformation.tipAmount);
    // The approved amount includes the tip: "1200" with a tip of "200" gives a total of 12.00 and
    // a sale amount of 10.00.
    r.saleAmount = r.totalAmount - r.tipAmount;
    r.statusID = 5;
    r.authCode = p.hostInformation.authCode;
    r.ecrRefNum = p.traceInformation.referenceNumber;
    // The approval stands even when its signature cannot be drawn: it is kept without one.
    try {
        r.signature = signatureToBase64Png(valueFromExtData(p.additionalInformation, QStringLiteral("SIGNDATA")));
    } catch (const PaxFrameError&) {
        r.signature = QString();
    }
    r.transactionType = valueFromExtData(p.additionalInformation, QStringLiteral("EDCTYPE"));
    co_return r;
}

// Unlike parsePaymentResponse, this one sets isSuccess itself, and balances are taken as they
// stand, not as cents.
QCoro::Task<PaymentResponse> PaxUtils::parseEbtBalanceResponse(QString answer)
{
    const PaxHttpResponse p = parseAnswer(answer);
    PaymentResponse r;
    r.isSuccess = p.responseCode == QLatin1String("000000");
    r.message = p.responseMessage;
    r.ebtFoodBalance = number(p.amountInformation.balance2);
    r.ebtCashBalance = number(p.amountInformation.balance1);
    r.account = p.accountInformation.account;
    co_return r;
}

// Keeps only the leading fields. The later sections are left out of the result, yet parseAnswer
// has still checked their lengths.
PaxHttpResponse PaxUtils::parseBatchCloseResponse(const QString& answer)
{
    const PaxHttpResponse full = parseAnswer(answer);
    PaxHttpResponse p;
    p.status = full.status;
    p.command = full.command;
    p.version = full.version;
    p.responseCode = full.responseCode;
    p.responseMessage = full.responseMessage;
    return p;
}

// "AB" becomes "41 42". A character above 0xff gives more than two digits, which hexToString reads
// back as one character.
QString PaxUtils::stringToHex(const QString& text)
{
    QStringList out;
    for (const QChar c : text) out.append(QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')));
    return out.join(QLatin1Char(' '));
}

// Runs of spaces are skipped, and a piece that is not hexadecimal becomes the character 0.
QString PaxUtils::hexToString(const QString& hex)
{
    QString out;
    for (const auto& piece : hex.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out.append(QChar(char16_t(piece.toUInt(nullptr, 16))));
    return out;
}

QString PaxUtils::base64ToHex(const QString& text)
{
    QStringList out;
    for (const char b : QByteArray::fromBase64(text.toLatin1()))
        out.append(QStringLiteral("%1").arg(uchar(b), 2, 16, QLatin1Char('0')));
    return out.join(QLatin1Char(' '));
}

// Inverse of base64ToHex. Each piece is cut to one byte, so "1ff" would count as ff.
QString PaxUtils::hexToBase64(const QString& hex)
{
    QByteArray bytes;
    for (const auto& piece : hex.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        bytes.append(char(piece.toUInt(nullptr, 16)));
    return QString::fromLatin1(bytes.toBase64());
}
