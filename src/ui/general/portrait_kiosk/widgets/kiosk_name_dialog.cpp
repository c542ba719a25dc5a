/*
 * Asks the guest for a name in a dialog that fills the page, with an on-screen keyboard beside the
 * card. askCustomerNameIfWanted checks the store setting and the current order, opens the dialog
 * and waits until it has closed. Inside, a press on the field turns the keyboard flag on, and the
 * confirm button closes the dialog through finish() once the field holds more than spaces.
 */
#include "ui/general/portrait_kiosk/widgets/kiosk_name_dialog.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "models/general/order/order.h"
#include "models/orvo/data/data.h"
#include "services/orvo/order_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_look.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_text_input.h"
#include "ui/kit/guarded.h"
#include "ui/kit/page.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/input/virtual_keyboard.h"

// The keyboard flag starts on, so the guest can type at once. The field must exist before the
// keyboard target, and both before the frame, which gets plain pointers while this dialog keeps
// ownership. The placeholder and the button label are left to retranslate().
KioskSignatureInputNameDialog::KioskSignatureInputNameDialog(const PageContext& context)
    : OverlayOf(context), m_keyboard(std::make_unique<KeyboardShownFlag>(true))
{
    setObjectName(QStringLiteral("KioskSignatureInputNameDialog"));
    setPlacement(Placement::Fill);
    setDismissible(false);
    auto* card = new QWidget;
    setKind(card, "roundCard");
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(w(50), h(50), w(50), h(50));
    column->setSpacing(h(24));
    auto* ask = kiosklook::label(card, QStringLiteral("KioskSignatureInputNameDialogAsk"), 34, QFont::Bold,
                                 kit::black87, Qt::AlignCenter);
    ask->setWordWrap(true);
    ask->setText(QStringLiteral("For better to reach you out. Please enter your name"));
    column->addWidget(ask);
    m_field = new QLineEdit(card);
    m_field->setObjectName(QStringLiteral("KioskSignatureInputNameDialogName"));
    m_field->setAttribute(Qt::WA_InputMethodEnabled, false);  // the kiosk's own keyboard only
    m_field->setFixedHeight(h(110));
    setKind(m_field, "outlinedField");
    setTextSize(m_field, 32);
    m_field->installEventFilter(this);
    column->addWidget(m_field);
    m_error = kiosklook::label(card, QStringLiteral("KioskSignatureInputNameDialogError"), 28, QFont::Normal, kit::red,
                               Qt::AlignLeft | Qt::AlignVCenter);
    m_error->hide();
    column->addWidget(m_error);
    ButtonOptions confirm;
    confirm.height = h(100);
    confirm.fontSize = 36;
    confirm.fontWeight = QFont::Bold;
    // The local options object hides the method of the same name, hence this->.
    confirm.action = [this] { this->confirm(); };
    m_confirm = new Button(confirm, card);
    m_confirm->setObjectName(QStringLiteral("KioskSignatureInputNameDialogConfirm"));
    column->addWidget(m_confirm);
    card->setFixedWidth(w(900));

    m_target = std::make_unique<VirtualKeyboardTarget>(m_field);
    auto* frame = new DialogWithKeyboard(card, m_keyboard.get(), m_target.get(), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    m_field->setFocus();
}

// Defined here, where the keyboard types are complete, because the header only forward-declares
// what the unique_ptr members delete.
KioskSignatureInputNameDialog::~KioskSignatureInputNameDialog() = default;

QString KioskSignatureInputNameDialog::name() const
{
    return m_field->text();
}
bool KioskSignatureInputNameDialog::keyboardShown() const
{
    return m_keyboard->isOn();
}

// Spaces alone count as empty: "  " shows the error and keeps the dialog open, while " Guest "
// passes and name() returns it untrimmed.
void KioskSignatureInputNameDialog::confirm()
{
    if (m_field->text().trimmed().isEmpty()) {
        m_error->setText(text(QStringLiteral("kiosk.enterYourName")));
        m_error->show();
        return;
    }
    finish();
}

void KioskSignatureInputNameDialog::retranslate()
{
    m_field->setPlaceholderText(text(QStringLiteral("kiosk.textEmail.yourName")));
    m_confirm->setLabel(text(QStringLiteral("confirm")));
    // A hidden error needs no new text, since confirm() sets it each time before showing it.
    if (m_error->isVisible()) m_error->setText(text(QStringLiteral("kiosk.enterYourName")));
}

bool KioskSignatureInputNameDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Brings the keyboard back if its flag was turned off; the press still goes on to the field.
    if (watched == m_field && event->type() == QEvent::MouseButtonPress) m_keyboard->set(true);
    return OverlayOf::eventFilter(watched, event);
}

// A missing store snapshot, self-order section or flag counts as not wanted, and a missing
// customer name counts as empty.
bool kioskNeedsCustomerName(ProviderContainer& window, const Order& order)
{
    const auto data = storeDataOf(window);
    const bool wanted = data && data->selfOrderSetting && data->selfOrderSetting->displayCustomerName.value_or(false);
    return wanted && order.customerName.value_or(QString()).isEmpty();
}

QCoro::Task<> askCustomerNameIfWanted(Page* page)
{
    if (!kioskNeedsCustomerName(page->container(), page->container().notifier(orderServiceProvider)->state()))
        co_return;
    auto* dialog = new KioskSignatureInputNameDialog(page->context());
    auto naming = dialog->ask();
    co_await guardedBy(page, naming);
}
