#pragma once

// The tiles of the kiosk's option steps and combo pages: a rounded card with a name and a price,
// drawn filled when chosen (variants, requests) or with a border when held (options, choices),
// a corner badge "x<count>" and, for some, a minus and plus under it.

#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QPixmap>
#include <QString>

class Button;

class KioskOptionTile : public QAbstractButton {
    Q_OBJECT
public:
    enum class Look { Plain, Filled, Bordered };

    KioskOptionTile(QString name, QString price, QWidget* parent = nullptr);

    void setLook(Look look);
    Look look() const { return m_look; }
    // 0 hides the badge.
    void setBadge(int count);
    int badge() const { return m_badge; }
    void setNameSize(double designPx)
    {
        m_nameSize = designPx;
        update();
    }
    double nameSize() const { return m_nameSize; }
    // A picture over the name (combo choices); its address, fetched through the picture cache.
    void setImageUrl(const QString& url, double designHeight);
    const QString& name() const { return m_name; }
    const QString& price() const { return m_price; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    QString m_price;
    QString m_imageUrl;
    double m_imageHeight = 0;
    Look m_look = Look::Plain;
    int m_badge = 0;
    double m_nameSize = 30;
};

// A tile with, optionally, a minus and plus row under it.
class KioskOptionCell : public QWidget {
    Q_OBJECT
public:
    KioskOptionCell(KioskOptionTile* tile, std::function<void()> onMinus, std::function<void()> onPlus,
                    QWidget* parent = nullptr);

    KioskOptionTile* tile() const { return m_tile; }
    Button* minus() const { return m_minus; }
    Button* plus() const { return m_plus; }
    void setMinusEnabled(bool enabled);

private:
    KioskOptionTile* m_tile;
    Button* m_minus = nullptr;
    Button* m_plus = nullptr;
    std::function<void()> m_onMinus;
};

// A heading row: the title at the left, the optional/required marker at the right.
QWidget* kioskOptionHeading(QWidget* parent, const QString& objectName, const QString& title, const QString& marker,
                            bool required);
