/*
 * Reports a missing event-channel key as a toast and as a notification entry, both only while
 * EventChannelStatus finds the key missing. Two statics inside functions hold the state for the
 * whole process: whether the toast was shown, and when the key was first found missing.
 * resetForTesting clears both.
 */
#include "ui/general/landscape_pos/widgets/channel_key_notice.h"

#include <memory>

#include "providers/event_channel_status.h"
#include "ui/shell/overlay_host.h"
#include "utils/translator.h"

namespace {

bool& channelKeyNoticeShown()
{
    static bool shown = false;
    return shown;
}

std::optional<DateTime>& channelKeyMissingSince()
{
    static std::optional<DateTime> since;
    return since;
}

// A text naming the key file to install.
QString withKeyFile(const QString& key)
{
    return Translator::tr(key).replace(QStringLiteral("{file}"), EventChannelStatus::keyFilePath());
}

void showChannelKeyNotice(OverlayHost& host)
{
    host.showMessageWhenIdle(withKeyFile(QStringLiteral("eventChannel.keyMissingNotice")), ToastPosition::Top,
                             ChannelKeyNotice::kNoticeMs);
}

}  // namespace

std::optional<PosNotification> ChannelKeyNotice::entry()
{
    if (!EventChannelStatus::isKeyMissing()) return std::nullopt;
    auto& since = channelKeyMissingSince();
    // The first call that finds the key missing fixes the time, so the entry keeps it however
    // often it is built again.
    if (!since) since = Clock::current().now();
    PosNotification n;
    n.id = QStringLiteral("local-event-channel-key");
    n.title = Translator::tr(QStringLiteral("eventChannel.keyMissingTitle"));
    n.description = withKeyFile(QStringLiteral("eventChannel.keyMissingEntry"));
    n.time = *since;
    n.notificationType = kType;
    return n;
}

void ChannelKeyNotice::showOnStart(const PageContext& context)
{
    // A page without overlays returns before the flag is set, which leaves the notice to a later
    // page.
    if (channelKeyNoticeShown() || !context.overlays || !EventChannelStatus::isKeyMissing()) return;
    channelKeyNoticeShown() = true;
    showChannelKeyNotice(*context.overlays);
}

void ChannelKeyNotice::resetForTesting()
{
    channelKeyNoticeShown() = false;
    channelKeyMissingSince().reset();
}
