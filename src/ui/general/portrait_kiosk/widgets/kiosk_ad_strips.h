#pragma once

// The advertisement strips above and below the kiosk's ordering pages, made from the store
// configuration's strip images: the top one shows the first, third, fifth..., the bottom one
// the second, fourth...; both are 300 high when there is any strip image, else 0.

#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

struct Data;
class KioskAdCarousel;

class KioskAdStrip : public QWidget {
    Q_OBJECT
public:
    enum class Side { Top, Bottom };
    KioskAdStrip(Side side, const Data* data, QWidget* parent = nullptr);

    // None when the strip has no picture.
    KioskAdCarousel* carousel() const { return m_carousel; }

private:
    KioskAdCarousel* m_carousel = nullptr;
};

class TopAd : public KioskAdStrip {
    Q_OBJECT
public:
    explicit TopAd(const Data* data, QWidget* parent = nullptr) : KioskAdStrip(Side::Top, data, parent) {}
};

class BottomAd : public KioskAdStrip {
    Q_OBJECT
public:
    explicit BottomAd(const Data* data, QWidget* parent = nullptr) : KioskAdStrip(Side::Bottom, data, parent) {}
};

// The order total in a primary-colour frame 672 wide: "Total" and the amount as money.
class TopTotalView : public QWidget {
    Q_OBJECT
public:
    explicit TopTotalView(double amount, QWidget* parent = nullptr);
    QString text() const;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    double m_amount;
};

// The row a page shows its total in: each `show` draws the total anew, centred.
class TopTotalSlot : public QVBoxLayout {
public:
    using QVBoxLayout::QVBoxLayout;
    void show(double amount);

private:
    QPointer<TopTotalView> m_view;
};

namespace kioskframe {
// A card page's head, in a column without gaps: the top strip and, 60 under it, the total's row.
TopTotalSlot* addCardHead(QVBoxLayout* column, QWidget* page, const Data* data);
// Its foot: "powered by" and the bottom strip, held down by a stretch.
void addCardFoot(QVBoxLayout* column, QWidget* page, const Data* data);
}  // namespace kioskframe
