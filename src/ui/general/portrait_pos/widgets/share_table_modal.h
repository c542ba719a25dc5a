#pragma once

// The sheet of a table that holds several parties, or one party with several orders: the parties
// as chips, the chosen party's orders as cards, and the party operations (combine, switch table,
// clear party, add a party). It closes with the chosen Party (open its current order), the text
// "addParty" (seat another party), or nothing (the floor reloads).

#include <optional>

#include <QAbstractButton>
#include <QList>

#include "models/general/order/party.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/shell/overlay_of.h"
#include "utils/date_time.h"

class QLabel;
class QBoxLayout;
class HomePageFloorShareTableModalPartyTabs;

// The title row: the table name and a close button.
class HomePageFloorShareTableModalHeader : public QWidget {
    Q_OBJECT
public:
    HomePageFloorShareTableModalHeader(const QString& tableName, std::function<void()> onClose, QWidget* parent);
};

// One order of the chosen party.
class HomePageFloorShareTableModalOrderCard : public QAbstractButton {
    Q_OBJECT
public:
    HomePageFloorShareTableModalOrderCard(PartyOrder order, std::function<void()> onTap, QWidget* parent);

    // "5m ago", "1h 15m ago"; empty without a seat time.
    static QString timeElapsed(const std::optional<DateTime>& seatTime, const DateTime& now);
    // The card's texts: "#0007", the status, party size, server, elapsed time and the total.
    QStringList texts() const;
    QColor statusColour() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PartyOrder m_order;
    QLabel* m_number;
    QLabel* m_status;
    QLabel* m_size;
    QLabel* m_staff;
    QLabel* m_kind;
    QLabel* m_elapsed;
    QLabel* m_total;
};

// An outlined operation button.
class HomePageFloorShareTableModalOperationButton : public QAbstractButton {
    Q_OBJECT
public:
    HomePageFloorShareTableModalOperationButton(QString label, bool red, std::function<void()> onPress,
                                                QWidget* parent);

    void setLabel(QString label);
    QString label() const { return m_label; }
    // Where the label is drawn, one line centred in it, and the font it is drawn in.
    QRect labelBox() const;
    QFont labelFont() const { return m_labelFont; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitLabel();

    QString m_label;
    QFont m_labelFont;
    bool m_red;
};

class HomePageFloorShareTableModal : public OverlayOf<QVariant, HandposSheet> {
    Q_OBJECT
public:
    static inline const QString kAddParty = QStringLiteral("addParty");

    HomePageFloorShareTableModal(const PageContext& context, QList<Party> parties, QString tableName);

    int chosenIndex() const { return m_chosen; }
    void choose(int index);
    const Party& chosenParty() const { return m_parties[m_chosen]; }

    QCoro::Task<> onCombine();
    QCoro::Task<> onSwitch();
    QCoro::Task<> onClearParty();

protected:
    void retranslate() override;

private:
    void showOrders();

    QList<Party> m_parties;
    QString m_tableName;
    int m_chosen = 0;
    QList<QAbstractButton*> m_chips;
    QBoxLayout* m_cards;
    QList<HomePageFloorShareTableModalOrderCard*> m_cardWidgets;
    QList<HomePageFloorShareTableModalOperationButton*> m_operations;
    QLabel* m_addLabel;
    bool m_busy = false;
};
