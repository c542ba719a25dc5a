/*
 * Builds a coupon from an amount entered on a keypad or taken from a grid of suggestions, then
 * hands it to the m_onEnter callback. The entered value is the integer m_input, read as whole
 * percent or as cents depending on m_isPercent. The toggle, suggestion buttons and keypad change
 * that state, and their handlers end in redraw(), which rewrites the display from it. Switching
 * the mode also rebuilds the suggestions, whose labels depend on it.
 */
#include "ui/general/landscape_pos/widgets/payment_coupon_widget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/general/landscape_pos/widgets/input/keypad.h"
#include "ui/general/landscape_pos/widgets/text_look.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/input/cents_entry.h"
#include "utils/math_utils.h"

PaymentCouponWidget::PaymentCouponWidget(const PageContext& context, std::function<void(CouponPaymentResponse)> onEnter,
                                         QWidget* parent)
    : Page(context, parent), m_onEnter(std::move(onEnter))
{
    setObjectName(QStringLiteral("PaymentCouponWidget"));
    setKind(this, "panel");
    setFixedWidth(w(600));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(w(16), h(16), w(16), h(16));
    column->setSpacing(h(16));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("PaymentCouponWidgetTitle"));
    m_title->setTextFormat(Qt::PlainText);
    column->addWidget(m_title);

    // Index 0 is the percentage label, so the order of the two labels has to match the test in the
    // callback. The callback reaches the suggestion grid and the display, which are created
    // further down, so it may only fire once construction is done.
    m_toggle = new IndividualToggleButtons(
        {QStringLiteral("By Percentage"), QStringLiteral("By Amount")}, [this](int index) { setPercent(index == 0); },
        currentTheme().primaryDark, currentTheme().primaryDark, h(48), w(280), this);
    m_toggle->setObjectName(QStringLiteral("PaymentCouponWidgetToggle"));
    column->addWidget(m_toggle, 0, Qt::AlignLeft);

    auto* halves = new QHBoxLayout;
    halves->setSpacing(w(16));
    auto* left = new QWidget(this);
    m_suggestions = new QGridLayout(left);
    m_suggestions->setContentsMargins(0, 0, 0, 0);
    m_suggestions->setSpacing(w(10));
    halves->addWidget(left, 1, Qt::AlignTop);

    auto* right = new QVBoxLayout;
    right->setSpacing(h(12));
    m_display = new QLabel(this);
    m_display->setObjectName(QStringLiteral("PaymentCouponWidgetDisplay"));
    setKind(m_display, "couponDisplay");
    setTextSize(m_display, 24);
    m_display->setTextFormat(Qt::PlainText);
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_display->setFixedHeight(h(60));
    right->addWidget(m_display);
    right->addWidget(
        new Keypad([this] { deleteNumber(); }, [this](const QString& key) { inputNumber(key); }, 1.4, w(8), this));
    m_enter = new QPushButton(this);
    m_enter->setObjectName(QStringLiteral("PaymentCouponWidgetEnterButton"));
    setKind(m_enter, "couponEnter");
    setTextSize(m_enter, 24, QFont::DemiBold);
    m_enter->setFixedHeight(h(60));
    m_enter->setCursor(Qt::PointingHandCursor);
    // One factor serves both modes: 15 percent is sent as 0.15, and 1250 cents are sent as 12.5.
    connect(m_enter, &QPushButton::clicked, this, [this] {
        // Not checked: an input of 0 sends 0.
        if (m_onEnter) m_onEnter(CouponPaymentResponse{m_isPercent, double(m_input) * 0.01});
    });
    right->addWidget(m_enter);
    halves->addLayout(right, 1);
    column->addLayout(halves);
    column->addStretch(1);

    // Both calls need the grid and the display created above. The title and the Enter button get
    // their text in retranslate().
    getSuggestions();
    redraw();
}

QSize PaymentCouponWidget::sizeHint() const
{
    return {w(600), QWidget::sizeHint().height()};
}

QString PaymentCouponWidget::displayText() const
{
    return m_isPercent ? QString::number(m_input) + QStringLiteral("%")
                       : MathUtils::currencyFormat(double(m_input) / 100);
}

// Old buttons live on until the event loop handles deleteLater(). Until then they are hidden, so
// the grid gives them no room, and nameless, so a lookup by object name finds the new button for
// the same value.
void PaymentCouponWidget::getSuggestions()
{
    for (QPushButton* old : std::as_const(m_suggestionButtons)) {
        old->hide();
        old->setObjectName(QString());
        old->deleteLater();
    }
    m_suggestionButtons.clear();
    const QList<int> values = suggestionValues();
    for (int i = 0; i < values.size(); ++i) {
        QPushButton* button = buildSuggestionButton(values[i]);
        // Fills two columns row by row: the sixth value, 30, has i = 5 and lands in row 2, column
        // 1.
        m_suggestions->addWidget(button, i / 2, i % 2);
        m_suggestionButtons.append(button);
    }
}

QPushButton* PaymentCouponWidget::buildSuggestionButton(int value)
{
    const QString label = m_isPercent ? QString::number(value) + QStringLiteral("%") : MathUtils::currencyFormat(value);
    auto* button = new QPushButton(label, this);
    button->setObjectName(QStringLiteral("PaymentCouponWidgetSuggestion_%1").arg(value));
    setKind(button, "couponSuggestion");
    setTextSize(button, 20);
    button->setFixedHeight(h(64));
    button->setCursor(Qt::PointingHandCursor);
    // A suggestion is in whole units, while amount mode stores cents: 20 becomes 20 in percentage
    // mode and 2000 in amount mode. The mode is read at the click, and it matches the label
    // because setPercent() replaces the buttons.
    connect(button, &QPushButton::clicked, this,
            [this, value] { setInput(m_isPercent ? value : qint64(value) * 100); });
    return button;
}

// Replaces the input instead of appending to it, and stores the value as given: the upper limits
// are applied in inputNumber() alone.
void PaymentCouponWidget::setInput(qint64 value)
{
    m_input = value;
    redraw();
}

void PaymentCouponWidget::inputNumber(const QString& key)
{
    m_input = cents_entry::append(m_input, key, kMaxInput, cents_entry::Overflow::Clamp);
    // A typed percentage stops at 99: a result of 150 becomes 99, not a refused key.
    if (m_isPercent && m_input > 99) m_input = 99;
    redraw();
}

void PaymentCouponWidget::deleteNumber()
{
    m_input = cents_entry::backspace(m_input);
    redraw();
}

// The input is cleared because its unit changes: 15 percent would otherwise turn into 15 cents.
// The mode must be set before getSuggestions(), which reads it for the labels.
void PaymentCouponWidget::setPercent(bool percent)
{
    m_isPercent = percent;
    m_input = 0;
    getSuggestions();
    redraw();
}

void PaymentCouponWidget::redraw()
{
    m_display->setText(displayText());
}

void PaymentCouponWidget::retranslate()
{
    m_title->setText(text(QStringLiteral("payment.couponPage.couponPayment")));
    m_enter->setText(text(QStringLiteral("payment.couponPage.enter")));
}

void PaymentCouponWidget::applyTheme(const AppTheme& theme)
{
    setTextLook(m_title, theme.primaryDark, 28, QFont::DemiBold);
}
