#pragma once

// Small parts of the table-side item screens: the open-food name and price dialog, the eight
// item tags with their tooltips, and an endless zoom pulse around a small picture.

#include <functional>
#include <memory>
#include <optional>

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <qcorotask.h>

#include "models/general/menu/menu.h"
#include "models/general/menu/menu_item.h"
#include "ui/shell/overlay_of.h"

class QLabel;
class QLineEdit;
class QVariantAnimation;

class OpenFoodInput : public OverlayOf<void> {
    Q_OBJECT
public:
    using Callback = std::function<void(const QString& name, double price)>;
    OpenFoodInput(const PageContext& context, MenuItem item, Callback callback);
    QSize sizeHint() const override;

    // The price as typed, 0 when it does not read as a number.
    static double parsePrice(const QString& text);
    QLineEdit* nameField() const { return m_name; }
    QLineEdit* priceField() const { return m_price; }
    QString title() const;
    void confirm();

protected:
    void retranslate() override;

private:
    Callback m_callback;
    QLabel* m_title;
    QLabel* m_nameLabel;
    QLabel* m_priceLabel;
    QLineEdit* m_name;
    QLineEdit* m_price;
    QWidget* m_buttons;
};

// A 24 x 24 badge; a tap shows its translated label as a tooltip for 3 seconds.
class ItemTag : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 24;
    static constexpr int kTooltipMs = 3000;
    ItemTag(QString labelKey, QString asset, std::optional<QColor> tint, QWidget* parent = nullptr);
    ~ItemTag() override;
    QString labelKey() const { return m_labelKey; }
    QString asset() const { return m_asset; }
    std::optional<QColor> tint() const { return m_tint; }
    bool tooltipShown() const;
    QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(class QMouseEvent* event) override;

private:
    QString m_labelKey;
    QString m_asset;
    std::optional<QColor> m_tint;
    QPointer<QLabel> m_tooltip;
    std::shared_ptr<class EventTimer> m_tooltipTimer;
};

class FeatureTag : public ItemTag {
    Q_OBJECT
public:
    explicit FeatureTag(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class GlutenFreeTag : public ItemTag {
    Q_OBJECT
public:
    explicit GlutenFreeTag(std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);
};
class NewTag : public ItemTag {
    Q_OBJECT
public:
    explicit NewTag(QWidget* parent = nullptr);
};
class PeanutTag : public ItemTag {
    Q_OBJECT
public:
    explicit PeanutTag(std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);
};
class RawTag : public ItemTag {
    Q_OBJECT
public:
    explicit RawTag(std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);
};
class ShellfishTag : public ItemTag {
    Q_OBJECT
public:
    explicit ShellfishTag(std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);
};
class SpicyTag : public ItemTag {
    Q_OBJECT
public:
    explicit SpicyTag(QWidget* parent = nullptr);
};
class VeganTag : public ItemTag {
    Q_OBJECT
public:
    explicit VeganTag(std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);
};

class EMenuV1HotSellingTag : public ItemTag {
    Q_OBJECT
public:
    explicit EMenuV1HotSellingTag(QWidget* parent = nullptr);
};

// The item tags of the e-menu's cards and options popup: which tag identifier shows which badge,
// in the order they stand.
namespace itemtags {
// Every known tag identifier, in display order.
const QStringList& order();
// The known identifiers among a menu link's tags, in display order.
QStringList presentIn(const QList<MenuItemTag>& tags);
// The badges of those identifiers (unknown ones are skipped); the tinted ones take `tint`.
QList<ItemTag*> make(const QStringList& tagIds, const QColor& tint, QWidget* parent);
}  // namespace itemtags

// Scales its child from 1 to `largest` and back, one half per `duration`, with a wait before and
// after each pulse, while it is shown.
class PulseZoom : public QWidget {
    Q_OBJECT
public:
    PulseZoom(QWidget* child, int durationMs, int delayBeforeMs, int delayAfterMs, double largest,
              QWidget* parent = nullptr);
    ~PulseZoom() override;

    double scale() const { return m_scale; }
    bool running() const { return m_running; }
    // The scale at a point of a half pulse (0 .. 1), through the ease-in-out curve.
    static double scaleAt(double progress, double largest);
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> loop(quint64 generation);
    QCoro::Task<> runHalf(bool forward);

    QWidget* m_child;
    int m_duration;
    int m_before;
    int m_after;
    double m_largest;
    double m_scale = 1.0;
    bool m_running = false;
    quint64 m_generation = 0;
};
