/*
 * Shows a list of pictures one at a time and slides from one to the next. A repeating timer calls
 * turn(), which starts the animation; the animation moves m_slide from 0 to 1, and its end
 * advances m_index and puts m_slide back to 0. Painting reads just these two values and the
 * picture list. Pictures load on their own and may arrive in any order, each into the slot of its
 * address.
 */
#include "ui/general/landscape_pos/widgets/customer_display/ad_images.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include "platform/provider/provider.h"
#include "platform/run_for.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/ui_clock.h"
#include "utils/image_cache_manager.h"

AdImages::AdImages(QStringList urls, Form form, QWidget* parent)
    : QWidget(parent), m_urls(std::move(urls)), m_form(form)
{
    setObjectName(QStringLiteral("AdImages"));
    // One null picture for each address, so that a page can be painted, as nothing, before its
    // file arrives.
    m_pictures.resize(m_urls.size());
    if (m_urls.size() >= 2) {
        m_animation = new QVariantAnimation(this);
        m_animation->setStartValue(0.0);
        m_animation->setEndValue(1.0);
        m_animation->setDuration(slideMs());
        connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            m_slide = v.toDouble();
            update();
        });
        // At the end the next page fills the widget, so stepping the index and clearing the slide
        // together leaves the same picture in place.
        connect(m_animation, &QVariantAnimation::finished, this, [this] {
            m_index = (m_index + 1) % int(m_urls.size());
            m_slide = 0;
            update();
        });
        m_timer = uiClock()->start("adImages", intervalMs(), true, [this] { turn(); });
    }
    load();
}

AdImages::~AdImages()
{
    if (m_timer) m_timer->cancel();
}

int AdImages::intervalMs() const
{
    return m_form == Form::Paged ? 3000 : 4000;
}
int AdImages::slideMs() const
{
    return m_form == Form::Paged ? 300 : 800;
}

void AdImages::turn()
{
    if (!m_animation) return;
    if (m_animation->state() == QAbstractAnimation::Running) {
        // A page still sliding lands first.
        m_animation->stop();
        // Stopping an animation before its end does not emit finished, so the step to the next
        // page is made here by hand.
        m_index = (m_index + 1) % int(m_urls.size());
        m_slide = 0;
    }
    m_animation->start();
}

void AdImages::setPicture(int index, const QPixmap& picture)
{
    if (index < 0 || index >= m_pictures.size()) return;
    m_pictures[index] = picture;
    update();
}

void AdImages::load()
{
    for (int i = 0; i < m_urls.size(); ++i) {
        runFor(
            this, [url = m_urls[i]] { return MenuItemImageManagerUtils::instance().getSingleFile(url); },
            [this, i](QString file) {
                // An empty path leaves the page's slot null; the page still takes its turn.
                if (!file.isEmpty()) setPicture(i, QPixmap(file));
            },
            {}, {.what = QStringLiteral("advertisement picture")});
    }
}

void AdImages::drawCover(QPainter& p, const QPixmap& picture, const QRect& area) const
{
    if (picture.isNull() || area.isEmpty()) return;
    // A picture of 400x200 for an area of 100x100 scales to 200x100; the middle 100x100 starts at
    // x 50, and the factor of 2 turns that into the source rectangle 100,0 200x200 of the unscaled
    // picture.
    const QSize scaled = picture.size().scaled(area.size(), Qt::KeepAspectRatioByExpanding);
    const QRect source((scaled.width() - area.width()) / 2, (scaled.height() - area.height()) / 2, area.width(),
                       area.height());
    const double fx = double(picture.width()) / scaled.width();
    const double fy = double(picture.height()) / scaled.height();
    p.drawPixmap(area, picture,
                 QRectF(source.x() * fx, source.y() * fy, source.width() * fx, source.height() * fy).toRect());
}

void AdImages::paintEvent(QPaintEvent*)
{
    if (m_urls.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setClipRect(rect());
    // With a width of 1000 and m_slide at 0.25 the current page is drawn at -250 and the next one
    // at 750, edge to edge.
    const int offset = qRound(m_slide * width());
    drawCover(p, m_pictures.value(m_index), rect().translated(-offset, 0));
    if (m_slide > 0)
        drawCover(p, m_pictures.value((m_index + 1) % int(m_urls.size())), rect().translated(width() - offset, 0));

    if (m_form != Form::Paged) return;
    p.setRenderHint(QPainter::Antialiasing);
    const int bottom = height() - std::max(1, kit::r(16));
    if (showsBar()) {
        const QRect bar(width() / 2 - std::max(1, kit::r(20)), bottom, std::max(1, kit::r(40)), std::max(1, kit::r(3)));
        p.fillRect(bar, kit::white);
        return;
    }
    const int dot = std::max(1, kit::r(10));
    const int gap = std::max(1, kit::r(3));
    const int count = int(m_urls.size());
    const int total = count * dot + (count - 1) * gap;
    int x = (width() - total) / 2;
    // The white dot moves on when the slide is half done, not when it ends.
    const int shown = m_slide >= 0.5 ? (m_index + 1) % count : m_index;
    for (int i = 0; i < count; ++i, x += dot + gap) {
        QPainterPath circle;
        circle.addEllipse(QRectF(x, bottom - dot, dot, dot));
        p.fillPath(circle, i == shown ? kit::white : kit::white40);
    }
}
