#pragma once

// The choice among the parties seated at one table (`ShowShareTable`) and among the orders of one
// party with its party actions (`ShowShareOrder`). Both only answer the choice.

#include <variant>

#include <QList>
#include <QMetaType>
#include <QString>

#include "models/general/order/party.h"
#include "ui/shell/overlay_of.h"

class DialogHeader;

// The party actions of `ShowShareOrder`, in the order of its bar.
enum class ShareOrderAction { clearParty, combineParty, undoSplit, switchTable, check };

// A party, or the text "addParty".
using ShareTableChoice = std::variant<Party, QString>;
using ShareOrderChoice = std::variant<PartyOrder, ShareOrderAction>;
Q_DECLARE_METATYPE(ShareTableChoice)
Q_DECLARE_METATYPE(ShareOrderChoice)

namespace sharetable {
QString nameOf(ShareOrderAction action);
int glyphOf(ShareOrderAction action);
QList<ShareOrderAction> allActions();
// The five lines of a party tile and of an order tile.
QStringList partyLines(const Party& party);
QStringList orderLines(const PartyOrder& order);
// The least width of the table dialog's body for this many parties.
int bodyMinimumWidth(int parties);
}  // namespace sharetable

class ShowShareTable : public OverlayOf<ShareTableChoice> {
    Q_OBJECT
public:
    ShowShareTable(const PageContext& context, QList<Party> parties, QString tableName);

    static QString partyName(int index) { return QStringLiteral("ShareTableParty_") + QString::number(index); }
    QWidget* body() const { return m_body; }

protected:
    void applyTheme(const AppTheme& theme) override;
    void retranslate() override;

private:
    QList<Party> m_parties;
    DialogHeader* m_header;
    QWidget* m_body;
    class QLabel* m_addLabel = nullptr;
};

class ShowShareOrder : public OverlayOf<ShareOrderChoice> {
    Q_OBJECT
public:
    ShowShareOrder(const PageContext& context, Party party);

    static QString orderName(int index) { return QStringLiteral("ShareOrderOrder_") + QString::number(index); }
    static QString actionName(ShareOrderAction a)
    {
        return QStringLiteral("ShareOrderAction_") + sharetable::nameOf(a);
    }

protected:
    void applyTheme(const AppTheme& theme) override;
    void retranslate() override;

private:
    Party m_party;
    DialogHeader* m_header;
    QList<class QLabel*> m_actionLabels;
};
