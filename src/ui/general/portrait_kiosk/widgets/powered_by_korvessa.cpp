#include "ui/general/portrait_kiosk/widgets/powered_by_korvessa.h"

#include <algorithm>

#include <QBoxLayout>
#include <QLabel>

#include "ui/kit/icons.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"

PoweredByKORVESSA::PoweredByKORVESSA(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PoweredByKORVESSA"));
    const QColor primary = currentTheme().primary;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, qRound(kit::spf(20)));
    row->setSpacing(qRound(kit::wf(20)));
    row->addStretch(1);
    auto* icon = new QLabel(this);
    icon->setPixmap(icons::korGlyph(0xF355, 40, primary));
    row->addWidget(icon);
    auto* label = new QLabel(QStringLiteral("Powered By KORVESSA"), this);
    QFont font = label->font();
    font.setPixelSize(std::max(1, qRound(kit::spf(30))));
    font.setWeight(QFont::Medium);
    label->setFont(font);
    setTextColour(label, primary);
    row->addWidget(label);
    row->addStretch(1);
    setFixedHeight(qRound(kit::hf(50) + kit::spf(20)));
}
