/*
 * Shows a masked entry above a round-key keypad and hands the entry to a callback when enter is
 * pressed. The page owns the entry, the keyboard passes it on to each key, and every key edits
 * that one line edit directly in press(). The entry's text is therefore the only record of what
 * was typed. The key texts from rows() decide both what a key does and how it is drawn, with
 * "backspace" and "enter" as the two special ones.
 */
#include "ui/shared_pages/passcode_page.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/simple_header.h"
#include "ui/shell/router.h"

namespace {

// Three keys take 3 * 230 = 690 of the 800, which leaves 110 for four gaps of 27.5 where width and
// diameter scale alike. Larger keys must still fit three to a row.
constexpr int kWidth = 800;
constexpr int kKeyDiameter = 230;
constexpr int kKeySize = 70;
constexpr int kRowGap = 20;

}  // namespace

// ---- PasscodePageButton ----

PasscodePageButton::PasscodePageButton(QLineEdit* entry, QString keyText, PasscodePageCallback callback,
                                       QWidget* parent)
    : QAbstractButton(parent), m_entry(entry), m_keyText(std::move(keyText)), m_callback(std::move(callback))
{
    setObjectName(QStringLiteral("PasscodePageButton-") + m_keyText);
    setFocusPolicy(Qt::NoFocus);
    const int side = qRound(kit::rf(kKeyDiameter));
    setFixedSize(side, side);
    connect(this, &QAbstractButton::clicked, this, &PasscodePageButton::press);
}

QSize PasscodePageButton::sizeHint() const
{
    const int side = qRound(kit::rf(kKeyDiameter));
    return {side, side};
}

// Works on a copy of the text and writes it back at the end. Backspace on an empty entry and a
// digit on a full one return early, so the entry is not touched.
void PasscodePageButton::press()
{
    if (!m_entry) return;
    QString text = m_entry->text();
    if (m_keyText == QLatin1String("backspace")) {
        if (text.isEmpty()) return;
        text.chop(1);
    } else if (m_keyText == QLatin1String("enter")) {
        // The callback decides what comes next; the page stays.
        if (m_callback) m_callback(m_entry);
        // Must not fall through to setText(): `text` was copied before the callback ran and would
        // overwrite an entry the callback has just cleared. The callback also runs for an empty
        // entry, so checking the length is up to it.
        return;
    } else {
        if (text.size() >= kMaxLength) return;
        text += m_keyText;
    }
    m_entry->setText(text);
    m_entry->deselect();
    m_entry->setCursorPosition(int(text.size()));
}

void PasscodePageButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side keeps the smoothed edge inside the widget: a 230 key gets a 229
    // circle.
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = currentTheme().primaryLight;
    if (isDown()) fill = fill.darker(110);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(face);
    const int size = qRound(kit::spf(kKeySize));
    if (m_keyText == QLatin1String("backspace") || m_keyText == QLatin1String("enter")) {
        const QString asset = m_keyText == QLatin1String("enter") ? QStringLiteral("icons/check.svg")
                                                                  : QStringLiteral("icons/backspace_outlined.svg");
        // The icon is capped at the circle's width and centred by hand: 70 wide in a 230 key, it
        // starts at 115 - 35 = 80.
        const int side = std::min(size, int(face.width()));
        p.drawPixmap(QPointF(face.center().x() - side / 2.0, face.center().y() - side / 2.0),
                     icons::tinted(asset, side, kit::black));
        return;
    }
    QFont font = p.font();
    // Qt takes only pixel sizes above zero, so a very small scaling is held at 1.
    font.setPixelSize(std::max(1, size));
    p.setFont(font);
    p.setPen(kit::black);
    p.drawText(face, Qt::AlignCenter, m_keyText);
}

// ---- PasscodePageKeyboard ----

QList<QStringList> PasscodePageKeyboard::rows()
{
    // A text other than the two special ones is typed and painted as it stands, so a new special
    // key also needs a branch in press() and in paintEvent().
    return {{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
            {QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")},
            {QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")},
            {QStringLiteral("backspace"), QStringLiteral("0"), QStringLiteral("enter")}};
}

PasscodePageKeyboard::PasscodePageKeyboard(QLineEdit* entry, PasscodePageCallback callback, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PasscodePageKeyboard"));
    setFixedWidth(qRound(kit::wf(kWidth)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const auto& keys : rows()) {
        // The keys spread evenly across the width.
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        // One stretch before the first key and one after each key make four equal gaps in a row of
        // three.
        row->addStretch(1);
        for (const auto& key : keys) {
            row->addWidget(new PasscodePageButton(entry, key, callback, this));
            row->addStretch(1);
        }
        column->addLayout(row);
        column->addSpacing(qRound(kit::hf(kRowGap)));
    }
}

// ---- PasscodePage ----

PasscodePage::PasscodePage(const PageContext& context, std::optional<QString> title, PasscodePageCallback callback)
    : Page(context), m_title(std::move(title))
{
    setObjectName(QStringLiteral("PasscodePage"));
    setKind(this, "page");
    m_header = new LandscapeModeSimpleHeader(
        QString(), [this] { router().pop(); }, this);

    m_entry = new QLineEdit(this);
    m_entry->setObjectName(QStringLiteral("PasscodePageEntry"));
    setKind(m_entry, "passcodeEntry");
    // Read-only stops typing and pasting by the user, while setText() from the keys still works.
    m_entry->setReadOnly(true);
    m_entry->setEchoMode(QLineEdit::Password);
    m_entry->setAlignment(Qt::AlignCenter);
    // Only the keypad types: no system keyboard, no caret.
    m_entry->setFocusPolicy(Qt::NoFocus);
    m_entry->setContextMenuPolicy(Qt::NoContextMenu);
    m_entry->setFixedWidth(w(kWidth));
    QFont font = m_entry->font();
    font.setPixelSize(std::max(1, sp(80)));
    font.setBold(true);
    m_entry->setFont(font);

    auto* keyboard = new PasscodePageKeyboard(m_entry, std::move(callback), this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addSpacing(h(50));
    column->addWidget(m_entry, 0, Qt::AlignHCenter);
    column->addSpacing(h(30));
    column->addWidget(keyboard, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

void PasscodePage::retranslate()
{
    // A given title stays the same in every language, even an empty one; without one the
    // translated "passcode" is used. The header is built blank and gets its title here.
    m_header->setTitle(m_title.value_or(text(QStringLiteral("passcode"))));
}

void PasscodePage::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
}

Page* makePasscodePage(const PageContext& context, std::optional<QString> title, PasscodePageCallback callback)
{
    return new PasscodePage(context, std::move(title), std::move(callback));
}
