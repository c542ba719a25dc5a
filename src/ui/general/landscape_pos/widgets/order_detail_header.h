#pragma once

// The top of the order column: who and what the held order is for (type, number, server, table,
// customer, guests), each changeable from here, and the titles of the order list's columns.

#include <QString>

#include "ui/kit/page.h"

class QLabel;
class QPushButton;
class QWidget;

class OrderDetailHeader : public Page {
    Q_OBJECT
public:
    explicit OrderDetailHeader(const PageContext& context, QWidget* parent = nullptr);

    // "12" followed by the combined tables with every blank as "+": "1214+15".
    static QString tableText(const QString& tableName, const QString& combinedTables);

    QCoro::Task<> orderTypeOnClicked();
    QCoro::Task<> serverOnClicked();
    QCoro::Task<> tableNumberOnClicked();
    QCoro::Task<> guestNumberOnClicked();

protected:
    void retranslate() override { redraw(); }
    void applyTheme(const AppTheme& theme) override;

private:
    void redraw();
    void buildSecondRow();

    QWidget* m_secondRow = nullptr;
    QPushButton* m_type;
    QLabel* m_number;
    QPushButton* m_server;
    QPushButton* m_table = nullptr;
    QLabel* m_customer = nullptr;
    QPushButton* m_guest = nullptr;
    QLabel* m_qtyTitle;
    QLabel* m_itemTitle;
    QLabel* m_priceTitle;
};
