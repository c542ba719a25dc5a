#pragma once

// The table-side QR sign-in: a session shown as a QR code (the session record, Fernet-encrypted
// with the deployed QR key), polled every 3 seconds until the guest has signed in on their phone
// or the session's 180 seconds are over.

#include <optional>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include "models/general/qr_code_login_info/qr_code_login_info.h"

class ProviderContainer;

namespace membership {

class QrSignIn : public QObject {
    Q_OBJECT
public:
    static constexpr int kPollMs = 3000;
    static constexpr int kLifetimeSeconds = 180;
    // The QR key is deployed like the event-channel key: 32 random bytes as 44 Base64 characters
    // in this environment value, else in the first line of this file of the configuration folder.
    static constexpr char kKeyEnvironment[] = "KORVESSA_QR_KEY";
    static constexpr char kKeyFileName[] = "qr_login_key";
    static constexpr char kQrTextPrefix[] = "korvessa-qr-login:";

    // The deployed key; none, with one log line saying why, when there is no valid key (the QR
    // sign-in is then not offered).
    static std::optional<QByteArray> deployedKey();

    QrSignIn(ProviderContainer& container, QByteArray key, QObject* parent = nullptr);

    // A new session for the table: a random session id, this branch, now to now + 180 s (UTC).
    static QRCodeLoginInfo makeSession(const QString& tableName);
    // A version-4 UUID from the system's secure generator, as 32 hexadecimal characters.
    static QString newSessionId();
    // The Fernet token (its raw bytes) of `plain` under the 32-byte key.
    static QByteArray fernetToken(const QByteArray& key, const QByteArray& plain, qint64 unixSeconds, const QByteArray& iv);
    // The QR code's text: the prefix and the URL-safe Base64 of the session's Fernet token text.
    QString qrText(const QRCodeLoginInfo& session) const;

    // Makes and stores a new session and starts polling; `qrTextChanged` gives the code's text.
    void start(const QString& tableName);
    // A new session after the old one expired.
    void refresh();
    // One poll; the timer calls it every 3 seconds.
    void pollOnce();

    bool isExpired() const { return m_expired; }
    bool isPolling() const { return m_timer.isActive(); }
    int pollInterval() const { return m_timer.interval(); }

signals:
    void qrTextChanged(const QString& text);
    void signedIn(const QString& customerId);  // a QR sign-in
    void expired();

private:
    void handle(const QString& result);

    ProviderContainer& m_container;
    QByteArray m_key;
    QString m_tableName;
    QTimer m_timer;
    bool m_expired = false;
    bool m_done = false;
};

}  // namespace membership
