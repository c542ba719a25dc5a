#pragma once

// Merges other parties into one: lists the open parties of the same floor kind (without the
// given one), lets the user tick any number of them and, on "done", asks the order server to
// combine them; closes with true only when the server agreed.

#include <optional>

#include <QList>

#include "models/general/order/party.h"
#include "ui/shared_widgets/combine_choice_box.h"

// One party row: tables, server, guests, amount due, and a check mark when ticked.
class CombinePartyRow : public CombineChoiceRow {
    Q_OBJECT
public:
    CombinePartyRow(const Party& party, QWidget* parent);

    // The texts of the four columns.
    static QStringList columnsOf(const Party& party);
};

class CombinePartyView : public CombineChoiceBox {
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

    // The first of a column's widths (in percent): the second column 30, the fifth 5, the
    // others share the rest.
    static QList<double> columnShares();

protected:
    void retranslate() override;

private:
    QCoro::Task<> loadParties();
    QCoro::Task<> done() override;
    void showRows();

    Party m_party;
    QString m_tableName;
    std::optional<QString> m_floorKind;
    QList<Party> m_listed;
    QList<QString> m_selected;
    bool m_busy = false;
    bool m_emptyChoiceDoesNothing = false;
};
