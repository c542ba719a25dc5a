/*
 * Shows an order number in a small card that closes by itself. showAndWait builds the dialog,
 * whose constructor also starts a one-shot timer, then waits on ask() until the timer or a
 * dismissal ends it. The fixed texts come in through retranslate and the text sizes through
 * applyTheme, so the constructor only lays out the labels.
 */
#include "ui/general/landscape_pos/pages/taking_order_page/dialog/order_number_dialog.h"

#include <algorithm>

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/kit/style.h"
#include "ui/shell/overlay_host.h"

namespace {
// Shared by the whole process and read once per dialog, at construction: a new value reaches
// dialogs built later, not one already counting down.
int g_closeMs = OrderNumberDialog::kCloseMs;
}

void OrderNumberDialog::setCloseDelayForTesting(int ms)
{
    g_closeMs = ms;
}

OrderNumberDialog::OrderNumberDialog(const PageContext& context, QString titleKey, QString number)
    : OverlayOf(context), m_titleKey(std::move(titleKey)), m_number(std::move(number))
{
    setObjectName(QStringLiteral("OrderNumberDialog"));
    setDismissible(true);
    setKind(this, "orderNumberDialog");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, h(20));
    column->setSpacing(h(20));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("OrderNumberDialogTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setTextFormat(Qt::PlainText);
    setKind(m_title, "orderNumberTitle");
    column->addWidget(m_title);
    m_sent = new QLabel(this);
    m_sent->setObjectName(QStringLiteral("OrderNumberDialogSent"));
    m_sent->setAlignment(Qt::AlignCenter);
    m_sent->setTextFormat(Qt::PlainText);
    m_sent->setWordWrap(true);
    setKind(m_sent, "orderNumberSent");
    column->addWidget(m_sent);
    // The number is set here once, as it is the same in any language; the two labels above get
    // their text in retranslate.
    m_numberLabel = new QLabel(m_number, this);
    m_numberLabel->setObjectName(QStringLiteral("OrderNumberDialogNumber"));
    m_numberLabel->setAlignment(Qt::AlignCenter);
    m_numberLabel->setTextFormat(Qt::PlainText);
    setKind(m_numberLabel, "orderNumberValue");
    column->addWidget(m_numberLabel);

    // The dialog closes itself; closed earlier by a tap, the timer goes with it.
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this] { finish(); });
    // The count runs from construction, not from the moment the card appears, so the dialog is
    // meant to be built right before ask().
    timer->start(g_closeMs);
}

QCoro::Task<> OrderNumberDialog::showAndWait(PageContext context, QString titleKey, QString number)
{
    // Without an overlay host there is nowhere to show the card, so the wait ends at once and the
    // caller carries on as after a closed dialog.
    if (!context.overlays) co_return;
    auto* dialog = new OrderNumberDialog(context, std::move(titleKey), std::move(number));
    auto showing = dialog->ask();
    co_await showing;  // unguarded: not a member; a static helper; touches only what it awaited
}

QSize OrderNumberDialog::sizeHint() const
{
    // 200 wide, wider when a long number needs it.
    const int numberWidth = m_numberLabel->sizeHint().width() + w(24);
    // At a scale of 1, a label 230 wide asks for 254 and the card grows to that; one 120 wide asks
    // for 144 and the card stays at 200.
    return sizeForWidth(std::max(w(200), numberWidth));
}

void OrderNumberDialog::retranslate()
{
    m_title->setText(text(m_titleKey));
    m_sent->setText(text(QStringLiteral("orderNumSent")));
}

void OrderNumberDialog::applyTheme(const AppTheme&)
{
    setTextSize(m_title, 25);
    setTextSize(m_sent, 16);
    setTextSize(m_numberLabel, 50, QFont::Bold);
}
