/*
 * Builds a one-field entry dialog from a Setup, and three variants that differ only in the Setup
 * they pass. The constructor creates the header, field and confirm button, while retranslate
 * supplies their texts and applyTheme their colours. Return and the confirm button end the same
 * way, by answering with the field's text; judging that text is left to whoever opened the dialog.
 */
#include "ui/general/portrait_pos/pages/payment_page/payment_entry_dialogs.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/notice_dialogs.h"

using handpos::dpText;
using handpos::px;

namespace {

// The screen's width less px(24) on either side. The fixed width and sizeHint both use it, so the
// height is worked out for the width really shown.
int dialogWidth()
{
    return kit::screenSize().width() - 2 * px(24);
}

}  // namespace

HandposEntryDialog::HandposEntryDialog(const PageContext& context, Setup setup)
    : OverlayOf(context), m_setup(std::move(setup))
{
    setObjectName(m_setup.name);
    setDismissible(true);
    setFixedWidth(dialogWidth());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, px(16));
    column->setSpacing(px(16));
    m_header = new DialogHeader(m_setup.name, {px(48), dpText(16), QFont::DemiBold, std::nullopt}, {}, this);
    column->addWidget(m_header);

    m_field = new QLineEdit(this);
    m_field->setObjectName(m_setup.name + QStringLiteral("Field"));
    setKind(m_field, "hhField");
    setTextSize(m_field, dpText(16));
    m_field->setFixedHeight(px(48));
    if (m_setup.capitals) {
        // The hint only steers an on-screen keyboard. Letters that arrive another way, such as by
        // paste, are raised by the handler below.
        m_field->setInputMethodHints(Qt::ImhUppercaseOnly);
        // textEdited fires for the user's edits and not for setText, so the rewrite doesn't call
        // itself again.
        connect(m_field, &QLineEdit::textEdited, this, [this](const QString& typed) {
            const QString upper = typed.toUpper();
            if (upper == typed) return;
            // setText moves the cursor to the end, so its place is saved first. Typing b between A
            // and C gives "AbC" with the cursor at 2; it becomes "ABC" with the cursor still at 2,
            // not 3.
            const int at = m_field->cursorPosition();
            m_field->setText(upper);
            m_field->setCursorPosition(at);
        });
    }
    // Answers with the text as it stands, untrimmed and possibly empty.
    connect(m_field, &QLineEdit::returnPressed, this, [this] { answer(m_field->text()); });
    auto* fieldRow = new QHBoxLayout;
    fieldRow->setContentsMargins(px(16), 0, px(16), 0);
    fieldRow->addWidget(m_field);
    column->addLayout(fieldRow);

    ButtonOptions confirm;
    confirm.height = px(44);
    if (m_setup.buttonWidth > 0) confirm.width = px(m_setup.buttonWidth);
    confirm.fontSize = dpText(16);
    confirm.fontWeight = QFont::DemiBold;
    confirm.action = [this] { answer(m_field->text()); };
    m_confirm = new Button(confirm, this);
    m_confirm->setObjectName(m_setup.name + QStringLiteral("Confirm"));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(px(16), 0, px(16), 0);
    // A set width centres the button at that size; with 0 it takes the row's whole stretch.
    if (m_setup.buttonWidth > 0)
        buttonRow->addWidget(m_confirm, 0, Qt::AlignHCenter);
    else
        buttonRow->addWidget(m_confirm, 1);
    column->addLayout(buttonRow);
}

QSize HandposEntryDialog::sizeHint() const
{
    return sizeForWidth(dialogWidth());
}

void HandposEntryDialog::showEvent(QShowEvent* event)
{
    OverlayOf::showEvent(event);
    m_field->setFocus();
    // Asks for the focus again once the event loop turns, in case showing the overlay moves it
    // elsewhere. With the field as context, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, m_field, [field = m_field] { field->setFocus(); });
}

void HandposEntryDialog::retranslate()
{
    m_header->setTitle(text(m_setup.titleKey));
    // Without a hint key the placeholder is cleared, and no empty key is looked up.
    m_field->setPlaceholderText(m_setup.hintKey.isEmpty() ? QString() : text(m_setup.hintKey));
    m_confirm->setLabel(text(QStringLiteral("confirm")));
}

void HandposEntryDialog::applyTheme(const AppTheme& theme)
{
    setKind(this, "dialog");
    m_header->applyTheme(theme.primary);
}

EnterGiftCard::EnterGiftCard(const PageContext& context)
    : HandposEntryDialog(context,
                         {QStringLiteral("EnterGiftCard"), QStringLiteral("handpos.paymentPage.enterGiftCard"), {}})
{
}

TaxExemptView::TaxExemptView(const PageContext& context)
    : HandposEntryDialog(
          context, {QStringLiteral("TaxExemptView"), QStringLiteral("taxExempt"), QStringLiteral("taxId"), false, 150})
{
}

// No hint, capitals on, and a centred button of 150.
PaymentActionPanelPromoCode::PaymentActionPanelPromoCode(const PageContext& context)
    : HandposEntryDialog(context,
                         {QStringLiteral("PaymentActionPanelPromoCode"), QStringLiteral("promoCode"), {}, true, 150})
{
}
