/*
 * Builds the one-line XML requests for a card terminal and turns its answers into PaymentResponse
 * records. Each request is a list of name and value pairs that requestText joins in list order, so
 * the builders differ in the pairs they list. Answers are read in two steps: getValueFromXml cuts
 * out an element, and getValueFromExtData then picks single keys out of the comma-separated text
 * inside it. Nothing is kept between calls. A number missing from an answer reads as 0, so the
 * record alone does not show whether the terminal sent that field.
 */
#include "services/http/api_service/dejavoo_api/dejavoo_utils.h"

#include <algorithm>
#include <cmath>

#include <QStringList>
#include <QUrl>

#include "extensions/double_extension.h"
#include "services/http/client/query.h"
#include "utils/date_time.h"

namespace {

struct Element {
    QString name;
    QString value;
};

// Only values are escaped. Names go in as they are and must be valid element names, which holds
// while callers pass literals.
QString requestText(const QList<Element>& elements)
{
    QString text = QStringLiteral("<request>");
    // Values are escaped, so a reference cannot add elements of its own.
    for (const auto& [name, value] : elements)
        text += QLatin1Char('<') + name + QLatin1Char('>') + value.toHtmlEscaped() + QStringLiteral("</") + name +
                QLatin1Char('>');
    return text + QStringLiteral("</request>\"");
}

// A missing and an empty reference both give nullopt, which the builders that need a reference
// pass on to their caller in place of a text.
std::optional<QString> reference(const PaymentTerminalRequest& request)
{
    const QString r = request.ecrRefNum.value_or(QString());
    if (r.isEmpty()) return std::nullopt;
    return r;
}

const Element kCredit{QStringLiteral("PaymentType"), QStringLiteral("Credit")};
const Element kNoSignature{QStringLiteral("SigCapture"), QStringLiteral("No")};
const Element kNoReceipt{QStringLiteral("PrintReceipt"), QStringLiteral("No")};

Element transType(const char* type)
{
    return {QStringLiteral("TransType"), QString::fromLatin1(type)};
}
Element refId(const QString& r)
{
    return {QStringLiteral("RefId"), r};
}
Element amount(double value)
{
    return {QStringLiteral("Amount"), DejavooUtils::twoDecimals(value)};
}

double number(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

// Turns %20 into a space; a plus sign stays a plus sign.
QString percentDecoded(const QString& text)
{
    return QUrl::fromPercentEncoding(text.toUtf8());
}

// The moment of reading by this device's clock, not a time taken from the answer.
QString deviceTime()
{
    return Clock::current().now().toLocal().toIso8601String().replace(QLatin1Char('T'), QLatin1Char(' '));
}

}  // namespace

QString DejavooUtils::twoDecimals(double value)
{
    const double rounded = DoubleExtension::roundToPrecision(value);
    // Negative zero compares equal to 0 and is replaced by it; otherwise a tiny negative value
    // could print as -0.00.
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 2);
}

QString DejavooUtils::shortest(double value)
{
    return http::formatReal(value);
}

QString DejavooUtils::getValueFromXml(const QString& xml, const QString& tag)
{
    const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString close = QStringLiteral("</") + tag + QLatin1Char('>');
    const qsizetype start = xml.indexOf(open);
    const qsizetype end = xml.indexOf(close);
    // Both searches start at the beginning, so a closing tag may lie before the opening one; the
    // check keeps the length below from going negative. With a 5-character opening tag at 10 and
    // the closing tag at 19, the value is the 4 characters from 15.
    if (start < 0 || end < 0 || end < start + open.size()) return {};
    return xml.mid(start + open.size(), end - start - open.size());
}

QString DejavooUtils::getValueFromExtData(const QString& extData, const QString& key)
{
    // For the key Tip in "TotalAmt=11.50,Tip=1.50" the marker is found at 15 and the value starts
    // at 19; with no later comma it runs to the end and gives 1.50.
    const QString marker = key + QLatin1Char('=');
    const qsizetype at = extData.indexOf(marker);
    if (at < 0) return {};
    const qsizetype start = at + marker.size();
    const qsizetype comma = extData.indexOf(QLatin1Char(','), start);
    return comma < 0 ? extData.mid(start) : extData.mid(start, comma - start);
}

