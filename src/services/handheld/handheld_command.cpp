#include "services/handheld/handheld_command.h"

#include <QStringDecoder>

#include "local_storage/local_storage.h"
#include "platform/provider/provider.h"
#include "platform/sunmi_card_reader.h"
#include "services/events/event_frame.h"
#include "services/http/client/http_client.h"
#include "services/orvo/transaction_service.h"
#include "tillprint/builder/worker_task.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"
#include "utils/uuid_utils.h"

namespace handheldcommand {

namespace {

QString textAt(const Json& object, const char* key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

}  // namespace

QString decryptDatagram(const QByteArray& datagram, const QByteArray& key)
{
    if (datagram.size() > eventframe::kMaxFrameBytes) throw eventframe::DecodeError("datagram larger than allowed");
    // One byte per character: Latin-1 keeps every byte as it came.
    const QByteArray text = QString::fromLatin1(datagram).trimmed().toLatin1();
    return QString::fromUtf8(eventframe::decryptFrame(text, key));
}

Json parseCommand(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    Json json;
    try {
        json = Json::parse(utf8.constData(), utf8.constData() + utf8.size());
    } catch (const Json::exception& e) {
        throw eventframe::DecodeError("not JSON: " + exceptionWhat(e));
    }
    if (!json.is_object()) throw eventframe::DecodeError("not a JSON object");
    return json;
}

QCoro::Task<Json> decodeDatagram(QByteArray datagram, QByteArray key)
{
    QString text = decryptDatagram(datagram, key);
    auto parsing = tillprint::runOnWorker<Json>([text = std::move(text)] { return parseCommand(text); });
    co_return co_await parsing;
}

std::optional<VoidCommand> readVoidCommand(const Json& command)
{
    VoidCommand v{textAt(command, "Device"), textAt(command, "TransactionIdentifier"),
                  textAt(command, "POSTransactionIdentifier")};
    if (v.device.isEmpty() || v.transactionIdentifier.isEmpty() || v.posTransactionIdentifier.isEmpty())
        return std::nullopt;
    return v;
}

}  // namespace handheldcommand

using handheldcommand::VoidCommand;

HandheldCommandDispatcher::HandheldCommandDispatcher(ProviderContainer& container)
    : m_transactions(container.notifier(transactionServiceProvider))
{
}

QCoro::Task<> HandheldCommandDispatcher::dispatch(Json command)
{
    const QString action = handheldcommand::textAt(command, "Action");
    if (action == kSettle) {
        auto settling = settle();
        co_await settling;
        co_return;
    }
    if (action != kVoid) co_return;
    const std::optional<VoidCommand> v = handheldcommand::readVoidCommand(command);
    if (!v) {
        LogService::error(
            QStringLiteral("handpos command void dropped: Device, TransactionIdentifier or "
                           "POSTransactionIdentifier missing"));
        co_return;
    }
    if (v->device != LocalStorage::deviceId()) co_return;  // addressed to another handheld
    auto voiding = voidOnReader(*v);
    co_await voiding;
}

QCoro::Task<> HandheldCommandDispatcher::settle()
{
    auto listing = m_transactions->getUnbatchedTransactions();
    QList<TransactionResponse> pending = co_await listing;
    LogService::info(QStringLiteral("handpos command settle: %1 unbatched transaction(s)").arg(pending.size()));
    // Each transaction goes to the reader and the order server in turn; not waited for here.
    detachTask(m_transactions->batchTransactions(std::move(pending)), "settle batch");
}

QCoro::Task<> HandheldCommandDispatcher::voidOnReader(VoidCommand command)
{
    const QString reference = UuidUtils::genUuid(LocalStorage::terminalName());
    QString reply;
    try {
        auto asking = SunmiCardReader::voidOrder(reference, command.transactionIdentifier);
        reply = co_await asking;
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("handpos command void failed on the reader - posReferenceNumber: %1, %2")
                              .arg(command.posTransactionIdentifier, exceptionText(e)));
        co_return;
    }
    QString code;
    try {
        const Json answer = handheldcommand::parseCommand(reply);
        code = handheldcommand::textAt(answer, "responseCode");
    } catch (const eventframe::DecodeError&) {
        LogService::error(QStringLiteral("handpos command void: the reader's reply is not an object - "
                                         "posReferenceNumber: ") +
                          command.posTransactionIdentifier);
        co_return;
    }
    LogService::info(QStringLiteral("handpos command void - posReferenceNumber: %1, responseCode: %2")
                         .arg(command.posTransactionIdentifier, code));
    auto recording = record(code, command.posTransactionIdentifier);
    co_await recording;
}

QCoro::Task<> HandheldCommandDispatcher::record(QString responseCode, QString posTransactionIdentifier)
{
    const bool voided = responseCode == QLatin1String("000");
    // "501": the reader had captured it already, so the order server batches it instead.
    if (!voided && responseCode != QLatin1String("501")) co_return;
    QString failure;
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            auto call = voided ? m_transactions->recordVoid(posTransactionIdentifier)
                               : m_transactions->recordBatch(posTransactionIdentifier);
            if (co_await call) co_return;
            failure = QStringLiteral("refused");
        } catch (const std::exception& e) {
            failure = exceptionText(e);
        }
    }
    LogService::error(
        QStringLiteral("handpos command %1 not recorded - posReferenceNumber: %2, %3")
            .arg(voided ? QStringLiteral("void") : QStringLiteral("batch"), posTransactionIdentifier, failure));
}
