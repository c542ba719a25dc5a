#pragma once

// Where staff see card money the order server does not hold yet (the card journal's unsettled
// entries): entries for a notifications list, and a notice once in the run when a role's first
// page shows. The entries are the terminal's own: never marked read on the order server.

#include <QList>
#include <QString>

#include "models/general/notification/pos_notification.h"
#include "services/flows/card_sale.h"
#include "ui/kit/page.h"

namespace CardJournalNotice {

inline const QString kType = QStringLiteral("LOCAL_CARD_JOURNAL");
inline constexpr int kNoticeMs = 10000;

// One entry per unsettled approval or sale of unknown outcome, oldest first.
QList<PosNotification> entries();
// The journal entry a notification of `entries` shows.
QString entryIdOf(const PosNotification& notification);
// Shows the notice once in the run while anything is unsettled, after the busy mask.
void showOnStart(const PageContext& context);
void resetForTesting();
// The text of `key` about an approval the order server has not recorded: its card's last four
// digits ({last4}) and the amount charged ({amount}).
QString approvalText(const QString& key, const CardSale::Approval& approval);

}  // namespace CardJournalNotice
