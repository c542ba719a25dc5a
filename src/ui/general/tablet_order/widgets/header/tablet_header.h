/*
 * One button base fixes how a header button looks, and the subclasses add a click action in their
 * constructors and, for the cart, a badge. The leading info and the title bar are independent
 * widgets. Everything that needs services gets a PageContext and keeps a copy of it, so the
 * container and router it points to must outlive the widget.
 */
#pragma once

// The parts of the table-side page header: the leading info (logo, table, guests), the large
// icon buttons (home, language, call service, cart, order) and the tall white title bar.

#include <optional>

#include <QAbstractButton>
#include <QPixmap>
#include <QWidget>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "models/general/terminal/tablet_order_setting.h"
#include "ui/kit/page_context.h"

class QLabel;

// White icon over a white label; the whole area is the button.
class TabletHeaderButton : public QAbstractButton {
    Q_OBJECT
public:
    TabletHeaderButton(const PageContext& context, QString iconAsset, int korGlyph, QString labelKey,
                       QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // The translation key, not the translated text.
    QString labelKey() const { return m_labelKey; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // Hook called during paintEvent with the icon's rectangle in button coordinates; by default
    // nothing is drawn.
    virtual void paintBadge(class QPainter&, const QRect&) {}

    PageContext m_context;
    // Set by a subclass constructor, before a layout asks for the size; a later change would need
    // updateGeometry().
    bool m_fitContent = false;

private:
    QString m_icon;
    int m_glyph;
    QString m_labelKey;
};

class HeaderHomeButton : public TabletHeaderButton {
    Q_OBJECT
public:
    HeaderHomeButton(const PageContext& context, bool unlockOnly = false, QWidget* parent = nullptr);
    QCoro::Task<> goHome();

private:
    // Keeps goHome from offering the open order for voiding, whatever the mode is.
    bool m_unlockOnly;
};

class HeaderLanguageButton : public TabletHeaderButton {
    Q_OBJECT
public:
    explicit HeaderLanguageButton(const PageContext& context, QWidget* parent = nullptr);
};

class HeaderCallServiceButton : public TabletHeaderButton {
    Q_OBJECT
public:
    explicit HeaderCallServiceButton(const PageContext& context, QWidget* parent = nullptr);
};

class HeaderShoppingCartButton : public TabletHeaderButton {
    Q_OBJECT
public:
    explicit HeaderShoppingCartButton(const PageContext& context, QWidget* parent = nullptr);
    // The quantities of the first seat's lines not yet sent.
    static int count(const Order& order);
    int shownCount() const { return m_count; }

protected:
    void paintBadge(QPainter& painter, const QRect& icon) override;

private:
    // The count of the last order seen by the watcher, kept so that painting needn't read the
    // provider.
    int m_count = 0;
};

class HeaderOrderButton : public TabletHeaderButton {
    Q_OBJECT
public:
    explicit HeaderOrderButton(const PageContext& context, QWidget* parent = nullptr);
};

class HeaderLeadingInfo : public QWidget {
    Q_OBJECT
public:
    explicit HeaderLeadingInfo(const PageContext& context, QWidget* parent = nullptr);

    static QString getTableName(const TabletOrderSetting& setting);
    QString logoUrl() const;
    QCoro::Task<bool> isOrderPageLogoAvailable() const;
    QString tableText() const;
    QString guestText() const;
    bool showsLogo() const { return !m_logo.isNull(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    QCoro::Task<> checkLogo();
    void redraw();

    PageContext m_context;
    QLabel* m_logoBox;
    QLabel* m_table;
    QLabel* m_guestGlyph;
    QLabel* m_guests;
    // Null until the logo has been fetched and decoded, which is what showsLogo tests.
    QPixmap m_logo;
};

class SecondarySimpleHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 170;
    explicit SecondarySimpleHeader(const QString& title, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
};