std::optional<QString> DejavooUtils::getStatusString(const PaymentTerminalRequest& request)
{
    const auto r = reference(request);
    if (!r) return std::nullopt;
    return requestText({kCredit, transType("Status"), refId(*r), kNoSignature, kNoReceipt});
}

std::optional<QString> DejavooUtils::getSaleString(const PaymentTerminalRequest& request)
{
    const auto r = reference(request);
    if (!r) return std::nullopt;
    // The request's amount does not include the tip here: an amount of 10 with a tip of 1.5 sends
    // 11.50 as Amount and 1.5 as Tip. With a tip of 0 the Tip element is left out.
    const double tip = request.tip.value_or(0);
    QList<Element> elements{kCredit, transType("Sale"), amount(request.amount + tip)};
    if (tip > 0) elements.append({QStringLiteral("Tip"), shortest(tip)});
    elements.append(refId(*r));
    elements.append(
        {QStringLiteral("SigCapture"), request.requestSignature ? QStringLiteral("Yes") : QStringLiteral("No")});
    elements.append(kNoReceipt);
    return requestText(elements);
}

std::optional<QString> DejavooUtils::getVoidString(const PaymentTerminalRequest& request)
{
    const auto r = reference(request);
    if (!r) return std::nullopt;
    return requestText({kCredit, transType("Void"), amount(request.amount), refId(*r), kNoSignature, kNoReceipt});
}

std::optional<QString> DejavooUtils::getReturnString(const PaymentTerminalRequest& request)
{
    const auto r = reference(request);
    if (!r) return std::nullopt;
    return requestText({kCredit, transType("Return"), amount(request.amount), refId(*r), kNoReceipt});
}

std::optional<QString> DejavooUtils::getTipAdjustString(const PaymentTerminalRequest& request)
{
    const auto r = reference(request);
    if (!r) return std::nullopt;
    // Here the request's amount already includes the tip, the reverse of getSaleString: 11.50 with
    // a tip of 1.50 sends Amount 10.00 and Tip 1.50. The Tip element is sent even for no tip, as
    // 0.00.
    const double tip = request.tip.value_or(0);
    return requestText({kCredit,
                        transType("TipAdjust"),
                        amount(request.amount - tip),
                        {QStringLiteral("Tip"), twoDecimals(tip)},
                        refId(*r),
                        kNoSignature,
                        kNoReceipt});
}

std::optional<QString> DejavooUtils::getEbtBalanceString(const PaymentTerminalRequest& request)
{
    const auto r = reference(request);
    if (!r) return std::nullopt;
    // Case is ignored, and anything but food, a missing type included, asks for the cash balance.
    const bool food = request.ebtType.value_or(QString()).toLower() == QLatin1String("food");
    return requestText({{QStringLiteral("PaymentType"), food ? QStringLiteral("EBT_Food") : QStringLiteral("EBT_Cash")},
                        transType("Balance"),
                        refId(*r)});
}

// Names no transaction, so there is always a text and no optional for the caller to check.
QString DejavooUtils::getSettleString()
{
    return requestText({kCredit, transType("Settle"), kNoReceipt, {QStringLiteral("Param"), QStringLiteral("Force")}});
}

QString DejavooUtils::getReportString()
{
    return requestText({{QStringLiteral("ReportType"), QStringLiteral("Summary")}, transType("Report")});
}

