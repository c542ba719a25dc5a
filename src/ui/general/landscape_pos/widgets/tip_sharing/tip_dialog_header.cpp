/*
 * Places a close button and up to two centred lines of text in a three-column grid. The button
 * runs the callback handed in by the owner; the header itself closes nothing. Both texts start
 * empty, and the owner fills them through the setters.
 */
#include "ui/general/landscape_pos/widgets/tip_sharing/tip_dialog_header.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/elided_label.h"

namespace {
constexpr int kHeaderCloseGlyph = 0xF2BA;
}

TipDialogHeader::TipDialogHeader(const QString& prefix, std::function<void()> onClose, QWidget* parent,
                                 bool closeAtRight)
    : QWidget(parent)
{
    setObjectName(prefix + QStringLiteral("Header"));
    const int side = kit::rf(56);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(kit::rf(8), kit::rf(8), kit::rf(8), kit::rf(8));
    // Both outer columns reserve the button's width although one stays empty. Without the empty
    // one the title would be centred in the leftover space, about half a button off the middle.
    grid->setColumnMinimumWidth(0, side);
    grid->setColumnMinimumWidth(2, side);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(2, 0);
    KORIconTextButton::Icon icon;
    icon.iconColor = kit::grey800;
    icon.iconFontSize = 28;
    icon.borderColor = kit::transparent;
    icon.hoverColor = kit::transparent;
    icon.width = side;
    icon.height = side;
    auto* close = new KORIconTextButton(kHeaderCloseGlyph, std::move(onClose), icon, this);
    close->setObjectName(prefix + QStringLiteral("CloseButton"));
    if (closeAtRight)
        grid->addWidget(close, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
    else
        grid->addWidget(close, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(kit::rf(4));
    m_title = new ElidedLabel(QString(), this);
    m_title->setObjectName(prefix + QStringLiteral("Title"));
    m_title->setAlignment(Qt::AlignCenter);
    setTextSize(m_title, 22, QFont::Bold);
    m_subtitle = new QLabel(this);
    m_subtitle->setObjectName(prefix + QStringLiteral("Subtitle"));
    // Keeps characters such as < in the text from being read as markup, which QLabel would
    // otherwise detect by itself.
    m_subtitle->setTextFormat(Qt::PlainText);
    m_subtitle->setAlignment(Qt::AlignCenter);
    setTextSize(m_subtitle, 18);
    // A hidden widget takes no room in the layout, so the title stands alone in the middle until
    // setSubtitle() brings a text.
    m_subtitle->hide();
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    grid->addLayout(texts, 0, 1);
}

void TipDialogHeader::setTitle(const QString& title)
{
    m_title->setText(title);
}

void TipDialogHeader::setSubtitle(const QString& subtitle)
{
    m_subtitle->setText(subtitle);
    m_subtitle->setVisible(!subtitle.isEmpty());
}
