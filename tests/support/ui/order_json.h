#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The fields a builder has set, and how they are set and read.
template <class Self>
class JsonBuilder {
public:
    Self& set(const QString& key, const QJsonValue& value)
    {
        m_json[key] = value;
        return static_cast<Self&>(*this);
    }
    // Every field of `fields`, over what is set already.
    Self& merge(const QJsonObject& fields)
    {
        for (auto it = fields.begin(); it != fields.end(); ++it) m_json[it.key()] = it.value();
        return static_cast<Self&>(*this);
    }

    QJsonObject json() const { return m_json; }
    operator QJsonObject() const { return m_json; }

protected:
    QJsonObject m_json;
};

// An order document as the order server sends it, built in a test one field at a time; only
// the fields set are in it. Converts to the QJsonObject the fakes and the order reader take.
//
//   hold(OrderJson("o-1").status("open").type("stay").table("T4").lines({line("d-1", 3, "sent")}));
class OrderJson : public JsonBuilder<OrderJson> {
public:
    explicit OrderJson(const QString& id = QStringLiteral("o-1")) { m_json[QStringLiteral("id")] = id; }

    OrderJson& number(const QString& number) { return set(QStringLiteral("orderNumber"), number); }
    OrderJson& status(const QString& status) { return set(QStringLiteral("orderStatus"), status); }
    OrderJson& type(const QString& type) { return set(QStringLiteral("orderType"), type); }
    OrderJson& table(const QString& table) { return set(QStringLiteral("tableName"), table); }
    OrderJson& guests(int guests) { return set(QStringLiteral("numOfGuest"), guests); }
    OrderJson& server(const QString& staffName) { return set(QStringLiteral("serverName"), staffName); }
    OrderJson& created(const QString& stamp) { return set(QStringLiteral("created"), stamp); }
    OrderJson& group(const QString& groupId) { return set(QStringLiteral("orderGroupID"), groupId); }

    OrderJson& total(double amount) { return set(QStringLiteral("totalAmount"), amount); }
    OrderJson& subtotal(double amount) { return set(QStringLiteral("subtotalAmount"), amount); }
    OrderJson& balance(double amount) { return set(QStringLiteral("balanceAmount"), amount); }
    OrderJson& tax(double amount) { return set(QStringLiteral("totalTaxAmount"), amount); }
    OrderJson& tips(double amount) { return set(QStringLiteral("tipsAmount"), amount); }
    // The server's key is spelt so.
    OrderJson& gratuity(double amount) { return set(QStringLiteral("gratutityAmount"), amount); }

    OrderJson& payments(const QJsonArray& payments) { return set(QStringLiteral("paymentList"), payments); }
    OrderJson& seats(const QJsonArray& seats) { return set(QStringLiteral("seatList"), seats); }
    // The lines on seat 0, the only seat.
    OrderJson& lines(const QJsonArray& lines)
    {
        return seats(QJsonArray{QJsonObject{{QStringLiteral("seat"), 0}, {QStringLiteral("detailsList"), lines}}});
    }

};

// One line of an order document (an entry of a seat's "detailsList"), built the same way.
//
//   LineJson("d-1").item(7, "Item d-1").quantity(3).price(10).status("sent")
class LineJson : public JsonBuilder<LineJson> {
public:
    explicit LineJson(const QString& id) { m_json[QStringLiteral("id")] = id; }

    LineJson& item(int menuItemId) { return set(QStringLiteral("menuItemID"), menuItemId); }
    LineJson& name(const QString& name) { return set(QStringLiteral("menuItemName"), name); }
    LineJson& menu(int menuId) { return set(QStringLiteral("menuID"), menuId); }
    LineJson& quantity(int quantity) { return set(QStringLiteral("quantity"), quantity); }
    LineJson& price(double amount) { return set(QStringLiteral("price"), amount); }
    LineJson& subtotal(double amount) { return set(QStringLiteral("subtotalAmount"), amount); }
    LineJson& total(double amount) { return set(QStringLiteral("totalAmount"), amount); }
    LineJson& status(const QString& sendStatus) { return set(QStringLiteral("sendStatus"), sendStatus); }
    LineJson& type(const QString& orderType) { return set(QStringLiteral("orderType"), orderType); }
    LineJson& added(const QString& stamp) { return set(QStringLiteral("lastAddedTime"), stamp); }

    // As an element of a QJsonArray.
    operator QJsonValue() const { return m_json; }
};
