#pragma once

// The customer display window at its design size (1920 x 1080), fed the messages window 0 sends
// through its link, as the transport hands them over.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

#include "app/customer_display_window.h"
#include "platform/screens.h"
#include "platform/window_manager.h"
#include "services/customer_display/display_window_link.h"
#include "support/ui/order_json.h"
#include "ui/general/landscape_pos/pages/customer_facing_display/customer_facing_display_page.h"
#include "ui/general/landscape_pos/widgets/customer_display/ad_images.h"
#include "ui/general/landscape_pos/widgets/customer_display/cfd_order_widgets.h"
#include "ui/general/landscape_pos/widgets/customer_display/display_headers.h"
#include "ui/ui_fixture.h"

namespace customerdisplaytest {

inline QString text(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// A line with its name as the order server writes it.
inline QJsonObject line(const QString& id, const QString& name, int quantity, double amount)
{
    return LineJson(id)
        .item(7)
        .quantity(quantity)
        .price(amount / quantity)
        .subtotal(amount)
        .status(QStringLiteral("sent"))
        .set(QStringLiteral("displayName"), name)
        .json();
}

// A terminal with one screen of `frame`.
class OneScreen : public ScreenSource {
public:
    QList<QRect> frames() const override { return {frame}; }
    std::optional<QRect> frameOf(const QWindow*) const override { return frame; }
    QRect frame;
};

class CustomerDisplayTest : public UiTest {
protected:
    CustomerDisplayWindow* openDisplay(QStringList adImages = {}, std::optional<QString> theme = std::nullopt,
                                       int windowId = 1)
    {
        CustomerDisplayArguments arguments;
        arguments.windowId = windowId;
        arguments.theme = std::move(theme);
        arguments.adImages = std::move(adImages);
        auto* display = openWindow<CustomerDisplayWindow>(std::move(arguments));
        EXPECT_NE(waitFor(QStringLiteral("CustomerFacingDisplayPage")), nullptr);
        return display;
    }
    // The display as window 0 places it over part of a screen: the place given in its start's
    // geometry, the window that size. The geometry stays set until the test clears it.
    CustomerDisplayWindow* openDisplayAt(const QRect& place)
    {
        qputenv(window_environment::kGeometry, QStringLiteral("%1,%2,%3,%4")
                                                   .arg(place.x())
                                                   .arg(place.y())
                                                   .arg(place.width())
                                                   .arg(place.height())
                                                   .toUtf8());
        CustomerDisplayWindow* display = openDisplay({});
        window->resize(place.size());
        return display;
    }
    CustomerFacingDisplayPage* page() const
    {
        return find<CustomerFacingDisplayPage>(QStringLiteral("CustomerFacingDisplayPage"));
    }
    std::shared_ptr<DisplayWindowLink> link() const { return window->container().read(displayWindowLinkProvider); }

    // A message of window 0, as the transport delivers it; its reply.
    QString send(const QString& method, std::optional<QString> argument = std::nullopt)
    {
        const QString reply = link()->deliver(method, argument);
        QCoreApplication::processEvents();
        // The page it replaced goes now, not at the next turn of a top-level loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return reply;
    }
    QString sendOrder(const QJsonObject& order) { return send(QStringLiteral("order"), text(order)); }

    // A picture that stands for an advertisement.
    static QPixmap picture(const QColor& from, const QColor& to, const QString& caption)
    {
        QPixmap pixmap(1520, 1016);
        QPainter p(&pixmap);
        QLinearGradient gradient(0, 0, 1520, 1016);
        gradient.setColorAt(0, from);
        gradient.setColorAt(1, to);
        p.fillRect(pixmap.rect(), gradient);
        QFont font = p.font();
        font.setPixelSize(96);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(pixmap.rect(), Qt::AlignCenter, caption);
        return pixmap;
    }

    // Shown labels' texts under `root`, by object name prefix.
    QStringList labelsUnder(QWidget* root, const QString& prefix) const
    {
        QStringList out;
        if (!root) return out;
        for (QLabel* label : root->findChildren<QLabel*>())
            if (label->objectName().startsWith(prefix)) out << label->text();
        return out;
    }
};

}  // namespace customerdisplaytest
