/*
 * Builds the fixed parts at the head and foot of a kiosk card page: the advertisement strips and
 * the framed order total. addCardHead and addCardFoot append to the same column, so a page calls
 * the first, adds its own content, then calls the second. The slot that addCardHead returns starts
 * empty, and the total appears once the page calls show on it.
 */
#include "ui/general/portrait_kiosk/widgets/kiosk_ad_strips.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "services/kiosk/kiosk_ads.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_ad_carousel.h"
#include "ui/general/portrait_kiosk/widgets/powered_by_korvessa.h"
#include "ui/kit/scale.h"
#include "ui/kit/theme.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

KioskAdStrip::KioskAdStrip(Side side, const Data* data, QWidget* parent) : QWidget(parent)
{
    setObjectName(side == Side::Top ? QStringLiteral("TopAd") : QStringLiteral("BottomAd"));
    const kioskads::Strips strips = kioskads::strips(data);
    // The height is set before the check for pictures, so a strip with none of its own stays as
    // tall as its partner: with a single strip image the bottom strip is blank but still takes its
    // 300.
    setFixedHeight(qRound(kit::hf(strips.height)));
    const QStringList& urls = side == Side::Top ? strips.top : strips.bottom;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (urls.isEmpty()) return;
    m_carousel = new KioskAdCarousel(urls, false, this);
    column->addWidget(m_carousel);
}

TopTotalView::TopTotalView(double amount, QWidget* parent) : QWidget(parent), m_amount(amount)
{
    setObjectName(QStringLiteral("TopTotalView"));
    setFixedSize(qRound(kit::wf(672)), qRound(kit::hf(160)));
}

QString TopTotalView::text() const
{
    return Translator::tr(QStringLiteral("total")) + QLatin1Char(' ') + MathUtils::currencyFormat(m_amount);
}

void TopTotalView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The text is looked up anew on each paint, so a repaint is enough to change the language.
    if (event->type() == QEvent::LanguageChange) update();
}

void TopTotalView::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = currentTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double border = kit::rf(6);
    QPen pen(theme.primary, border);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // A pen is drawn centred on its path, so the frame is moved in by half the border: a border of
    // 6 needs 3 on each side, or its outer half would be clipped.
    p.drawRoundedRect(QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2), kit::rf(20),
                      kit::rf(20));
    QFont font = p.font();
    font.setPixelSize(std::max(1, qRound(kit::spf(80))));
    font.setWeight(QFont::ExtraBold);
    p.setFont(font);
    p.drawText(rect(), Qt::AlignCenter, text());
}

void TopTotalSlot::show(double amount)
{
    // Deleting the old view also takes it out of the layout. The QPointer turns null if the page
    // has already destroyed the view, and deleting null does nothing.
    delete m_view;
    m_view = new TopTotalView(amount, parentWidget());
    addWidget(m_view, 0, Qt::AlignHCenter);
}

namespace kioskframe {
TopTotalSlot* addCardHead(QVBoxLayout* column, QWidget* page, const Data* data)
{
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TopAd(data, page));
    column->addSpacing(kit::h(60));
    auto* slot = new TopTotalSlot;
    column->addLayout(slot);
    return slot;
}

void addCardFoot(QVBoxLayout* column, QWidget* page, const Data* data)
{
    column->addStretch(1);
    column->addWidget(new PoweredByKORVESSA(page), 0, Qt::AlignHCenter);
    column->addSpacing(kit::h(20));
    column->addWidget(new BottomAd(data, page));
}
}  // namespace kioskframe
