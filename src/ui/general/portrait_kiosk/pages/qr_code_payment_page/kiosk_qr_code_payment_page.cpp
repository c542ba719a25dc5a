/*
 * Shows the amount due with instructions for paying by QR code and keeps an undrawn text field
 * ready for a scanner. The page owns the text controller and the focus node and hands raw pointers
 * to both to the field; scanned() gives access to the same controller. The banner is rebuilt on
 * each change of the order, as on the payment page. The help button opens a picture dialog whose
 * answer is not used.
 */
#include "ui/general/portrait_kiosk/pages/qr_code_payment_page/kiosk_qr_code_payment_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QVBoxLayout>

#include "platform/run_for.h"
#include "services/orvo/order_service.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_ad_strips.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_look.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_start_over.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_text_input.h"
#include "ui/general/portrait_kiosk/widgets/powered_by_korvessa.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shell/router.h"
#include "utils/assets.h"

KioskQRCodeHelpDialog::KioskQRCodeHelpDialog(const PageContext& context) : KioskExclusiveDialog(context)
{
    setObjectName(QStringLiteral("KioskQRCodeHelpDialog"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("KioskQRCodeHelpDialogPicture"));
    picture->setAlignment(Qt::AlignCenter);
    const QPixmap help(assetPath(QStringLiteral("images/qrcHelp.png")));
    // Scaled to fit the box that sizeHint() asks for, with its proportions kept. If the picture
    // cannot be loaded, the label stays empty, but the dialog has the same size hint and still
    // reacts to a tap.
    if (!help.isNull()) picture->setPixmap(help.scaled(w(900), h(1400), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    column->addWidget(picture);
}

QSize KioskQRCodeHelpDialog::sizeHint() const
{
    return {w(900), h(1400)};
}

void KioskQRCodeHelpDialog::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class handles the event first, and the answer that ends the dialog comes last.
    // Which value is given does not matter here, as _helpClick() ignores it.
    KioskExclusiveDialog::mouseReleaseEvent(event);
    answer(false);
}

KioskQRCodePaymentPage::KioskQRCodePaymentPage(const PageContext& context)
    : Page(context),
      m_text(std::make_unique<KioskTextController>()),
      m_focus(std::make_unique<NoKeyboardEditableTextFocusNode>())
{
    setObjectName(QStringLiteral("KioskQRCodePaymentPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(h(30));
    column->addWidget(new TopAd(storeData().get(), this));
    column->addWidget(new NewOrderButton(context, this));
    column->addStretch(1);
    m_bannerSlot = new QVBoxLayout;
    column->addLayout(m_bannerSlot);
    m_title = kiosklook::label(this, QStringLiteral("KioskQRCodePaymentPageTitle"), 48, QFont::Bold, kit::black87,
                               Qt::AlignCenter);
    m_title->setWordWrap(true);
    column->addWidget(m_title);
    ButtonOptions help;
    help.height = h(80);
    help.fontSize = 34;
    help.borderless = true;
    help.color = kit::transparent;
    help.textColor = currentTheme().primary;
    help.action = [this] { _helpClick(); };
    m_help = new Button(help, this);
    m_help->setObjectName(QStringLiteral("KioskQRCodePaymentPageHelp"));
    column->addWidget(m_help, 0, Qt::AlignHCenter);
    // The animation at the right end of its row.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* animation = new QLabel(this);
    animation->setObjectName(QStringLiteral("KioskQRCodePaymentPageAnimation"));
    m_movie = new QMovie(assetPath(QStringLiteral("images/qrcPayment.gif")), QByteArray(), this);
    animation->setMovie(m_movie);
    // A missing or unreadable file makes the movie invalid; it is then not started, and the rest
    // of the page is built as usual.
    if (m_movie->isValid()) m_movie->start();
    row->addWidget(animation);
    column->addLayout(row);
    m_back = new Button(kiosklook::outlinedButton(w(400), h(110), 40, kit::black, [this] { router().pop(); }), this);
    m_back->setObjectName(QStringLiteral("KioskQRCodePaymentPageBack"));
    column->addWidget(m_back, 0, Qt::AlignHCenter);
    column->addWidget(new PoweredByKORVESSA(this), 0, Qt::AlignHCenter);
    column->addStretch(1);
    column->addWidget(new BottomAd(storeData().get(), this));
    // Not drawn: no room of its own, yet shown so that it can hold the focus.
    m_scanner = new NoKeyboardEditableText(m_text.get(), m_focus.get(), this);
    m_scanner->setGeometry(0, 0, 0, 0);
    // The current order fills the banner at once and later ones arrive through the callback, so
    // the banner slot has to exist before this line.
    refresh(watch(orderServiceProvider, [this](const Order& order) { refresh(order); }));
}

// Defined here, where the controller and the focus node are complete types. The header only
// declares them, and a unique_ptr cannot destroy an incomplete type.
KioskQRCodePaymentPage::~KioskQRCodePaymentPage() = default;

void KioskQRCodePaymentPage::refresh(const Order& order)
{
    // Null on the first call, where delete does nothing. Deleting the old widget also removes it
    // from the slot, so banners do not pile up.
    delete m_banner;
    m_banner = new TopTotalView(order.totalAmount, this);
    m_bannerSlot->addWidget(m_banner, 0, Qt::AlignHCenter);
}

void KioskQRCodePaymentPage::retranslate()
{
    m_title->setText(text(QStringLiteral("kiosk.qrCodePay.title")));
    m_help->setLabel(text(QStringLiteral("kiosk.qrCodePay.help")));
    m_back->setLabel(text(QStringLiteral("back")));
}

void KioskQRCodePaymentPage::_helpClick()
{
    auto* dialog = new KioskQRCodeHelpDialog(context());
    // Not awaited: the dialog's task runs for the container, and nothing on the page depends on
    // how it ends.
    runFor(&container(), showPortraitKioskExclusiveDialog(dialog), {}, {}, {.what = QStringLiteral("kiosk QR help")});
}
