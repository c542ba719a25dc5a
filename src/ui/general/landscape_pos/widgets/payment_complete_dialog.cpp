/*
 * Builds the closing dialog of a payment: a title, four rows divided by dashed rules, and a bar of
 * two or three buttons. The constructor lays everything out and writes the amounts, which do not
 * change afterwards. Captions and the tender's name are filled in by `retranslate()`, and the look
 * of the change row by `applyTheme()`. Each button passes its selection to `answer()`, and the
 * static `ask()` hands the result to its caller.
 */
#include "ui/general/landscape_pos/widgets/payment_complete_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "constants/payment_constants.h"
#include "ui/general/landscape_pos/widgets/text_look.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/layout_helpers.h"
#include "ui/shell/overlay_host.h"
#include "utils/math_utils.h"

namespace {
constexpr int kPrintGlyph = 0xF2D5;
}

PaymentCompleteDialog::PaymentCompleteDialog(const PageContext& context, Inputs inputs)
    : OverlayOf(context), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("PaymentCompleteDialog"));
    setDismissible(false);
    setKind(this, "card12");

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("PaymentCompleteDialogTitle"));
    setKind(m_title, "dialogTitle");
    setTextSize(m_title, 20, QFont::DemiBold);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFixedHeight(h(60));
    column->addWidget(m_title);

    auto* rows = new QVBoxLayout;
    rows->setContentsMargins(w(20), h(16), w(20), 0);
    rows->setSpacing(0);
    // Lays out one row with the caption on the left and the value at the right edge. The caption
    // stays empty here; its key is stored in `m_labels` so that `retranslate()` can fill it in the
    // current language.
    auto addRow = [&](const QString& key, const QString& name, QLabel* value) {
        auto* line = new QHBoxLayout;
        auto* label = new QLabel(this);
        // `applyTheme()` finds the change row's caption by this composed name, so the suffix has
        // to stay the same in both places.
        label->setObjectName(name + QStringLiteral("Label"));
        label->setTextFormat(Qt::PlainText);
        setTextLook(label, kit::black, 18);
        // Values arrive without a parent; from here the dialog owns them.
        value->setParent(this);
        setTextLook(value, kit::black, 18);
        value->setObjectName(name);
        value->setTextFormat(Qt::PlainText);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(label);
        line->addStretch(1);
        line->addWidget(value);
        rows->addLayout(line);
        m_labels.append({label, key});
    };
    auto rule = [&] {
        rows->addSpacing(h(8));
        rows->addWidget(new DashedLine(1, kit::coolGrey, {}, this));
        rows->addSpacing(h(8));
    };
    addRow(QStringLiteral("total"), QStringLiteral("PaymentCompleteTotal"),
           new QLabel(MathUtils::currencyFormat(m_inputs.total)));
    rule();
    addRow(QStringLiteral("paid"), QStringLiteral("PaymentCompletePaid"),
           new QLabel(MathUtils::currencyFormat(m_inputs.paid)));
    rule();
    // Left empty because its text depends on the language; `retranslate()` sets it.
    m_paymentType = new QLabel;
    addRow(QStringLiteral("paymentType"), QStringLiteral("PaymentCompletePaymentType"), m_paymentType);
    // A long tender name breaks into more lines instead of widening the row.
    m_paymentType->setWordWrap(true);
    rule();
    m_change = new QLabel(MathUtils::currencyFormat(m_inputs.change));
    addRow(QStringLiteral("change"), QStringLiteral("PaymentCompleteChange"), m_change);
    column->addLayout(rows);
    column->addSpacing(h(40));

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    KORIconTextButton::Icon icon;
    icon.iconFontSize = 28;
    icon.textFontSize = 16;
    icon.fontWeight = QFont::DemiBold;
    icon.direction = Qt::Horizontal;
    icon.spacing = w(8);
    icon.height = h(70);
    icon.borderRadius = 0;
    icon.text = text(QStringLiteral("print"));
    m_print = new KORIconTextButton(
        kPrintGlyph, [this] { answer(PaymentCompleteDialogSelection::PRINT); }, icon, this);
    m_print->setObjectName(QStringLiteral("PaymentCompletePrintButton"));
    // Ignoring the caption's width lets the equal stretch factors divide the bar evenly: at a
    // width of 500, two buttons get 250 each and three about 166, whatever the language.
    m_print->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    buttons->addWidget(m_print, 1);
    auto choice = [this](PaymentCompleteDialogSelection answer) {
        ButtonOptions o;
        o.height = h(70);
        o.fontSize = 16;
        o.fontWeight = QFont::DemiBold;
        o.textColor = kit::white;
        o.radius = 0;
        // The parameter hides the member function of the same name, hence `this->`. It is captured
        // by value because the press comes long after this lambda has returned.
        o.action = [this, answer] { this->answer(answer); };
        return o;
    };
    m_done = new Button(choice(PaymentCompleteDialogSelection::DONE), this);
    m_done->setObjectName(QStringLiteral("PaymentCompleteDoneButton"));
    m_done->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    buttons->addWidget(m_done, 1);
    // Without this choice `m_clearTable` stays null, so later code has to test it before use.
    if (m_inputs.showClearTable) {
        m_clearTable = new Button(choice(PaymentCompleteDialogSelection::CLEAR_TABLE), this);
        m_clearTable->setObjectName(QStringLiteral("PaymentCompleteClearTableButton"));
        m_clearTable->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        buttons->addWidget(m_clearTable, 1);
    }
    column->addLayout(buttons);
}

