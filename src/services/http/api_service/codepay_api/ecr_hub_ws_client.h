#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcorotask.h>

#include "models/record.h"

class QWebSocket;

// The Codepay terminal's ECR hub: one WebSocket to "ws://<address>:35779", kept open between
// operations and replaced when the address changes. One request waits at a time; an answer
// completes it only when it echoes the request's order number or request id, so a late answer
// to an earlier request never completes a newer one.
//
// Operations answer a normalised map: "resultCode" ("000" approved, "500" a failure of the
// client itself, else the hub's code), "resultTxt" and, once approved, the transaction's keys.
// A failure after the request went out also carries "outcome": "unknown".
class ECRHubWsClient {
public:
    ECRHubWsClient();
    ~ECRHubWsClient();
    ECRHubWsClient(const ECRHubWsClient&) = delete;
    ECRHubWsClient& operator=(const ECRHubWsClient&) = delete;

    static constexpr int kPort = 35779;

    QCoro::Task<Json> sale(QString reference, QString address, bool onScreenSignature, bool onScreenTip, QString amount,
                           QString tip);
    QCoro::Task<Json> refund(QString reference, QString address, bool onScreenSignature, QString amount);
    QCoro::Task<Json> auth(QString amount, QString reference, QString address);
    // The image at `url` in Base64, or none; only the terminal at `address` is asked.
    QCoro::Task<std::optional<QString>> fetchImageAsBase64(QString url, QString address);

    static inline const QString kTimeoutText = QStringLiteral(
        "Response timeout: the terminal did not answer and the outcome is unknown. Check the terminal before "
        "retrying with the same reference.");

    static inline const QString kBusyText =
        QStringLiteral("The terminal is still busy with another request. Wait for it to finish.");

    // Tests only: the hub's port (0 restores 35779) and milliseconds per second of the time
    // limits (1000 restores).
    static void setPortForTesting(int port);
    static void setTimeScaleForTesting(int msPerSecond);
    // Tests only: a request still unanswered when the task `giveUp` gives ends is given up as the
    // answer's time limit would, its outcome unknown (null: the time limit alone).
    static void setGiveUpForTesting(std::function<QCoro::Task<>()> giveUp);
    static int port();

private:
    struct Pending;

    QCoro::Task<bool> _connect(QString address);
    QCoro::Task<> _disconnect();
    Json _buildRequest(const QString& reference, const QString& amount, const QString& transType,
                       bool onScreenSignature = false, bool onScreenTip = false,
                       std::optional<QString> tipAmount = std::nullopt) const;
    QCoro::Task<Json> _sendRequest(Json request);
    QCoro::Task<Json> _normalizeResponse(Json answer, QString address);
    QCoro::Task<Json> _run(QString address, Json request);
    void _onMessage(quint64 generation, const QString& text, bool isText);
    void _onEnd(quint64 generation, bool isError, const QString& error);
    void _failPending(const QString& text);

    QPointer<QWebSocket> m_socket;
    std::unique_ptr<QObject> _subscription;  // the open socket's connections to this client
    bool m_isConnected = false;
    std::optional<QString> m_connectedIp;
    std::shared_ptr<Pending> _pendingResponse;
    quint64 _generation = 0;  // of the open socket: reports of a replaced one are ignored
    bool m_endReported = false;
};
