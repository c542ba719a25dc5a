#pragma once

// The table-side membership block the e-menu screens place: a sign-in card (QR code or phone,
// chosen by two tabs, with the register and skip links under it) or the sign-up panel. It only
// identifies the member and hands the customer id to the host's login callback; the host attaches
// the customer to the order and moves on.

#include <functional>
#include <optional>

#include <QByteArray>
#include <QString>
#include <QWidget>

#include "ui/kit/page_context.h"

class QLabel;
class QVBoxLayout;
class SimpleButton;

using MembershipOnLogin = std::function<void(const QString& customerId, bool isQRCode)>;
// Sets the block's login flag: true shows the sign-in card, false the sign-up panel.
using MembershipSetLogin = std::function<void(bool)>;

// One method tab: its label in the theme's colour, underlined 3 units deep while selected.
class MembershipLoginSelection : public QWidget {
    Q_OBJECT
public:
    MembershipLoginSelection(QString labelKey, QString value, std::function<void(const QString&)> onTap,
                             QWidget* parent = nullptr);

    QString value() const { return m_value; }
    bool isSelected() const { return m_selected; }
    void setSelectedValue(const QString& selected);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString m_labelKey;
    QString m_value;
    std::function<void(const QString&)> m_onTap;
    bool m_selected = false;
};

// The links under the sign-in card: register (to the sign-up panel) and, when given, skip.
class MembershipLoginFooter : public QWidget {
    Q_OBJECT
public:
    MembershipLoginFooter(MembershipSetLogin setLogin, std::function<void()> onSkip, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    SimpleButton* m_register;
    SimpleButton* m_skip = nullptr;
};

// The sign-in card: the two method tabs, the chosen method's panel and the footer. A new card
// starts on the QR code.
class MembershipLogin : public QWidget {
    Q_OBJECT
public:
    static constexpr auto kQrCode = "QRCode";
    static constexpr auto kMobile = "mobile";

    MembershipLogin(PageContext context, MembershipSetLogin setLogin, MembershipOnLogin onLogin,
                    std::function<void()> onSkip, std::optional<QByteArray> qrKey, QWidget* parent = nullptr);

    QString method() const { return m_method; }
    void select(const QString& method);
    QWidget* panel() const { return m_panel; }

private:
    PageContext m_context;
    MembershipOnLogin m_onLogin;
    std::optional<QByteArray> m_qrKey;
    QString m_method;
    QList<MembershipLoginSelection*> m_tabs;
    QVBoxLayout* m_column;
    QWidget* m_panel = nullptr;
};

struct MembershipAuthOptions {
    MembershipOnLogin onLogin;
    std::function<void()> onSkip;  // none: no skip link
    bool initialIsLogin = true;
    bool inDialog = false;            // the sign-up panel makes room for the on-screen keyboard
    bool borderedFields = false;      // the sign-up panel's fields get a border
    std::optional<QByteArray> qrKey;  // the configured key when none is given
};

class MembershipAuth : public QWidget {
    Q_OBJECT
public:
    using Options = MembershipAuthOptions;

    MembershipAuth(PageContext context, Options options, QWidget* parent = nullptr);

    bool isLogin() const { return m_isLogin; }
    void setLogin(bool isLogin);
    // The sign-in card or the sign-up panel now shown.
    QWidget* current() const { return m_current; }

private:
    void rebuild();

    PageContext m_context;
    Options m_options;
    bool m_isLogin;
    QVBoxLayout* m_column;
    QWidget* m_current = nullptr;
};
