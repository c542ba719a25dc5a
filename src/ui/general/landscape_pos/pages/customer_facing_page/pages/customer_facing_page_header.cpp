/*
 * Provides the title bar of the customer-facing pages and the helpers that give those pages a
 * common look. A page creates its header, passes it to frame, and fills the body layout it gets
 * back with labels and buttons made here. Colours come separately through colorHeader, once a
 * theme is at hand.
 */
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/customer_facing_page_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "services/theme/theme_utils.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/buttons.h"

#include "ui/kit/scale.h"

CustomerFacingPageHeader::CustomerFacingPageHeader(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CustomerFacingPageHeader"));
    setFixedHeight(qRound(kit::hf(kHeight)));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("CustomerFacingPageHeaderTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    QFont font = m_title->font();
    font.setPixelSize(qRound(kit::spf(18)));
    m_title->setFont(font);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_title);
}

void CustomerFacingPageHeader::setTitle(const QString& title)
{
    m_title->setText(title);
}
QString CustomerFacingPageHeader::title() const
{
    return m_title->text();
}

void CustomerFacingPageHeader::setColors(const QColor& titleColor, const QColor& lineColor)
{
    setTextColour(m_title, titleColor);
    m_line = lineColor;
    // The line is painted by hand, so a new colour shows only after a repaint is requested.
    update();
}

void CustomerFacingPageHeader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kit::white);
    // The line takes the bottom pixel row inside the header: at height 60 it is y = 59.
    p.fillRect(QRect(0, height() - 1, width(), 1), m_line);
}

namespace customerfacing {

QLabel* label(const QString& name, double size, bool bold, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    // Text is shown literally, so an address typed by a customer is never interpreted as markup.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    QFont font = l->font();
    font.setPixelSize(qRound(kit::spf(size)));
    font.setBold(bold);
    l->setFont(font);
    return l;
}

Button* commandButton(const QString& name, const QString& label, std::function<void()> action, QWidget* parent)
{
    ButtonOptions o;
    o.width = qRound(kit::wf(170));
    o.height = qRound(kit::hf(60));
    o.fontSize = 24;
    o.label = label;
    o.action = std::move(action);
    auto* button = new Button(o, parent);
    button->setObjectName(name);
    return button;
}

// Installs the page's top-level layout, so the page must not have one yet. The header spans the
// full width, while the margin applies to the body alone. The returned layout belongs to the page;
// callers add to it but do not delete it.
QVBoxLayout* frame(QWidget* page, CustomerFacingPageHeader* header, int margin)
{
    setKind(page, "panel");
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header);
    auto* body = new QVBoxLayout;
    // Side margins scale with the width and top and bottom ones with the height, so they can
    // differ on screen.
    const int mw = qRound(kit::wf(margin));
    const int mh = qRound(kit::hf(margin));
    body->setContentsMargins(mw, mh, mw, mh);
    column->addLayout(body, 1);
    return body;
}

void colorHeader(CustomerFacingPageHeader* header, const AppTheme& theme)
{
    // A theme without a valid tertiary colour gets its secondary one for the line.
    header->setColors(theme.primary, theme.tertiary.isValid() ? theme.tertiary : theme.secondary);
}

}  // namespace customerfacing
