#pragma once

// The QR-code panel of the table-side membership sign-in: the session's code, polled until the
// guest signs in on their phone (the login callback then gets the customer id, once per session),
// a refresh control once the session has expired, and the hint under it. While the host signs the
// member in, only a turning picture shows.

#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>

#include "ui/kit/page_context.h"

class Button;
class QLabel;
class QVariantAnimation;
class LoadState;

namespace membership {
class QrSignIn;
}

class MembershipLoginQrCode : public QWidget {
    Q_OBJECT
public:
    using OnLogin = std::function<void(const QString& customerId, bool isQRCode)>;
    static constexpr int kCodeSide = 230;

    // `key`: the QR key (the configured one when none is given; without one no code is offered).
    MembershipLoginQrCode(PageContext context, OnLogin onLogin, std::optional<QByteArray> key = std::nullopt,
                          QWidget* parent = nullptr);
    ~MembershipLoginQrCode() override;

    QString qrText() const { return m_text; }
    bool isExpired() const;
    bool isPolling() const;
    membership::QrSignIn* signIn() const { return m_signIn.get(); }

    void onRefresh();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void redraw();
    void retranslate();

    PageContext m_context;
    OnLogin m_onLogin;
    std::unique_ptr<membership::QrSignIn> m_signIn;
    QString m_text;
    QLabel* m_code;
    LoadState* m_load;  // the code's, until the session gives one
    Button* m_refresh;
    QLabel* m_hint;
    QWidget* m_signingIn;
    QVariantAnimation* m_turn;
};
