/*
 * Turns an identification from the embedded membership block into a signed-in member. The block
 * calls onLogin(), which shows progress and debounces; signIn() then looks the customer up, stores
 * it, passes it to the order and closes the dialog. The QR flag and the busy mask are set before
 * the delay, so signIn() has to undo them on its failure, not-found and success paths alike.
 */
#include "ui/general/tablet_order/widgets/emenu/emenu_customer_auth.h"

#include <nlohmann/json.hpp>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/customer_service/customer_service/customer_service.h"
#include "ui/general/tablet_order/widgets/membership/membership_auth.h"
#include "ui/kit/debounce.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/report_toast.h"
#include "ui/shell/overlay_host.h"

namespace {
// One tag for the whole program, so a new login call replaces a waiting one, whichever dialog made
// it.
const QString kLoginTag = QStringLiteral("login");
}  // namespace

EMenuV1TabletOrderMenuPageCustomerAuth::EMenuV1TabletOrderMenuPageCustomerAuth(
    const PageContext& context, bool initialIsLogin, std::function<void(bool)> setSignInHintShown,
    std::optional<QByteArray> qrKey)
    : OverlayOf(context), m_setSignInHintShown(std::move(setSignInHintShown))
{
    setObjectName(QStringLiteral("EMenuCustomerAuth"));
    setDismissible(false);
    setAttribute(Qt::WA_StyledBackground);
    setKind(this, "roundCard");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(r(20), r(20), r(20), r(30));
    column->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    SimpleButtonOptions close;
    close.fontSize = 34;
    close.foregroundColor = kit::grey700;
    close.width = r(64);
    close.height = r(64);
    auto* closeButton = new SimpleButton(
        QStringLiteral("✕"), [this] { finish(); }, close, this);
    closeButton->setObjectName(QStringLiteral("EMenuCustomerAuthClose"));
    closeButton->setCursor(Qt::PointingHandCursor);
    top->addWidget(closeButton);
    column->addLayout(top);

    MembershipAuthOptions options;
    options.onLogin = [this](const QString& id, bool isQRCode) { onLogin(id, isQRCode); };
    options.initialIsLogin = initialIsLogin;
    options.inDialog = true;
    options.borderedFields = true;
    options.qrKey = std::move(qrKey);
    m_auth = new MembershipAuth(context, std::move(options), this);
    column->addWidget(m_auth, 1);
}

EMenuV1TabletOrderMenuPageCustomerAuth::~EMenuV1TabletOrderMenuPageCustomerAuth()
{
    // The waiting callback uses `this`, so it is dropped together with the dialog.
    Debouncer::cancel(kLoginTag);
}

QSize EMenuV1TabletOrderMenuPageCustomerAuth::sizeHint() const
{
    return {r(900), r(1200)};
}

void EMenuV1TabletOrderMenuPageCustomerAuth::onLogin(const QString& customerId, bool isQRCode)
{
    // Taken before the debounce starts, so the mask also covers the 500 ms wait and not just the
    // look-up. It is shared because the delayed lambdas and the coroutine hold the same one; it
    // stays null for a QR login, which is why signIn() tests it before each release.
    std::shared_ptr<BusyHold> busy;
    if (isQRCode) {
        // The QR panel shows its own progress while the look-up runs.
        container().notifier(isTabletQRCodeLoginProvider)->setIsMenuItemAdded();
    } else {
        LoadingRequest black;
        black.mask = LoadingMask::Black;
        black.indicatorColor = theme().primary;
        busy = std::make_shared<BusyHold>(overlays().holdBusy(black));
    }
    Debouncer::run(kLoginTag, kLoginDebounceMs, this, [this, customerId, busy] {
        run([this, customerId, busy] { return signIn(customerId, busy); }, {}, {},
            {.what = QStringLiteral("member sign-in")});
    });
}

QCoro::Task<> EMenuV1TabletOrderMenuPageCustomerAuth::signIn(QString customerId, std::shared_ptr<BusyHold> busy)
{
    // Kept apart from `this`: the QR flag must fall back even if the dialog goes meanwhile.
    ProviderContainer* providers = &container();
    OverlayHost* host = &overlays();
    Router* router = &this->router();
    std::optional<Customer> customer;
    try {
        auto finding = membership::CustomerService::getCustomer(customerId);
        customer = co_await guarded(finding);
        // The member is stored before the order hears of it. If the look-up or the storing throws,
        // the catch below undoes the progress state and the order is left alone.
        if (customer) {
            auto keeping = providers->notifier(membership::customerServiceProvider)->setCustomer(customer);
            co_await guarded(keeping);
        }
    } catch (...) {
        providers->notifier(isTabletQRCodeLoginProvider)->resetIsMenuItemAdded();
        if (busy) busy->release();
        // Rethrown so that run() in onLogin() still receives the failure, under the name "member
        // sign-in".
        throw;
    }
    if (!customer) {
        if (busy) busy->release();
        // The toast goes to the overlay host and the dialog stays open, so the guest can try
        // again.
        showFailureToast(*host, QString::fromLatin1(kNotFound), ToastPosition::Center);
        providers->notifier(isTabletQRCodeLoginProvider)->resetIsMenuItemAdded();
        co_return;
    }
    // Not awaited: a failure is the order-server client's to report.
    runFor(router, [providers, id = customerId, name = customer->getFullName()] {
        // Works on copies of the id and name and runs for the router, because finish() below may
        // close the dialog before this task is done.
        return providers->notifier(takingOrderProvider)->setCustomerDetails(id, name, std::nullopt, std::nullopt);
    });
    if (busy) busy->release();
    if (m_setSignInHintShown) m_setSignInHintShown(false);
    providers->notifier(isTabletQRCodeLoginProvider)->resetIsMenuItemAdded();
    // Comes last, after the hint callback, which is a member of the dialog being closed.
    finish();
}

namespace emenu {

QCoro::Task<> showCustomerSignIn(const PageContext& context, bool initialIsLogin,
                                 std::function<void(bool)> setSignInHintShown)
{
    auto* dialog = new EMenuV1TabletOrderMenuPageCustomerAuth(context, initialIsLogin, std::move(setSignInHintShown));
    auto asking = dialog->ask();
    co_await asking;  // unguarded: not a member; a free function; the dialog is gone once this resumes
}

}  // namespace emenu
