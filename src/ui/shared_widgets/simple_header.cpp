/*
 * Builds a fixed-height page bar: a square back button at the left that runs the caller's action,
 * and a title that takes the rest of the width. Construction sets the title and its white colour;
 * the bar's fill and the title's size come only from applyTheme, so the owner has to call it once
 * after building too.
 */
#include "ui/shared_widgets/simple_header.h"

#include <QHBoxLayout>
#include <QLabel>

#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"

LandscapeModeSimpleHeader::LandscapeModeSimpleHeader(const QString& title, std::function<void()> onBack,
                                                     QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LandscapeModeSimpleHeader"));
    setFixedHeight(qRound(kit::hf(kHeight)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    KORIconTextButton::Icon back;
    back.iconColor = kit::white;
    back.iconFontSize = 40;
    back.borderColor = kit::transparent;
    back.hoverColor = kit::transparent;
    back.height = qRound(kit::hf(kHeight));
    back.width = qRound(kit::hf(kHeight));
    m_back = new KORIconTextButton(kBackGlyph, std::move(onBack), back, this);
    m_back->setObjectName(QStringLiteral("LandscapeModeSimpleHeaderBack"));

    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("LandscapeModeSimpleHeaderTitle"));
    // Without this QLabel guesses the format, and a title that looks like markup would be rendered
    // as such.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    setTextColour(m_title, kit::white);

    // The title is centred on the bar, not on what the back glyph leaves of it.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_back);
    row->addWidget(m_title, 1);
    // An empty strip as wide as the back button balances it; both read the same option, so a
    // change of width carries over here.
    row->addSpacing(back.width.value_or(0));
}

void LandscapeModeSimpleHeader::setTitle(const QString& title)
{
    m_title->setText(title);
}
QString LandscapeModeSimpleHeader::title() const
{
    return m_title->text();
}

void LandscapeModeSimpleHeader::applyTheme(const QColor& primary)
{
    fillBackground(this, primary);
    setTextSize(m_title, 30);
}

QSize LandscapeModeSimpleHeader::sizeHint() const
{
    return {QWidget::sizeHint().width(), qRound(kit::hf(kHeight))};
}