// isSuccess is not set here; a caller learns of success from getting a record at all.
std::optional<PaymentResponse> DejavooUtils::parsePaymentResponse(const QString& answer, const QString& terminalAddress)
{
    if (getValueFromXml(answer, QStringLiteral("ResultCode")) != QLatin1String("0")) return std::nullopt;
    const QString ext = getValueFromXml(answer, QStringLiteral("ExtData"));
    auto pair = [&ext](const char* key) { return getValueFromExtData(ext, QString::fromLatin1(key)); };
    PaymentResponse r;
    r.message = QString();
    r.transactionTime = deviceTime();
    r.transactionNumber = getValueFromXml(answer, QStringLiteral("TransNum"));
    r.cardNum = pair("AcntLast4");
    r.nameOnCard = percentDecoded(pair("Name"));
    r.cardType = pair("CardType");
    r.totalAmount = number(pair("TotalAmt"));
    r.taxAmount = number(pair("TaxAmount"));
    r.tipAmount = number(pair("Tip"));
    // The total is taken to include the tip: 11.50 with a tip of 1.50 leaves 10.00. Tax is not
    // subtracted.
    r.saleAmount = r.totalAmount - r.tipAmount;
    r.setTransactionStatus(getValueFromXml(answer, QStringLiteral("TransType")));
    r.authCode = getValueFromXml(answer, QStringLiteral("AuthCode"));
    r.ecrRefNum = getValueFromXml(answer, QStringLiteral("RefId"));
    r.signature = getValueFromXml(answer, QStringLiteral("Sign"));
    r.ebtFoodBalance = number(pair("EBTFSAvailBalance"));
    r.ebtCashBalance = number(pair("EBTCashAvailBalance"));
    r.terminalIP = terminalAddress;
    r.terminalPort = kPort;
    r.creditTerminalType = QStringLiteral("dejavoo");
    // Must be decided before cardType is overwritten below, as the test reads the value from
    // ExtData. cardType was assigned above, if only with an empty text, so it can be dereferenced.
    const bool ebt = r.cardType->contains(QLatin1String("ebt"));
    r.transactionType = ebt ? QStringLiteral("ebt") : QStringLiteral("credit");
    // For EBT the card type comes from PaymentType instead, with hyphens turned into spaces:
    // EBT-Food would become EBT Food.
    if (ebt)
        r.cardType = getValueFromXml(answer, QStringLiteral("PaymentType")).replace(QLatin1Char('-'), QLatin1Char(' '));
    return r;
}

// Gives a record for a refusal too, unlike the other two parsers, so the terminal's RespMSG
// reaches the caller together with a false isSuccess.
PaymentResponse DejavooUtils::parseEbtBalanceResponse(const QString& answer)
{
    const QString ext = getValueFromXml(answer, QStringLiteral("ExtData"));
    PaymentResponse r;
    r.message = percentDecoded(getValueFromXml(answer, QStringLiteral("RespMSG")));
    r.isSuccess = getValueFromXml(answer, QStringLiteral("ResultCode")) == QLatin1String("0");
    r.account = getValueFromExtData(ext, QStringLiteral("AcntLast4"));
    r.ebtFoodBalance = number(getValueFromExtData(ext, QStringLiteral("EBTFSAvailBalance")));
    r.ebtCashBalance = number(getValueFromExtData(ext, QStringLiteral("EBTCashAvailBalance")));
    return r;
}

std::optional<PaymentResponse> DejavooUtils::parseReportResponse(const QString& answer, const QString& terminalAddress)
{
    if (getValueFromXml(answer, QStringLiteral("ResultCode")) != QLatin1String("0")) return std::nullopt;
    const QString report = getValueFromXml(answer, QStringLiteral("TransReport"));
    auto pair = [&report](const char* key) { return number(getValueFromExtData(report, QString::fromLatin1(key))); };
    PaymentResponse r;
    // Converting a double outside the range of int is undefined, so the count is limited first: -3
    // gives 0 and 5e9 gives 1000000000.
    r.count = int(std::clamp(pair("TrnsCnt"), 0.0, 1e9));
    r.totalAmount = pair("TotalAmt");
    r.saleAmount = pair("SaleAmt");
    r.voidAmount = pair("VoidAmt");
    r.returnAmount = pair("ReturnAmt");
    r.terminalIP = terminalAddress;
    r.terminalPort = kPort;
    return r;
}
