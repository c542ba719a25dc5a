#pragma once

// What staff are told when the terminal has no event-channel key, so gets no live updates: a
// notice when the first counter POS page of the run shows, and an entry at the top of the
// notifications panel, both naming the key file to install. The entry is the terminal's own:
// it is never marked read on the order server.

#include <optional>

#include <QString>

#include "models/general/notification/pos_notification.h"
#include "ui/kit/page.h"

namespace ChannelKeyNotice {

inline const QString kType = QStringLiteral("LOCAL_EVENT_CHANNEL_KEY");
inline constexpr int kNoticeMs = 10000;

// The panel's entry; none while a key is deployed or the channel does not run.
std::optional<PosNotification> entry();
// Shows the notice once in the run, after the busy mask (never in its place).
void showOnStart(const PageContext& context);
void resetForTesting();

}  // namespace ChannelKeyNotice
