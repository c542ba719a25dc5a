#pragma once

// Where the secondary display's route data comes in. The host would hand over each value the
// main display transfers; nothing in this program sends any, so tests and the debug feed (one
// JSON object per line) call it instead.

#include <memory>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>

#include "models/service/secondary_screen_service/secondary_screen_data.h"
#include "platform/provider/provider.h"

class QIODevice;

class SecondaryDisplayReceiver : public QObject {
    Q_OBJECT
public:
    // One transferred value as JSON text. False (and nothing changes) when it is not an object
    // with a text "routeName".
    bool deliver(const QString& jsonText);
    bool deliverValue(const Json& value);
    // Reads route data line by line as the device gives them (blank lines are skipped).
    void feedFrom(QIODevice* device);

    const std::optional<SecondaryScreenRouteData>& latest() const { return m_latest; }

signals:
    void received(const SecondaryScreenRouteData& data);

private:
    void readLines();

    std::optional<SecondaryScreenRouteData> m_latest;
    QPointer<QIODevice> m_feed;
    QByteArray m_pending;
};

extern const StateProvider<std::shared_ptr<SecondaryDisplayReceiver>> secondaryDisplayReceiverProvider;
