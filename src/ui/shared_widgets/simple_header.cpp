#include "ui/shared_widgets/simple_header.h"

#include <QHBoxLayout>
#include <QLabel>

#include "ui/shared_widgets/buttons.h"
#include "utils/screen_scaling.h"

LandscapeModeSimpleHeader::LandscapeModeSimpleHeader(const QString& title, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LandscapeModeSimpleHeader"));
    setAttribute(Qt::WA_StyledBackground, true);
    setFixedHeight(qRound(ScreenScaling::h(kHeight)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    KORIconTextButton::Icon back;
    back.iconColor = Qt::white;
    back.iconFontSize = 40;
    back.borderColor = Qt::transparent;
    back.hoverColor = Qt::transparent;
    back.height = qRound(ScreenScaling::h(kHeight));
    back.width = qRound(ScreenScaling::h(kHeight));
    m_back = new KORIconTextButton(kBackGlyph, std::move(onBack), back, this);
    m_back->setObjectName(QStringLiteral("LandscapeModeSimpleHeaderBack"));

    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("LandscapeModeSimpleHeaderTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);

    // The title is centred on the bar, not on what the back glyph leaves of it.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_back);
    row->addWidget(m_title, 1);
    row->addSpacing(back.width.value_or(0));
}

void LandscapeModeSimpleHeader::setTitle(const QString& title) { m_title->setText(title); }
QString LandscapeModeSimpleHeader::title() const { return m_title->text(); }

void LandscapeModeSimpleHeader::applyTheme(const QColor& primary)
{
    setStyleSheet(QStringLiteral("#LandscapeModeSimpleHeader{background:%1;}"
                                 "#LandscapeModeSimpleHeaderTitle{color:white;font-size:%2px;background:transparent;}")
                      .arg(primary.name())
                      .arg(qRound(ScreenScaling::sp(30))));
}

QSize LandscapeModeSimpleHeader::sizeHint() const { return {QWidget::sizeHint().width(), qRound(ScreenScaling::h(kHeight))}; }
