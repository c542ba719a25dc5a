/*
 * Shows a dialog whose second button has two modes, worked out afresh from the order in
 * takingOrderProvider and from m_error instead of being stored. A press goes through onApply() to
 * one of two coroutines, which ask the provider's notifier to set or remove the code. Success at
 * applying closes the dialog, while a refusal fills m_error and leaves it open in removal mode.
 * Whatever changes either input has to be followed by redraw(), or the button's label no longer
 * matches what a press does.
 */
#include "ui/general/tablet_order/widgets/emenu/emenu_promo_code.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "providers/taking_order.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"

namespace {
QString promoKey(const char* key)
{
    return QStringLiteral("tabletOrder.menuPage.promoCode.") + QLatin1String(key);
}
}  // namespace

EMenuV1TabletOrderMenuPagePromoCode::EMenuV1TabletOrderMenuPagePromoCode(const PageContext& context)
    : OverlayOf(context)
{
    setObjectName(QStringLiteral("EMenuPromoCode"));
    setDismissible(true);
    auto* column = cardColumn({r(40), r(36), r(40), r(36)}, r(24));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("EMenuPromoCodeTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    setTextSize(m_title, 36, QFont::Bold);
    column->addWidget(m_title);

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("EMenuPromoCodeField"));
    setKind(m_field, "textField");
    setTextSize(m_field, 28);
    m_field->setMinimumHeight(r(70));
    m_field->setTextMargins(r(12), 0, r(12), 0);
    // The field takes the order's code once; later changes of the order leave it alone.
    m_field->setText(heldCode());
    column->addWidget(m_field);

    m_errorLabel = new QLabel(this);
    m_errorLabel->setObjectName(QStringLiteral("EMenuPromoCodeError"));
    m_errorLabel->setTextFormat(Qt::PlainText);  // the server's own words
    m_errorLabel->setWordWrap(true);
    setKind(m_errorLabel, "primaryText");
    setTextSize(m_errorLabel, 22);
    column->addWidget(m_errorLabel);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(r(30));
    buttons->addStretch(1);
    ButtonOptions outlined;
    outlined.width = r(200);
    outlined.height = r(70);
    outlined.fontSize = 26;
    outlined.color = kit::white;
    outlined.textColor = currentTheme().primary;
    outlined.borderColor = currentTheme().primary;
    outlined.action = [this] { finish(); };
    m_cancel = new Button(outlined, this);
    m_cancel->setObjectName(QStringLiteral("EMenuPromoCodeCancel"));
    buttons->addWidget(m_cancel);
    ButtonOptions filled;
    filled.width = r(200);
    filled.height = r(70);
    filled.fontSize = 26;
    filled.action = [this] { onApply(); };
    m_apply = new Button(filled, this);
    m_apply->setObjectName(QStringLiteral("EMenuPromoCodeApply"));
    buttons->addWidget(m_apply);
    buttons->addStretch(1);
    column->addLayout(buttons);

    // A code that arrives or goes while the dialog is open changes what the second button does, so
    // its label is worked out again.
    watch(takingOrderProvider, [this](const OrderPtr&) { redraw(); });
    redraw();
}

QSize EMenuV1TabletOrderMenuPagePromoCode::sizeHint() const
{
    return sizeForWidth(r(640));
}

QString EMenuV1TabletOrderMenuPagePromoCode::heldCode() const
{
    const OrderPtr order = container().read(takingOrderProvider);
    // No order and an order without a code both give an empty string, so callers need one
    // isEmpty() test.
    return order ? order->promotionCode.value_or(QString()) : QString();
}

bool EMenuV1TabletOrderMenuPagePromoCode::removes() const
{
    // A refusal counts as well as a held code: after one, the next press clears the refused text
    // through remove() even if the order holds nothing.
    return !heldCode().isEmpty() || !m_error.isEmpty();
}

QString EMenuV1TabletOrderMenuPagePromoCode::refusalText(const QString& failure)
{
    QString shown = failure;
    // "Exception: Code expired" becomes "Code expired", while a bare "Exception: " becomes empty
    // and falls back to kCannotApply.
    shown.remove(QStringLiteral("Exception: "));
    return shown.isEmpty() ? QString::fromLatin1(kCannotApply) : shown;
}

void EMenuV1TabletOrderMenuPagePromoCode::onApply()
{
    // Not debounced: a second press while a request runs sends a second one.
    if (removes() || m_field->text().isEmpty()) {
        // An empty field lands here too, so apply() is not started with an empty code.
        run([this] { return remove(); }, {}, {}, {.what = QStringLiteral("promotion code removal")});
    } else {
        // The text is captured at the press, so typing during the request does not alter what is
        // sent.
        run([this, code = m_field->text()] { return apply(code); }, {}, {}, {.what = QStringLiteral("promotion code")});
    }
}

QCoro::Task<> EMenuV1TabletOrderMenuPagePromoCode::remove()
{
    auto removing = container().notifier(takingOrderProvider)->removePromotionCode();
    // A failed removal was reported by the order-server client: the field and reason stay.
    const OrderPtr order = co_await guarded(removing);
    // The field is reset to what the returned order carries, normally nothing. m_error has to be
    // cleared before redraw(), since removes() reads it.
    m_field->setText(order ? order->promotionCode.value_or(QString()) : QString());
    m_error.clear();
    redraw();
}

// The code is taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the first suspension.
QCoro::Task<> EMenuV1TabletOrderMenuPagePromoCode::apply(QString code)
{
    auto applying = container().notifier(takingOrderProvider)->setPromotionCode(code, true);
    try {
        co_await guarded(applying);
    } catch (const std::exception& e) {
        // Setting the reason first lets redraw() both show it and switch the button to removal.
        // The early return skips finish(), so the guest can read it.
        m_error = refusalText(QString::fromUtf8(e.what()));
        redraw();
        co_return;
    }
    finish();
}

void EMenuV1TabletOrderMenuPagePromoCode::retranslate()
{
    // The second button's label depends on the mode as well as the language, so it is left to
    // redraw(). A reason already shown keeps its wording.
    m_title->setText(text(promoKey("title")));
    m_cancel->setLabel(text(promoKey("cancel")));
    redraw();
}

void EMenuV1TabletOrderMenuPagePromoCode::redraw()
{
    m_errorLabel->setText(m_error);
    m_errorLabel->setVisible(!m_error.isEmpty());
    m_apply->setLabel(text(promoKey(removes() ? "remove" : "apply")));
}

namespace emenu {

QCoro::Task<> showPromotionCode(const PageContext& context)
{
    auto* dialog = new EMenuV1TabletOrderMenuPagePromoCode(context);
    auto asking = dialog->ask();
    co_await asking;  // unguarded: not a member; a free function; the dialog is gone once this resumes
}

}  // namespace emenu
