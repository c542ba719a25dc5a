/*
 * Connects the app to the reader's device code over a method channel and an event channel, and
 * sends the reader's card data to the gateway. Commands wait for one channel answer, while events
 * flow from a broadcast stream through JSON conversion to the listener. The current stream sits in
 * one process-wide pointer that listening, stopping and the error handler share. sendToGateway
 * uses neither channel: it awaits MagtekApi::pay and splits the approved total into sale and tip.
 */
#include "services/http/api_service/magtek_api/magtek_service.h"

#include <nlohmann/json.hpp>

#include <QJsonDocument>
#include <QPointer>
#include <QTimer>

#include "extensions/double_extension.h"
#include "platform/method_channel.h"
#include "services/http/api_service/magtek_api/magtek_api.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

namespace {

const MethodChannel& methodChannel()
{
    static const MethodChannel channel(QStringLiteral("magtek"));
    return channel;
}

const EventChannel& eventChannel()
{
    static const EventChannel channel(QStringLiteral("magtek_events"));
    return channel;
}

// The QPointer turns null by itself when the stream is deleted elsewhere, and isListening then
// reports false.
QPointer<EventStream>& subscription()
{
    static QPointer<EventStream> current;
    return current;
}

QCoro::Task<bool> invokeFlag(const char* method, QVariant arguments = {})
{
    return methodChannel().invokeFlagMethod(QString::fromLatin1(method), std::move(arguments));
}

// Goes through JSON text to reach the type the models read. A plain number or string would give an
// empty document, whose text Json::parse rejects by throwing; both callers pass maps.
Json toJson(const QVariant& value)
{
    return Json::parse(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact).toStdString());
}

}  // namespace

QCoro::Task<bool> MagtekService::connect(MagtekDevice device)
{
    QVariantMap arguments;
    arguments.insert(QStringLiteral("device"),
                     QJsonDocument::fromJson(QByteArray::fromStdString(device.toJson().dump())).toVariant());
    return invokeFlag("connect", arguments);
}

QCoro::Task<bool> MagtekService::disconnect()
{
    return invokeFlag("disconnect");
}

QCoro::Task<bool> MagtekService::isConnected()
{
    return invokeFlag("isConnected");
}

QCoro::Task<QList<MagtekDevice>> MagtekService::getDeviceList()
{
    auto call = methodChannel().invokeMethod(QStringLiteral("getDeviceList"));
    const QVariant answer = co_await call;
    QList<MagtekDevice> devices;
    for (const QVariant& item : answer.toList()) devices.append(MagtekDevice::fromJson(toJson(item.toMap())));
    co_return devices;
}

QCoro::Task<> MagtekService::cancelTransaction()
{
    auto call = methodChannel().invokeMethod(QStringLiteral("cancelTransaction"));
    co_await call;
}

void MagtekService::listenToEvents(std::function<void(const MagtekEvent&)> onEvent)
{
    stopListeningToEvents();
    EventStream* stream = eventChannel().receiveBroadcastStream(nullptr);
    // Stored before the handlers are connected, so that the error handler can recognise its own
    // stream.
    subscription() = stream;
    QObject::connect(stream, &EventStream::event, stream, [onEvent = std::move(onEvent)](const QVariant& value) {
        if (value.typeId() != QMetaType::QVariantMap) return;
        MagtekEvent event;
        // The call to onEvent stays outside this block, so an exception from the listener is not
        // taken for a malformed event.
        try {
            event = MagtekEvent::fromJson(toJson(value));
        } catch (const std::exception& e) {
            LogService::error(QStringLiteral("Magtek event dropped: ") + exceptionText(e));
            return;
        }
        onEvent(event);
    });
    QObject::connect(stream, &EventStream::error, stream, [stream](const QString& code, const QString& message) {
        LogService::error(QStringLiteral("Magtek event error: %1 %2").arg(code, message));
        // A late error from a replaced stream must not end its successor's subscription.
        if (subscription() == stream) stopListeningToEvents();
    });
}

// Deletion waits for the event loop because this can run inside the stream's own error signal,
// where deleting the sender at once would break the emission.
void MagtekService::stopListeningToEvents()
{
    if (EventStream* stream = subscription().data()) {
        subscription() = nullptr;
        // Nothing more reaches a listener; the device code hears of the end when the stream goes.
        QObject::disconnect(stream, &EventStream::event, nullptr, nullptr);
        QObject::disconnect(stream, &EventStream::error, nullptr, nullptr);
        // Not deleteLater: that waits for a loop level that may never be reached.
        QTimer::singleShot(0, [stream = QPointer<EventStream>(stream)] { delete stream.data(); });
    }
}

bool MagtekService::isListening()
{
    return !subscription().isNull();
}

QCoro::Task<PaymentResult> MagtekService::sendToGateway(QString message, QString reference, double amount, double tip)
{
    MagtekTransactionRequest request;
    request.customerTransactionID = reference;
    request.transactionInput = {QStringLiteral("AUTHORIZE"), DoubleExtension::roundToPrecision(amount + tip)};
    request.dataInput = {QStringLiteral("EMV"), QStringLiteral("Credit"), {QStringLiteral("ARQC"), message}};
    auto pay = MagtekApi::pay(std::move(request));
    PaymentResult result = co_await pay;
    if (result.success && result.paymentResponse) {
        // A total of 23.50 with a tip of 3.50 leaves a sale of 20.00.
        result.paymentResponse->saleAmount = result.paymentResponse->totalAmount - tip;
        result.paymentResponse->tipAmount = tip;
    }
    co_return result;
}
