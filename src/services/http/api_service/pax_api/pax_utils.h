#pragma once

#include <stdexcept>

#include <QByteArray>
#include <QString>

#include <qcorotask.h>

#include "models/dto/order/payment_result.h"
#include "models/orvo/payment/payment_response.h"
#include "models/pax_http_response.h"

// An answer of a PAX terminal that cannot be read (no ETX, missing head fields, a section
// shorter than the positions read).
class PaxFrameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Command frames for PAX terminals on the LAN and the reading of their answers. A frame is STX,
// sections separated by FS (fields by US), ETX and a check character.
class PaxUtils {
public:
    static constexpr char kStx = 0x02, kEtx = 0x03, kFs = 0x1c, kUs = 0x1f;
    static inline const QString kVersion = QStringLiteral("1.28");

    // Base64 of the T00 frame of a credit transaction ("Sale", "Auth", "PostAuth", "Void", ...).
    static QString getCommandBase64(const QString& transactionType, const PaymentTerminalRequest& request);
    // Base64 of the T04 frame of an EBT balance inquiry; the request's ebtType must be present.
    static QString getEbtCommandBase64(const PaymentTerminalRequest& request);
    static QString getBatchCloseCommandBase64();

    // The frames as bytes (what the Base64 texts carry).
    static QByteArray commandFrame(const QString& transactionType, const PaymentTerminalRequest& request);
    static QByteArray ebtCommandFrame(const PaymentTerminalRequest& request);
    static QByteArray batchCloseFrame();

    // Throw PaxFrameError for an answer that cannot be read.
    static QCoro::Task<PaymentResponse> parsePaymentResponse(QString answer, QString terminalAddress);
    static QCoro::Task<PaymentResponse> parseEbtBalanceResponse(QString answer);
    static PaxHttpResponse parseBatchCloseResponse(const QString& answer);
    static PaxHttpResponse parseAnswer(const QString& answer);

    // The check character: XOR of every byte after STX up to and including ETX (0 is sent as 0x00).
    static char calculateLRC(const QByteArray& frame);
    static QString transactionTypeCode(const QString& name);
    // What a refusal was: the host's response code "51" is insufficient funds; the terminal's own
    // result codes "100002" (the guest aborted) and "100001" (no card in time) say cancelled and
    // timed out; any other refusal is only declined.
    static DeclineKind declineKind(const QString& resultCode, const QString& hostResponseCode = QString());
    static QString cardTypeName(const QString& code);
    // Whole cents, halves away from zero, of the amount as computed.
    static qint64 cents(double amount);
    // The value of `key` in the additional information "K1=V1|K2=V2", empty when absent.
    static QString valueFromExtData(const QString& extData, const QString& key);
    // The signature points "x,y^x,y^~" drawn into a 300×300 PNG, as Base64; empty for no data.
    // Throws PaxFrameError when the points are not number pairs.
    static QString signatureToBase64Png(const QString& signData);

    static QString stringToHex(const QString& text);
    static QString hexToString(const QString& hex);
    static QString base64ToHex(const QString& base64);
    static QString hexToBase64(const QString& hex);
};
