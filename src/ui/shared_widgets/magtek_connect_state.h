#pragma once

// What the MagTek card reader reports while it connects, live: the data of each connection-state
// event (type "0"), first letter in upper case; "Connecting" until one arrives. It listens to
// the reader's events exactly while it is open. "OK" or a tap outside closes it.

#include "ui/shared_widgets/status_alerts.h"

struct MagtekEvent;

class MagtekConnectState : public StatusAlert {
    Q_OBJECT
public:
    explicit MagtekConnectState(const PageContext& context);
    ~MagtekConnectState() override;

    // Opens the dialog over the current page and returns at once.
    static void show(const PageContext& context);

    QString status() const { return message(); }

private:
    void onEvent(const MagtekEvent& event);
};