// Both parameters are taken by value: the coroutine stays suspended while the dialog is open, and
// references could outlive what they refer to.
QCoro::Task<std::optional<PaymentCompleteDialogSelection>> PaymentCompleteDialog::ask(PageContext context,
                                                                                      Inputs inputs)
{
    // With no host to show the dialog there is nobody to answer, so the caller gets an empty
    // result at once.
    if (!context.overlays) co_return std::nullopt;
    auto* dialog = new PaymentCompleteDialog(context, std::move(inputs));
    // This is the inherited `ask()` without arguments, which the static one would hide but for the
    // using-declaration in the class. `dialog` is not touched after the wait, as it may be gone by
    // then.
    auto showing = dialog->ask();
    const std::optional<PaymentCompleteDialogSelection> result =
        co_await showing;  // unguarded: not a member; a static helper; touches only what it awaited
    co_return result;
}

QSize PaymentCompleteDialog::sizeHint() const
{
    return sizeForWidth(w(500));
}

void PaymentCompleteDialog::retranslate()
{
    m_title->setText(text(QStringLiteral("dialog.paymentComplete")));
    for (const auto& [label, key] : m_labels) label->setText(text(key));
    const QString type = m_inputs.paymentType.value_or(QString());
    // A missing tender and an empty one both read as "free"; only a real name is passed to
    // `shownName`.
    m_paymentType->setText(type.isEmpty() ? text(QStringLiteral("free")) : PaymentConstants::shownName(type));
    // The caption is reached as a named child of the button; if no child has that name, the text
    // given at construction stays.
    if (auto* caption = m_print->findChild<QLabel*>(QStringLiteral("KORIconTextButtonText")))
        caption->setText(text(QStringLiteral("print")));
    // When clearing the table is offered, this button is worded as the refusal, but its answer is
    // still `DONE`.
    m_done->setLabel(text(m_inputs.showClearTable ? QStringLiteral("dontClearTable") : QStringLiteral("done")));
    if (m_clearTable) m_clearTable->setLabel(text(QStringLiteral("clearTable")));
}

void PaymentCompleteDialog::applyTheme(const AppTheme& theme)
{
    // Replaces the black 18 that `addRow` gave both labels, so the change stands out in the
    // theme's dark primary colour. The caption has no member of its own and is looked up by name.
    for (QLabel* change : {m_change, findChild<QLabel*>(QStringLiteral("PaymentCompleteChangeLabel"))})
        if (change) setTextLook(change, theme.primaryDark, 24, QFont::DemiBold);
}
