/*
 * Turns the card gateway's JSON answer into a PaymentResponse. Two helpers read optional members
 * without throwing, so absent and wrongly typed texts both end as empty, and parsePaymentResponse
 * decides which gaps are tolerable. Approval takes an explicit boolean true.
 */
#include "services/http/api_service/magtek_api/magtek_utils.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "utils/date_time.h"

namespace {

// The pointer refers into the given object, which must outlive it. A value that is no object gives
// nullptr instead of throwing.
const Json* member(const Json& object, const char* key)
{
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

QString textOf(const Json* value)
{
    return value && value->is_string() ? QString::fromStdString(value->get<std::string>()) : QString();
}

}  // namespace

QString MagtekUtils::cardTypeName(const QString& brand)
{
    const QString name = brand.isEmpty() ? QStringLiteral("unknown") : brand;
    // "visa" becomes "Visa"; the letters after the first keep their case.
    return name.left(1).toUpper() + name.mid(1);
}

PaymentResponse MagtekUtils::parsePaymentResponse(const QString& json)
{
    const Json answer = Json::parse(json.toStdString(), nullptr, false);
    if (!answer.is_object()) throw std::runtime_error("The card gateway's answer is not readable");
    const Json* output = member(answer, "transactionOutput");
    const Json* approved = output ? member(*output, "isTransactionApproved") : nullptr;

    PaymentResponse r;
    // A missing transactionOutput, a missing flag and the text "true" all count as not approved.
    if (!approved || !approved->is_boolean() || !approved->get<bool>()) {
        // The transaction's own message comes first, then the top-level one, then a fixed text, so
        // a failure never has an empty message.
        QString message = textOf(output ? member(*output, "transactionMessage") : nullptr);
        if (message.isEmpty()) message = textOf(member(answer, "message"));
        r.message = message.isEmpty() ? QStringLiteral("Unknown error") : message;
        return r;
    }
    // output is not null from here on, since approved could not have been found without it.
    const Json* authorized = member(*output, "authorizedAmount");
    if (!authorized || !authorized->is_number())
        throw std::runtime_error("The card gateway approved without an authorized amount");

    const Json* dataOutput = member(answer, "dataOutput");
    const QString last4 = textOf(dataOutput ? member(*dataOutput, "panLast4") : nullptr);
    const Json* processor = member(*output, "processorNormalizedResponse");
    const QString tranId = textOf(member(answer, "magTranID"));

    r.message = QString();
    r.terminalIP = QStringLiteral("0.0.0.0");
    r.terminalPort = QStringLiteral("0000");
    r.creditTerminalType = QStringLiteral("magtek");
    r.transactionTime = deviceTimeText();
    r.transactionNumber = tranId;
    r.ecrRefNum = tranId;
    r.cardNum = last4.isEmpty() ? QStringLiteral("0000") : last4;
    r.cardType = cardTypeName(textOf(processor ? member(*processor, "processorCardBrand") : nullptr));
    r.totalAmount = authorized->get<double>();
    r.taxAmount = 0;
    // Not read from the answer; MagtekService::sendToGateway splits the tip off the total
    // afterwards.
    r.tipAmount = 0;
    r.statusID = 5;
    r.authCode = textOf(member(*output, "authCode"));
    r.transactionType = QStringLiteral("credit");
    return r;
}
