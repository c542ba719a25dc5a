#include "ui/general/portrait_pos/widgets/number_pads.h"

#include <cmath>

#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/theme.h"

// ---- NumberPad ----

QList<VirtualNumberKey> NumberPad::genNumberPads()
{
    QList<VirtualNumberKey> keys;
    for (const char* text : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "00", "0"})
        keys.append(VirtualNumberKey::digit(QString::fromLatin1(text).toUpper()));
    keys.append(VirtualNumberKey::action(VirtualNumberKeyAction::backspace));
    return keys;
}

QSizeF NumberPad::keySize(double width, double height)
{
    return {(width - 2 * kGap) / 3, (height - 3 * kGap) / 4};
}

NumberPad::NumberPad(Options options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)), m_keys(genNumberPads())
{
    setObjectName(QStringLiteral("HandposNumberPad"));
    const AppTheme& theme = currentTheme();
    const QSizeF key = keySize(m_options.width, m_options.height);
    NumberKeyGrid::Look look;
    look.keyWidth = std::max(1, int(std::floor(key.width())));
    look.keyHeight = std::max(1, int(std::floor(key.height())));
    look.spacing = kGap;
    look.digit.radius = 8;
    look.digit.fontSize = m_options.labelSize.value_or(35);
    look.digit.backgroundColor = m_options.keyColor.value_or(theme.primaryLight);
    look.digit.textColor = m_options.keyTextColor.value_or(theme.primaryDark);
    look.backspace.iconSize = qRound(m_options.iconSize.value_or(35));
    look.backspace.backgroundColor = m_options.backspaceColor.value_or(*look.digit.backgroundColor);
    look.backspace.iconColor = m_options.backspaceIconColor.value_or(look.digit.textColor);
    VirtualNumberKeyRows rows;
    for (qsizetype i = 0; i < m_keys.size(); i += 3) rows.append(m_keys.mid(i, 3));
    auto onKey = [this](const VirtualNumberKey& pressed) {
        if (m_options.onKey) m_options.onKey(pressed);
    };
    m_grid = new NumberKeyGrid(rows, onKey, look, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid, 0, Qt::AlignCenter);
    setFixedSize(sizeHint());
}

QSize NumberPad::sizeHint() const
{
    return QSizeF(m_options.width, m_options.height).toSize();
}

// ---- ConfirmNumberPad ----

double ConfirmNumberPad::resolveButtonSize(std::optional<double> width, std::optional<double> height)
{
    if (width && height) return std::min(*width / 3.24, *height / 4.36);
    if (width) return *width / 3.24;
    if (height) return *height / 4.36;
    return 80;
}

double ConfirmNumberPad::rowGap(double width, double keySize)
{
    return std::max(0.0, (width - 3 * keySize) / 2);
}

ConfirmNumberPad::NumberButton::NumberButton(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

bool ConfirmNumberPad::NumberButton::hitButton(const QPoint& pos) const
{
    if (!outlined) return rect().contains(pos);
    // Outlined keys answer within their circle only.
    const QPointF d = QPointF(pos) - QRectF(rect()).center();
    const double radius = std::min(width(), height()) / 2.0;
    return d.x() * d.x() + d.y() * d.y() <= radius * radius;
}

void ConfirmNumberPad::NumberButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height()) - 1.0;
    const QRectF circle((width() - side) / 2, (height() - side) / 2, side, side);
    QColor fill = kit::white;
    if (filled) {
        fill = fillColor;
        fill.setAlphaF(fillColor.alphaF() * (dimmed ? 0.3 : 1.0));
    }
    p.setBrush(fill);
    p.setPen(outlined && !filled ? QPen(kit::keyOutline, 1) : Qt::NoPen);
    p.drawEllipse(circle);
    if (content) return;  // the content widget draws itself in the middle
    if (!label.isEmpty()) {
        QFont f = font();
        f.setPixelSize(std::max(1, qRound(labelSize)));
        f.setWeight(static_cast<QFont::Weight>(labelWeight));
        p.setFont(f);
        p.setPen(labelColor);
        p.drawText(circle, Qt::AlignCenter | Qt::TextWordWrap, label);
    } else if (!iconAsset.isEmpty()) {
        const QPixmap icon = icons::tinted(iconAsset, qRound(iconSize), iconColor);
        p.drawPixmap(QPointF(circle.center().x() - iconSize / 2, circle.center().y() - iconSize / 2), icon);
    }
}

