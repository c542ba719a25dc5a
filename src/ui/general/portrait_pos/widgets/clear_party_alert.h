#pragma once

// Asks whether a party with unpaid orders is to be cleared from its table. "Yes" has the party
// cleared and closes with true once that succeeded (a failure leaves the question open);
// "No" closes with false. A tap outside does nothing.

#include <functional>

#include <qcorotask.h>

#include "ui/shell/overlay_of.h"

class QLabel;
class DialogHeader;

class ClearPartyAlert : public OverlayOf<bool> {
    Q_OBJECT
public:
    using ClearTable = std::function<QCoro::Task<bool>(QString partyId)>;

    // Without a clearing call of its own, the window's party service clears the party.
    ClearPartyAlert(const PageContext& context, QString partyId, ClearTable clearTable = {});

    QSize sizeHint() const override;

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    QCoro::Task<> clear();

    QString m_partyId;
    ClearTable m_clearTable;
    DialogHeader* m_header;
    QLabel* m_message;
    QLabel* m_yesLabel;
};
