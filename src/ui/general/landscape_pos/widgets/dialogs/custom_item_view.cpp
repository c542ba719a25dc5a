/*
 * Builds a dialog with a text field and, when a price of 0 or more is given, a money field. The
 * money field keeps whole cents as its one source: an edit is read into m_cents and the text is
 * written again from it, so amount() never parses the mask. The confirm button answers with the
 * text and the amount. Focus changes anywhere in the application reach followFocus, which animates
 * m_lift, and sizeHint adds that lift to the body's height. The title, label and button texts are
 * filled in by retranslate, not by the constructor.
 */
#include "ui/general/landscape_pos/widgets/dialogs/custom_item_view.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "extensions/cents.h"
#include "extensions/string_extension.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "utils/math_utils.h"

namespace {
constexpr qint64 kMaxCents = 99'999'999;  // $999,999.99
constexpr int kWidth = 400;

void lookOfField(QLineEdit* field)
{
    setKind(field, "entryField");
    setTextSize(field, 20);
    // This is a copy of the field's palette, so the new placeholder colour takes effect only
    // through setPalette below.
    QPalette palette = field->palette();
    palette.setColor(QPalette::PlaceholderText, kit::grey400);
    field->setPalette(palette);
}
}  // namespace

// ---- the money field ----

QString MoneyMaskField::maskText(qint64 cents)
{
    // The one money text, with a blank after the sign: "$ 1,234.50".
    return MathUtils::currencyFormat(Cents::toAmount(cents)).replace(QLatin1Char('$'), QStringLiteral("$ "));
}

MoneyMaskField::MoneyMaskField(double start, QWidget* parent) : QLineEdit(parent), m_cents(Cents::fromAmount(start))
{
    setText(maskText(m_cents));
    setInputMethodHints(Qt::ImhDigitsOnly);
    connect(this, &QLineEdit::textEdited, this, &MoneyMaskField::reread);
}

double MoneyMaskField::amount() const
{
    return Cents::toAmount(m_cents);
}

void MoneyMaskField::reread(const QString& typed)
{
    // Every digit of the text, in order, makes the cents: a digit typed anywhere shifts in from
    // the right, a deleted one shifts the rest back.
    const QString digits = StringExtension::toNumeric(typed);
    bool ok = false;
    // With 12.34 shown, typing 5 at the end gives the digits 12345 and so 123.45; deleting the 4
    // instead gives 123 and so 1.23.
    const qint64 cents = digits.isEmpty() ? 0 : digits.toLongLong(&ok);
    // A number too long for 64 bits leaves ok false. Such a number, or one above kMaxCents, keeps
    // the old cents, and setText below puts the old text back. A text without digits also has ok
    // false but means 0, hence its own test.
    if (digits.isEmpty() || (ok && cents <= kMaxCents)) m_cents = cents;
    // setText does not emit textEdited, so this does not call reread again.
    setText(maskText(m_cents));
    setCursorPosition(text().size());
}

// ---- the dialog ----

CustomItemView::CustomItemView(const PageContext& context, const QString& title, const QString& label,
                               std::optional<QString> initialText, std::optional<double> price)
    : OverlayOf(context), m_titleKey(title), m_labelKey(label)
{
    // Must come before the header is built, as the header is given objectName().
    setObjectName(QStringLiteral("CustomItemView"));
    setDismissible(true);
    setFixedWidth(kWidth);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("CustomItemViewBody"));
    setKind(m_body, "card");
    outer->addWidget(m_body);
    // The height added by the lift falls into this stretch, below the card, so the card itself
    // does not grow.
    outer->addStretch(1);

    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(16);
    m_header = new DialogHeader(objectName(), {40, 18, QFont::DemiBold, std::nullopt}, {}, m_body);
    column->addWidget(m_header);

    m_label = new QLabel(m_body);
    m_label->setObjectName(QStringLiteral("CustomItemViewLabel"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    setTextSize(m_label, 22, QFont::DemiBold);
    column->addWidget(m_label);

    auto* fields = new QHBoxLayout;
    fields->setContentsMargins(20, 0, 20, 0);
    fields->setSpacing(10);
    m_name = new QLineEdit(initialText.value_or(QString()), m_body);
    m_name->setObjectName(QStringLiteral("CustomItemNameField"));
    m_name->setPlaceholderText(QStringLiteral("Optional"));
    m_name->setMinimumHeight(48);
    lookOfField(m_name);
    fields->addWidget(m_name, 1);
    // A missing or negative price leaves m_price null, so later uses test it first; m_startAmount
    // then stays 0 and is the amount answered.
    if (price && *price >= 0) {
        m_startAmount = *price;
        m_price = new MoneyMaskField(*price, m_body);
        m_price->setObjectName(QStringLiteral("CustomItemPriceField"));
        m_price->setFixedSize(100, 48);
        m_price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lookOfField(m_price);
        // Has to follow lookOfField, which sets the size to 20.
        setTextSize(m_price, 16);
        fields->addWidget(m_price);
    }
    column->addLayout(fields);

    ButtonOptions confirm;
    confirm.width = 150;
    confirm.height = 50;
    confirm.fontSize = 20;
    confirm.textColor = kit::white;
    confirm.action = [this] { answer({m_name->text(), m_price ? m_price->amount() : m_startAmount}); };
    auto* confirmButton = new Button(confirm, m_body);
    confirmButton->setObjectName(QStringLiteral("CustomItemConfirmButton"));
    column->addWidget(confirmButton, 0, Qt::AlignHCenter);

    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(kLiftMs);
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    // Each step stores the lift and calls updateGeometry, so that the layout around the dialog
    // asks sizeHint again.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_lift = value.toInt();
        updateGeometry();
    });
    // Redrawn only when whether a field has the focus changes.
    connect(qApp, &QApplication::focusChanged, this, [this] { followFocus(); });
}

QSize CustomItemView::sizeHint() const
{
    return {kWidth, m_body->sizeHint().height() + m_lift};
}

void CustomItemView::showEvent(QShowEvent* event)
{
    Overlay::showEvent(event);
    // After the first frame: the host gives the overlay itself the focus as it shows it.
    QTimer::singleShot(0, this, [this] {
        // The money field goes first when there is one. Its cursor is put at the end, where the
        // next digit enters as the last cent.
        QLineEdit* first = m_price ? static_cast<QLineEdit*>(m_price) : m_name;
        first->setFocus();
        if (m_price) m_price->setCursorPosition(m_price->text().size());
    });
}

void CustomItemView::followFocus()
{
    const bool focused = m_name->hasFocus() || (m_price && m_price->hasFocus());
    // Moving from one field to the other keeps focused true, so the running or finished lift is
    // left alone.
    if (focused == m_focused) return;
    m_focused = focused;
    m_animation->stop();
    // Starting from the current lift avoids a jump when the focus changes midway: at 120 on the
    // way up, losing it runs from 120 to 0.
    m_animation->setStartValue(m_lift);
    m_animation->setEndValue(focused ? kLift : 0);
    m_animation->start();
}

void CustomItemView::retranslate()
{
    m_header->setTitle(text(m_titleKey));
    m_label->setText(text(m_labelKey));
    // The button is not kept as a member, so it is found by the object name set in the
    // constructor; the two names must stay equal.
    if (auto* confirm = findChild<Button*>(QStringLiteral("CustomItemConfirmButton")))
        confirm->setLabel(text(QStringLiteral("confirm")));
}

void CustomItemView::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
}
