#include "ui/shared_widgets/magtek_connect_state.h"

#include <QPointer>

#include "services/http/api_service/magtek_api/magtek_service.h"
#include "ui/shell/overlay_host.h"

MagtekConnectState::MagtekConnectState(const PageContext& context)
    : StatusAlert(context, Kind::Info, QStringLiteral("Connecting"))
{
    setObjectName(QStringLiteral("MagtekConnectState"));
    setDismissible(true);
    QPointer<MagtekConnectState> self(this);
    MagtekService::listenToEvents([self](const MagtekEvent& event) {
        if (self) self->onEvent(event);
    });
    connect(this, &Overlay::finished, this, [] { MagtekService::stopListeningToEvents(); });
}

MagtekConnectState::~MagtekConnectState()
{
    if (!isFinished()) MagtekService::stopListeningToEvents();
}

void MagtekConnectState::show(const PageContext& context)
{
    context.overlays->open(new MagtekConnectState(context));
}

void MagtekConnectState::onEvent(const MagtekEvent& event)
{
    if (event.eventType != QLatin1String("0")) return;
    const QString text = event.data.left(1).toUpper() + event.data.mid(1);
    messageLabel()->setText(text);
    messageLabel()->updateGeometry();
}
