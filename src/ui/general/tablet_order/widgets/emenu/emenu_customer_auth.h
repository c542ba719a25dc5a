#pragma once

// The e-menu's member sign-in dialog: the membership block (QR code, phone code or sign-up) in a
// white dialog. Once the block identifies a member, the dialog fetches the customer, keeps it as
// the signed-in member, attaches it to the order being edited and closes.

#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QString>

#include <qcorotask.h>

#include "ui/shell/overlay_host.h"
#include "ui/shell/overlay_of.h"

class MembershipAuth;

class EMenuV1TabletOrderMenuPageCustomerAuth : public OverlayOf<void> {
    Q_OBJECT
public:
    static constexpr auto kNotFound = "Can not find the customer. Please check the phone number.";
    static constexpr int kLoginDebounceMs = 500;

    // `setSignInHintShown(false)` hides the menu page's sign-in hint once a member signed in.
    EMenuV1TabletOrderMenuPageCustomerAuth(const PageContext& context, bool initialIsLogin,
                                           std::function<void(bool)> setSignInHintShown = {},
                                           std::optional<QByteArray> qrKey = std::nullopt);
    ~EMenuV1TabletOrderMenuPageCustomerAuth() override;
    QSize sizeHint() const override;

    MembershipAuth* auth() const { return m_auth; }
    // The block's login callback: repeated calls within the debounce make one look-up.
    void onLogin(const QString& customerId, bool isQRCode = false);

private:
    // `busy`: the tap's mask, let go of however the sign-in ends (also once this dialog went).
    QCoro::Task<> signIn(QString customerId, std::shared_ptr<BusyHold> busy);

    std::function<void(bool)> m_setSignInHintShown;
    MembershipAuth* m_auth;
};

namespace emenu {
// Opens the sign-in dialog on sign-in (or on sign-up) and completes once it has closed.
QCoro::Task<> showCustomerSignIn(const PageContext& context, bool initialIsLogin = true,
                                 std::function<void(bool)> setSignInHintShown = {});
}  // namespace emenu
