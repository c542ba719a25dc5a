#pragma once

// The fake PAX terminal's sale frames as a test reads and answers them, and an order server that
// saves the card payments it is asked to record (so a lost answer can be looked up).

#include <optional>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "services/http/api_service/pax_api/pax_api.h"
#include "support/fake_order_server.h"
#include "support/fake_pax_terminal.h"

namespace paxsale {

// What a sale frame asked the terminal for.
struct SaleFrame {
    qint64 amountCents = 0;  // without the tip
    qint64 tipCents = 0;
    QString reference;
    bool tipPrompt = false;
};

inline SaleFrame readSale(const QByteArray& frame)
{
    const QList<QByteArray> sections = frame.mid(1, frame.size() - 3).split(0x1c);
    SaleFrame s;
    const QList<QByteArray> amounts = sections.value(3).split(0x1f);
    s.amountCents = amounts.value(0).toLongLong();
    s.tipCents = amounts.value(1).toLongLong();
    s.reference = QString::fromLatin1(sections.value(5).split(0x1f).value(0));
    s.tipPrompt = sections.last().split(0x1f).contains("TIPREQ=1");
    return s;
}

// An answer frame of the terminal: the result code and text, the approved total and its tip in
// cents, the transaction number, the reference it answers and the host's response code.
inline QByteArray paxAnswer(const QString& code, const QString& message, qint64 approvedCents = 0, qint64 tipCents = 0,
                            const QString& transaction = QStringLiteral("T-9"), const QString& reference = QString(),
                            const QString& hostCode = QStringLiteral("00"))
{
    const QChar us(char16_t(0x1f));
    const QStringList amount = {QString::number(approvedCents), "0", QString::number(tipCents), "0", "0", "0", "", ""};
    const QStringList account = {"4111111111111111", "0", "1226", "", "", "", "01", "JANE DOE", "", "", "1"};
    return FakePaxTerminal::answerFrame(
        {"0", "T01", "1.28", code, message, QStringList{hostCode, "OK", "AUTH42", "H1"}.join(us), "01", amount.join(us),
         account.join(us), QStringList{transaction, reference, ""}.join(us), "", "", "", "EDCTYPE=CREDIT"});
}

// Answers every sale frame the script has no reply for with `code` and `text` (as they are at
// that moment) for the whole amount the frame asked.
inline void answerSales(FakePaxTerminal& terminal, const QString& code, const QString& text)
{
    QObject::connect(&terminal, &FakePaxTerminal::requestSeen, &terminal, [&terminal, &code, &text] {
        if (terminal.script.isEmpty() && !terminal.frames.isEmpty()) {
            const SaleFrame s = readSale(terminal.frames.last());
            terminal.script.append({200, paxAnswer(code, text, s.amountCents + s.tipCents, s.tipCents,
                                                   QStringLiteral("T-9"), s.reference)});
        }
    });
}

// The order server saves the card payment a record request carries among those it holds (once
// per reference); with `loseAnswers` it then drops the connection (saved, but the answer never
// arrives; Qt's own resend of the request on a fresh connection meets the same).
inline std::optional<FakeOrderServer::Answer> saveRecorded(QJsonArray& saved, bool loseAnswers,
                                                           const FakeOrderServer::Request& r)
{
    const QString reference = QJsonDocument::fromJson(r.body).object().value("POSReferenceNumber").toString();
    bool known = false;
    for (const auto& v : saved) known = known || v.toObject().value("POSReferenceNumber").toString() == reference;
    if (!known) saved.append(QJsonObject{{"POSReferenceNumber", reference}, {"status", "Approved"}});
    if (!loseAnswers) return std::nullopt;
    return FakeOrderServer::Answer::drop();
}

// The order server records a card payment (once per reference) and answers with the order
// holding every payment it keeps.
inline FakeOrderServer::Answer recordedOrder(QJsonArray& saved, const FakeOrderServer::Request& r)
{
    const QJsonObject body = QJsonDocument::fromJson(r.body).object();
    saveRecorded(saved, false, r);
    QJsonArray payments;
    for (const auto& v : saved)
        payments.append(QJsonObject{{"paymentType", "credit"},
                                    {"posReferenceNumber", v.toObject().value("POSReferenceNumber").toString()}});
    const QJsonObject order{
        {"id", body.value("invoiceId").toString()}, {"orderStatus", "paid"}, {"paymentList", payments}};
    return FakeOrderServer::Answer::json(200, QJsonDocument(order).toJson(QJsonDocument::Compact));
}

// Makes the started fake the device's PAX terminal on 127.0.0.1.
inline void useAsTerminal(const FakePaxTerminal& terminal)
{
    PaxApi::setPortForTesting(terminal.port());
    PosTerminalSetting setting;
    setting.paymentSetting.terminalType = QStringLiteral("pax");
    setting.paymentSetting.ipAddress = QStringLiteral("127.0.0.1");
    LocalStorage::setPosTerminalSetting(setting);
}

}  // namespace paxsale