ConfirmNumberPad::ConfirmNumberPad(Options options, QWidget* parent) : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("HandposSecondaryNumberPad"));
    setFixedHeight(m_options.height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (int d = 1; d <= 10; ++d) {
        const QString digit = QString::number(d % 10);
        auto* key = new NumberButton(this);
        key->setObjectName(QStringLiteral("HandposSecondaryNumberPad-") + digit);
        key->label = digit;
        key->labelWeight = 500;
        key->labelColor = kit::black;
        key->outlined = true;
        connect(key, &QAbstractButton::clicked, this, [this, digit] {
            if (m_options.onDigit) m_options.onDigit(digit);
        });
        m_digits.append(key);
    }
    m_action = new NumberButton(this);
    m_action->setObjectName(QStringLiteral("HandposSecondaryNumberPadAction"));
    if (m_options.actionContent) {
        m_options.actionContent->setParent(m_action);
        m_options.actionContent->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_action->content = m_options.actionContent;
    } else {
        m_action->iconAsset = QStringLiteral("icons/backspace_outlined.svg");
        QColor muted = kit::black;
        muted.setAlphaF(0.54);
        m_action->iconColor = muted;
    }
    connect(m_action, &QAbstractButton::clicked, this, [this] {
        if (m_options.onAction) m_options.onAction();
    });
    m_confirm = new NumberButton(this);
    m_confirm->setObjectName(QStringLiteral("HandposSecondaryNumberPadConfirm"));
    m_confirm->filled = true;
    m_confirm->fillColor = currentTheme().primaryDark;
    m_confirm->labelWeight = 600;
    m_confirm->labelColor = kit::white;
    m_confirm->label = m_options.confirmLabel;
    m_confirm->dimmed = m_options.dimmed;
    // A dimmed confirm key still reports its press: the owner decides.
    connect(m_confirm, &QAbstractButton::clicked, this, [this] {
        if (m_options.onConfirm) m_options.onConfirm();
    });
}

void ConfirmNumberPad::setConfirmLabel(const QString& label)
{
    m_options.confirmLabel = label;
    m_confirm->label = label;
    m_confirm->update();
}

void ConfirmNumberPad::setDimmed(bool dimmed)
{
    m_options.dimmed = dimmed;
    m_confirm->dimmed = dimmed;
    m_confirm->update();
}

void ConfirmNumberPad::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOutKeys();
}

void ConfirmNumberPad::layOutKeys()
{
    const int pad = m_options.padding;
    const double W = std::max(0, width() - 2 * pad);
    const double H = std::max(0, height() - 2 * pad);
    const double S = resolveButtonSize(W > 0 ? std::optional<double>(W) : std::nullopt,
                                       H > 0 ? std::optional<double>(H) : std::nullopt);
    m_keySize = S;
    const double gap = rowGap(W, S);
    const double rowWidth = 3 * S + 2 * gap;
    const double left = pad + (W - rowWidth) / 2;
    const double step = (H - S) / 3;  // first row at the top, last at the bottom
    const QList<NumberButton*> order{m_digits[0], m_digits[1], m_digits[2], m_digits[3], m_digits[4], m_digits[5],
                                     m_digits[6], m_digits[7], m_digits[8], m_action,    m_digits[9], m_confirm};
    for (int i = 0; i < order.size(); ++i) {
        const int row = i / 3;
        const int column = i % 3;
        const QRectF box(left + column * (S + gap), pad + row * step, S, S);
        order[i]->setGeometry(box.toRect());
    }
    for (NumberButton* key : m_digits) key->labelSize = 0.35 * S;
    m_confirm->labelSize = 0.2 * S;
    m_action->iconSize = 0.45 * S;
    if (m_action->content) {
        m_action->content->adjustSize();
        const QSize c = m_action->content->sizeHint().boundedTo(m_action->size());
        m_action->content->setGeometry((m_action->width() - c.width()) / 2, (m_action->height() - c.height()) / 2,
                                       c.width(), c.height());
    }
}
