#pragma once

// The table-side QR sign-in: a session shown as a QR code ("token_" and the session record,
// Fernet-encrypted with a key made from the configured QR seed), polled every 3 seconds until the
// guest has signed in on their phone or the session's 180 seconds are over.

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
    // The QR seed is configured like the event-channel key, never built in: a text of 44
    // characters in this environment value, else in the first line of this file of the
    // configuration folder. Whatever reads the codes uses the same seed.
    static constexpr char kKeyEnvironment[] = "KORVESSA_QR_KEY";
    static constexpr char kKeyFileName[] = "qr_login_key";
    static constexpr int kSeedLength = 44;
    static constexpr char kQrTextPrefix[] = "token_";

    // The key made from the configured seed; none, with one log line saying why, when no valid
    // seed is configured (the QR sign-in is then not offered).
    static std::optional<QByteArray> deployedKey();
    // The seed's UTF-8 bytes as URL-safe Base64 with padding, of which the first 32 characters.
    static QByteArray keyFromSeed(const QString& seed);

    QrSignIn(ProviderContainer& container, QByteArray key, QObject* parent = nullptr);

    // A new session for the table: its session id, this branch, now to now + 180 s (UTC).
    static QRCodeLoginInfo makeSession(const QString& tableName);
    // The name-based (version 5) UUID, in the namespace the codes' readers use, of the time in
    // microseconds since the epoch followed by the terminal's name, as 32 hexadecimal characters.
    static QString newSessionId(qint64 microseconds, const QString& terminalName);
    // The Fernet token (its raw bytes) of `plain` under the 32-byte key.
    static QByteArray fernetToken(const QByteArray& key, const QByteArray& plain, qint64 unixSeconds,
                                  const QByteArray& iv);
    // The QR code's text: the prefix and the URL-safe Base64 of the session's Fernet token text.
    QString qrText(const QRCodeLoginInfo& session) const;

    // Makes and stores a new session and starts polling; `qrTextChanged` gives the code's text.
    void start(const QString& tableName);
    // On showing the code: the stored session while it lasts (the poll goes on, or starts),
    // else a new one.
    void open(const QString& tableName);
    // A new session after the old one expired.
    void refresh();
    // Stops polling; the stored session stays.
    void stop() { m_timer.stop(); }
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
