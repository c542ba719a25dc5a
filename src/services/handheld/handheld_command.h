#pragma once

// The handheld's command channel: datagrams from a sender on the store network that tell this
// handheld to settle its card batch or to void one transaction on its built-in reader. A
// datagram is Base64 text of an AES-256-CBC ciphertext followed by its IV (the event channel's
// frame, with its key), holding one JSON object.

#include <nlohmann/json.hpp>

#include <optional>

#include <QByteArray>
#include <QString>

#include <qcorotask.h>

#include "platform/provider/provider.h"
#include "services/orvo/transaction_service.h"

using Json = nlohmann::ordered_json;

namespace handheldcommand {

// The plaintext of one datagram: its bytes read one per character, trimmed, strict Base64, the
// last 16 bytes the IV; malformed UTF-8 is replaced, not refused. Throws eventframe::DecodeError.
QString decryptDatagram(const QByteArray& datagram, const QByteArray& key);
// The command object of a plaintext; throws eventframe::DecodeError when it is not one.
Json parseCommand(const QString& text);
// Both: the decryption here, the parse on a worker thread.
QCoro::Task<Json> decodeDatagram(QByteArray datagram, QByteArray key);

// A "void" command, read whole before anything is done with it.
struct VoidCommand {
    QString device;
    QString transactionIdentifier;     // the reader's id: the order number of its void
    QString posTransactionIdentifier;  // the order server's id of the same transaction
};
// None unless every field is a non-empty text.
std::optional<VoidCommand> readVoidCommand(const Json& command);

}  // namespace handheldcommand

// Carries out one command object for this handheld: "settle" captures and batches the reader's
// pending transactions; "void" for this device (preference deviceId) voids the transaction on
// the reader and then records the void ("000") or the batch ("501", already captured) on the
// order server, awaited and tried a second time when the first try fails. Other actions (the
// names are case-sensitive) are ignored. Every command acted on and every failure is logged.
class HandheldCommandDispatcher {
public:
    static inline const QString kSettle = QStringLiteral("settle");
    static inline const QString kVoid = QStringLiteral("void");

    // Takes the window's transaction service at once: a command may outlive the window.
    explicit HandheldCommandDispatcher(ProviderContainer& container);

    QCoro::Task<> dispatch(Json command);

private:
    QCoro::Task<> settle();
    QCoro::Task<> voidOnReader(handheldcommand::VoidCommand command);
    QCoro::Task<> record(QString responseCode, QString posTransactionIdentifier);

    NotifierHandle<TransactionService> m_transactions;
};
