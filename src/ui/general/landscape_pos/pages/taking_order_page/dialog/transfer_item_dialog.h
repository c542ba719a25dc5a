#pragma once

// Moving lines between the held dine-in order and another order seated on the floor, in two
// steps: `TransferItemDialog` picks the other order, `SelectTransferItems` shifts lines between
// the two and sends the result in one request.

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "models/general/order/party.h"
#include "ui/shell/overlay_of.h"

class QLabel;
class QVBoxLayout;
class LoadState;
class SelectableTile;

class TransferItemDialog : public OverlayOf<QString> {
    Q_OBJECT
public:
    explicit TransferItemDialog(const PageContext& context);

    // Step one, then step two for the order chosen; "reselect table" there starts again.
    static QCoro::Task<> showSteps(PageContext context);

    const QString& chosen() const { return m_chosen; }
    QSize sizeHint() const override { return sizeForWidth(w(400)); }

    // One row of the order table, as shown.
    struct Row {
        QString orderID;
        QString tables;  // joined with ", "
        QString orderNum;
        QString staffName;
        QString partySize;  // empty when unknown
        bool operator==(const Row&) const = default;
    };
    // Every order of every party, in party order, but the held one.
    static QList<Row> rowsOf(const QList<Party>& parties, const QString& heldOrderId);

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    void load();
    void showParties(const QList<Party>& parties);
    void refreshRows();

    QString m_heldId;
    QString m_chosen;
    QList<Row> m_rows;
    QLabel* m_title;
    QLabel* m_prompt;
    QLabel* m_heldName;
    QWidget* m_listArea;
    QVBoxLayout* m_list;
    LoadState* m_load;
    QList<SelectableTile*> m_rowTiles;
    QList<SelectableTile*> m_headers;
    class Button* m_transfer;
};

// How step two closes: the lines were sent, or step one should open again.
enum class TransferItemsEnd { Moved, Reselect };

class SelectTransferItems : public OverlayOf<TransferItemsEnd> {
    Q_OBJECT
public:
    SelectTransferItems(const PageContext& context, QString otherOrderId);

    const QList<OrderDetail>& currentList() const { return m_current; }
    const QList<OrderDetail>& otherList() const { return m_other; }
    QSize sizeHint() const override { return sizeForWidth(w(800)); }

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    void load();
    void loaded(const std::optional<Order>& other);
    void currentOrderItemOnClicked(const OrderDetail& line);
    void selectedOrderItemOnClicked(const OrderDetail& line);
    void transferOnClicked();
    void completeTransferOnClicked();
    void setSending(bool sending);
    void refreshLists();

    QString m_otherId;
    QList<OrderDetail> m_current, m_other;
    QList<OrderDetail> m_loadedCurrent, m_loadedOther;
    QList<OrderDetail> m_currentSelection, m_otherSelection;
    bool m_fromHeld = false;
    bool m_sending = false;

    QLabel* m_title;
    QLabel* m_currentHeader;
    QLabel* m_otherHeader;
    QWidget* m_body;
    LoadState* m_load;
    QWidget* m_currentBox;
    QWidget* m_otherBox;
    QVBoxLayout* m_currentList;
    QVBoxLayout* m_otherList;
    class Button* m_reselect;
    class Button* m_complete;
    QAbstractButton* m_shift;
};
