#pragma once

// The phone panel of the table-side membership sign-in: the member's number (looked up a second
// after the last keystroke), the terms, a texted code and its check; the login callback gets the
// customer id. Resending waits out the window the first code started, which a line counts down.

#include <functional>
#include <memory>
#include <optional>

#include <QLabel>
#include <QString>
#include <QWidget>

#include "ui/kit/page_context.h"

class Button;
class EventTimer;
class QCheckBox;
class QLineEdit;
class SimpleButton;

namespace membership {
class PhoneSignIn;
}

// The seconds left of the resend window, counted down once a second; nothing once it passed.
class MembershipLoginCountDown : public QLabel {
    Q_OBJECT
public:
    explicit MembershipLoginCountDown(PageContext context, QWidget* parent = nullptr);
    ~MembershipLoginCountDown() override;
    bool passed() const { return m_passed; }
    int seconds() const { return m_seconds; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void restart();
    void tick();
    void redraw();

    PageContext m_context;
    bool m_passed = true;
    int m_seconds = 0;
    std::shared_ptr<EventTimer> m_timer;
};

class MembershipLoginMobile : public QWidget {
    Q_OBJECT
public:
    using OnLogin = std::function<void(const QString& customerId, bool isQRCode)>;

    MembershipLoginMobile(PageContext context, OnLogin onLogin, QWidget* parent = nullptr);
    ~MembershipLoginMobile() override;

    int step() const { return m_step; }
    std::optional<bool> registered() const { return m_registered; }
    // Six asterisks and the number's last four digits.
    QString encryptedPhoneNum() const;

    void onSendVerifyRequest(std::optional<QString> verifyCode = std::nullopt);
    void onResend();

protected:
    void changeEvent(QEvent* event) override;

private:
    void phoneEdited(const QString& typed);
    void onError(const QString& message);
    void redraw();
    void retranslate();

    PageContext m_context;
    OnLogin m_onLogin;
    std::shared_ptr<membership::PhoneSignIn> m_signIn;
    QString m_phone;
    std::optional<bool> m_registered;
    bool m_agreed = false;
    int m_step = 0;

    QLabel* m_codeHint;
    QLineEdit* m_phoneField;
    QLineEdit* m_codeField;
    QLabel* m_noRegister;
    QWidget* m_agreement;
    QCheckBox* m_agree;
    QLabel* m_agreeText;
    SimpleButton* m_terms;
    QWidget* m_resend;
    QLabel* m_resend1;
    SimpleButton* m_resend2;
    QLabel* m_resend3;
    MembershipLoginCountDown* m_countDown;
    Button* m_send;
    Button* m_verify;
};
