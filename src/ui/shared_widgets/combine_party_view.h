#pragma once

// Merges other parties into one: lists the open parties of the same floor kind (without the
// given one), lets the user tick any number of them and, on "done", asks the order server to
// combine them; closes with true only when the server agreed.

#include <optional>

#include <QAbstractButton>
#include <QList>

#include "models/general/order/party.h"
#include "ui/shell/overlay_of.h"

class QLabel;
class QBoxLayout;

// One party row: tables, server, guests, amount due, and a check mark when ticked.
class CombinePartyRow : public QAbstractButton {
    Q_OBJECT
public:
    CombinePartyRow(Party party, QWidget* parent);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    // The texts of the four columns.
    static QStringList columnsOf(const Party& party);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Party m_party;
    bool m_selected = false;
};

class CombinePartyView : public OverlayOf<bool> {
    Q_OBJECT
public:
    // `floorKind`: "bar" for bar tabs, "dinein" for tables; none: the kind of the order being edited.
    CombinePartyView(const PageContext& context, Party party, QString tableName,
                     std::optional<QString> floorKind = std::nullopt);

    // The counter's floor leaves "done" without a request while nothing is ticked.
    void setEmptyChoiceDoesNothing(bool on) { m_emptyChoiceDoesNothing = on; }

    const QList<Party>& listed() const { return m_listed; }
    const QList<QString>& selected() const { return m_selected; }
    // True while "done" waits for the order server.
    bool isBusy() const { return m_busy; }
    void toggle(const QString& partyId);
    QSize sizeHint() const override;

    // The first of a column's widths (in percent): the second column 30, the fifth 5, the
    // others share the rest.
    static QList<double> columnShares();

protected:
    void retranslate() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> loadParties();
    QCoro::Task<> done();
    void showRows();

    Party m_party;
    QString m_tableName;
    std::optional<QString> m_floorKind;
    QList<Party> m_listed;
    QList<QString> m_selected;
    QList<CombinePartyRow*> m_rows;
    QLabel* m_title;
    QLabel* m_select;
    QLabel* m_tableParty;
    QList<QLabel*> m_headings;
    QBoxLayout* m_list;
    QLabel* m_doneLabel;
    bool m_busy = false;
    bool m_emptyChoiceDoesNothing = false;
};
