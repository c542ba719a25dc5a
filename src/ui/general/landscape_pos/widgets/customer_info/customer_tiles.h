#pragma once

#include <nlohmann/json.hpp>  // the customer record holds JSON values

// Customers as tiles in two columns (name, phone, address after their glyphs), each tile twice
// as wide as high; a tap reports the tile's customer. Tiles paint themselves: a list holds
// hundreds of them.

#include <functional>

#include <QAbstractButton>
#include <QList>
#include <QScrollArea>

#include "models/general/customer/customer.h"

class QGridLayout;

class CustomerTile : public QAbstractButton {
    Q_OBJECT
public:
    CustomerTile(QStringList lines, QWidget* parent = nullptr);
    const QStringList& lines() const { return m_lines; }
    void setLines(QStringList lines);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QStringList m_lines;
};

class CustomerTileGrid : public QScrollArea {
    Q_OBJECT
public:
    // `shortPhoneAsStored`: a phone under six characters shows as stored (else empty).
    explicit CustomerTileGrid(bool shortPhoneAsStored = false, QWidget* parent = nullptr);

    void setCustomers(QList<Customer> customers);
    const QList<Customer>& customers() const { return m_customers; }
    QList<CustomerTile*> tiles() const { return m_tiles; }
    // "CustomerButton_" and the full name without white space.
    static QString tileName(const Customer& customer);

signals:
    void chosen(const Customer& customer);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutTiles();

    bool m_shortPhoneAsStored;
    QList<Customer> m_customers;
    QList<CustomerTile*> m_tiles;
    QWidget* m_body;
};

// Customers as rows of name, phone and address under a header.
class CustomerRowList : public QScrollArea {
    Q_OBJECT
public:
    explicit CustomerRowList(QWidget* parent = nullptr);
    void setCustomers(QList<Customer> customers);
    QList<CustomerTile*> rows() const { return m_rows; }

signals:
    void chosen(const Customer& customer);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    QList<Customer> m_customers;
    QList<CustomerTile*> m_rows;
    QWidget* m_body;
    CustomerTile* m_header;
};
