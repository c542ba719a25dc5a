#pragma once

// The top of the order column: who and what the held order is for (type, number, server, table,
// customer, guests), each changeable from here, and the titles of the order list's columns.

#include <QColor>
#include <QFont>
#include <QLayoutItem>
#include <QString>

#include "ui/kit/page.h"

class QLabel;
class QPushButton;
class QWidget;

// A text the header paints where its layout puts it, sized and drawn as a plain label of the same
// text, font and colour would be: a label is a widget the page polishes, measures and shows.
class HeaderCaption : public QLayoutItem {
public:
    QString text() const { return m_text; }
    // Whether the size changed (the layout then has to be told).
    bool setText(const QString& text);
    void setLook(const QFont& font, const QColor& colour);
    QFont font() const { return m_font; }
    QColor colour() const { return m_colour; }
    void paint(QPainter& painter) const;

    QSize sizeHint() const override;
    QSize minimumSize() const override { return sizeHint(); }
    QSize maximumSize() const override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool isEmpty() const override { return false; }
    void setGeometry(const QRect& rect) override { m_rect = rect; }
    QRect geometry() const override { return m_rect; }

private:
    QString m_text;
    QFont m_font;
    QColor m_colour;
    QRect m_rect;
    mutable QSize m_size;
};

class OrderDetailHeader : public Page {
    Q_OBJECT
public:
    explicit OrderDetailHeader(const PageContext& context, QWidget* parent = nullptr);

    // "12" followed by the combined tables with every blank as "+": "1214+15".
    static QString tableText(const QString& tableName, const QString& combinedTables);

    // The order's number and the titles of the list's columns, painted by the header.
    const HeaderCaption& numberCaption() const { return *m_number; }
    const HeaderCaption& qtyTitle() const { return *m_qtyTitle; }
    const HeaderCaption& itemTitle() const { return *m_itemTitle; }
    const HeaderCaption& priceTitle() const { return *m_priceTitle; }

    QCoro::Task<> orderTypeOnClicked();
    QCoro::Task<> serverOnClicked();
    QCoro::Task<> tableNumberOnClicked();
    QCoro::Task<> guestNumberOnClicked();

protected:
    void retranslate() override { redraw(); }
    void applyTheme(const AppTheme& theme) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void redraw();
    void buildSecondRow();
    void lookCaptions();
    void setCaption(HeaderCaption* caption, const QString& text);

    QWidget* m_secondRow = nullptr;
    QPushButton* m_type;
    HeaderCaption* m_number;  // the layouts own the captions
    QPushButton* m_server;
    QPushButton* m_table = nullptr;
    QLabel* m_customer = nullptr;
    QPushButton* m_guest = nullptr;
    HeaderCaption* m_qtyTitle;
    HeaderCaption* m_itemTitle;
    HeaderCaption* m_priceTitle;
    QColor m_titleColour;
};
