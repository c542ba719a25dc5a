#include "ui/shared_widgets/layout_helpers.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

#include "ui/kit/icons.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/notice_dialogs.h"

QFont TextStyle::font() const
{
    QFont f;
    f.setPixelSize(std::max(1, qRound(fontSize)));
    f.setWeight(weight);
    return f;
}

namespace {

QLabel* styled(const QString& text, const TextStyle& style, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(style.font());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, style.color);
    label->setPalette(palette);
    return label;
}

}  // namespace

// ---- LeftRightText ----

LeftRightText::LeftRightText(const QString& left, const QString& right, TextStyle style,
                             std::optional<TextStyle> leftStyle, std::optional<TextStyle> rightStyle,
                             Qt::Alignment cross, QMargins padding, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(padding);
    row->setSpacing(0);
    m_left = styled(left, leftStyle.value_or(style), this);
    m_left->setObjectName(QStringLiteral("LeftRightTextLeft"));
    m_left->setWordWrap(true);
    m_right = styled(right, rightStyle.value_or(style), this);
    m_right->setObjectName(QStringLiteral("LeftRightTextRight"));
    m_right->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    row->addWidget(m_left, 1, Qt::AlignLeft | cross);
    row->addWidget(m_right, 0, Qt::AlignRight | cross);
}

// ---- PaymentInfoText ----

TextStyle PaymentInfoText::styleFor(bool emphasised, const QColor& color, std::optional<double> fontSize)
{
    if (!emphasised) return {fontSize.value_or(14), QFont::Normal, color};
    return {fontSize ? *fontSize + kit::spf(5) : 18, QFont::Bold, color};
}

PaymentInfoText::PaymentInfoText(const QString& title, const QString& amount, bool emphasised,
                                 std::optional<QColor> color, std::optional<double> fontSize, QWidget* parent)
    : LeftRightText(title, amount, styleFor(emphasised, color.value_or(currentTheme().textSelection), fontSize), {}, {},
                    Qt::AlignVCenter, {}, parent)
{
    setObjectName(QStringLiteral("PaymentInfoText"));
}

// ---- DashedLine ----

DashedLine::DashedLine(double thickness, QColor color, QMargins margin, QWidget* parent)
    : QWidget(parent), m_thickness(thickness), m_color(std::move(color)), m_margin(margin)
{
    setObjectName(QStringLiteral("DashedLine"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QList<double> DashedLine::dashStarts(double width)
{
    const int count = dashCount(width);
    QList<double> starts;
    if (count == 1) starts.append(0);
    for (int i = 0; count > 1 && i < count; ++i) starts.append((width - 10) * i / (count - 1));
    return starts;
}

QSize DashedLine::sizeHint() const
{
    return {100, int(std::ceil(m_thickness)) + m_margin.top() + m_margin.bottom()};
}

void DashedLine::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect inner = rect().marginsRemoved(m_margin);
    for (double x : dashStarts(inner.width()))
        p.fillRect(QRectF(inner.left() + x, inner.top(), 10, m_thickness), m_color);
}

// ---- KORIconWithText ----

KORIconWithText::KORIconWithText(int codePoint, const QString& text, TextStyle style, QWidget* parent)
    : QWidget(parent), m_codePoint(codePoint), m_text(text), m_style(style)
{
    setObjectName(QStringLiteral("KORIconWithText"));
}

QSize KORIconWithText::sizeHint() const
{
    const int icon = std::max(1, qRound(m_style.fontSize));
    const QFontMetrics metrics(m_style.font());
    return {icon + 8 + metrics.horizontalAdvance(m_text), std::max(icon, metrics.height())};
}

void KORIconWithText::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int icon = std::max(1, qRound(m_style.fontSize));
    p.drawPixmap(0, (height() - icon) / 2, icons::korGlyph(m_codePoint, icon, m_style.color));
    p.setFont(m_style.font());
    p.setPen(m_style.color);
    const QRect textArea(icon + 8, 0, std::max(0, width() - icon - 8), height());
    p.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(m_text, Qt::ElideRight, textArea.width()));
}

// ---- ConfirmDialog ----

ConfirmDialog::ConfirmDialog(const PageContext& context, const QString& title, const QString& message,
                             const std::optional<QString>& note)
    : OverlayOf(context)
{
    setObjectName(QStringLiteral("ConfirmDialog"));
    setDismissible(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 25);
    column->setSpacing(0);
    m_header = new DialogHeader(objectName(), {50, 25, QFont::Normal, std::nullopt}, {}, this);
    m_header->setTitle(title);
    column->addWidget(m_header);
    auto addLine = [&](const QString& name, const QString& text, int size, const QColor& color) {
        auto* label = styled(text, {double(size), QFont::Normal, color}, this);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setContentsMargins(25, 25, 25, 0);
        column->addWidget(label);
    };
    addLine(QStringLiteral("ConfirmDialogMessage"), message, 18, kit::black);
    if (note && !note->isEmpty())
        addLine(QStringLiteral("ConfirmDialogNote"), QStringLiteral("*") + *note, 14, kit::pureRed);
    column->addSpacing(25);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(25, 0, 25, 0);
    row->setSpacing(10);
    const QColor primary = currentTheme().primary;
    ButtonOptions no;
    no.label = QStringLiteral("No");
    no.height = 50;
    no.fontSize = 16;
    no.color = kit::white;
    no.textColor = primary;
    no.borderColor = primary;
    no.action = [this] { answer(false); };
    auto* noButton = new Button(no, this);
    noButton->setObjectName(QStringLiteral("ConfirmDialogNoButton"));
    ButtonOptions yes;
    yes.label = QStringLiteral("Yes");
    yes.height = 50;
    yes.fontSize = 16;
    yes.action = [this] { answer(true); };
    auto* yesButton = new Button(yes, this);
    yesButton->setObjectName(QStringLiteral("ConfirmDialogYesButton"));
    row->addWidget(noButton, 1);
    row->addWidget(yesButton, 1);
    column->addLayout(row);
}

void ConfirmDialog::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
    setKind(this, "card");
}
