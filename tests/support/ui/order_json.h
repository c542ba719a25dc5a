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
    // Created then, and shown so in the lists.
    OrderJson& createdShown(const QString& stamp)
    {
        return created(stamp).set(QStringLiteral("createdTimeForDisplay"), stamp);
    }
    OrderJson& group(const QString& groupId) { return set(QStringLiteral("orderGroupID"), groupId); }
    // The place among the orders split from one.
    OrderJson& groupSequence(int sequence) { return set(QStringLiteral("orderGroupSequenceNumber"), sequence); }
    // The day's running number the lists sort by.
    OrderJson& sequence(int sequence) { return set(QStringLiteral("sequenceNumber"), sequence); }
    OrderJson& note(const QString& note) { return set(QStringLiteral("note"), note); }
    OrderJson& phone(const QString& phone) { return set(QStringLiteral("customerPhone"), phone); }

    OrderJson& total(double amount) { return set(QStringLiteral("totalAmount"), amount); }
    OrderJson& subtotal(double amount) { return set(QStringLiteral("subtotalAmount"), amount); }
    OrderJson& balance(double amount) { return set(QStringLiteral("balanceAmount"), amount); }
    OrderJson& tax(double amount) { return set(QStringLiteral("totalTaxAmount"), amount); }
    OrderJson& tips(double amount) { return set(QStringLiteral("tipsAmount"), amount); }
    // A total whose tax is `tax`: the subtotal is the rest.
    OrderJson& taxedTotal(double amount, double taxAmount)
    {
        return total(amount).subtotal(amount - taxAmount).tax(taxAmount);
    }
    // At that table as a stay order; with none, to go as the card terminals' tests write it ("togo").
    OrderJson& tableOrToGo(const QString& tableName)
    {
        if (tableName.isEmpty()) return type(QStringLiteral("togo"));
        return type(QStringLiteral("stay")).table(tableName);
    }
    // The total with nothing paid on it yet: the balance is all of it.
    OrderJson& due(double amount) { return total(amount).balance(amount); }
    OrderJson& paid(double amount) { return set(QStringLiteral("paidAmount"), amount); }
    OrderJson& change(double amount) { return set(QStringLiteral("changeAmount"), amount); }
    OrderJson& taxes(const QJsonArray& taxes) { return set(QStringLiteral("taxList"), taxes); }
    // The server's key is spelt so.
    OrderJson& gratuity(double amount) { return set(QStringLiteral("gratutityAmount"), amount); }

    OrderJson& payments(const QJsonArray& payments) { return set(QStringLiteral("paymentList"), payments); }
    OrderJson& seats(const QJsonArray& seats) { return set(QStringLiteral("seatList"), seats); }
    // The lines on seat 0, the only seat.
    OrderJson& lines(const QJsonArray& lines)
    {
        return seats(QJsonArray{QJsonObject{{QStringLiteral("seat"), 0}, {QStringLiteral("detailsList"), lines}}});
    }
    // The lines on seat 0, each of `orderType` unless it says otherwise, as the server sends them.
    OrderJson& lines(QJsonArray lines, const QString& orderType)
    {
        for (auto&& l : lines) {
            QJsonObject o = l.toObject();
            if (!o.contains(QStringLiteral("orderType"))) o[QStringLiteral("orderType")] = orderType;
            l = o;
        }
        return this->lines(lines);
    }

    // As an element of a QJsonArray or an answer's body.
    operator QJsonValue() const { return m_json; }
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

// A card order document (a sale of gift cards, certificates, …) as the order server sends it,
// built the same way: its cards are the entries of "detailsList".
//
//   CardOrderJson("co-1").type("gift card").status("paid").cards({card1, card2})
class CardOrderJson : public JsonBuilder<CardOrderJson> {
public:
    explicit CardOrderJson(const QString& id = QStringLiteral("co-1")) { m_json[QStringLiteral("id")] = id; }

    CardOrderJson& type(const QString& cardOrderType) { return set(QStringLiteral("cardOrderType"), cardOrderType); }
    CardOrderJson& status(const QString& status) { return set(QStringLiteral("orderStatus"), status); }
    CardOrderJson& createdBy(const QString& staffName) { return set(QStringLiteral("createdBy"), staffName); }
    CardOrderJson& created(const QString& stamp) { return set(QStringLiteral("created"), stamp); }
    CardOrderJson& subtotal(double amount) { return set(QStringLiteral("subtotalAmount"), amount); }
    CardOrderJson& tips(double amount) { return set(QStringLiteral("tipsAmount"), amount); }
    CardOrderJson& total(double amount) { return set(QStringLiteral("totalAmount"), amount); }
    CardOrderJson& payments(const QJsonArray& payments) { return set(QStringLiteral("paymentList"), payments); }
    CardOrderJson& cards(const QJsonArray& cards) { return set(QStringLiteral("detailsList"), cards); }
    // The cards, and the total their amounts add up to.
    CardOrderJson& cardsTotalled(const QJsonArray& cards)
    {
        double sum = 0;
        for (const auto& c : cards) sum += c.toObject().value(QStringLiteral("totalAmount")).toDouble();
        return this->cards(cards).total(sum);
    }

    operator QJsonValue() const { return m_json; }
};
