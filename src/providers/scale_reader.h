#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QString>

#include "platform/provider/provider.h"
#include "services/device/periodic_timer.h"
#include "services/device/serial_scale_port.h"

// One reading of the weighing scale; each replaces the last whole.
struct ScaleStatus {
    std::optional<QString> weight;   // as the scale sent it (digits, point, blanks, unit)
    std::optional<QString> message;  // status or error text
    bool connected = false;          // the port is open

    bool operator==(const ScaleStatus&) const = default;
};

// Reads the scale on the port of the device settings while some screen watches it: asks for the
// weight every 500 ms and publishes each answer. Going unwatched closes the port; watching again
// connects afresh.
class ScaleReader : public Notifier<ScaleStatus> {
public:
    struct Options {
        std::function<std::unique_ptr<SerialScalePort>()> ports;
        PeriodicTimerFactory timers;
    };
    static Options defaultOptions();

    ScaleReader() : ScaleReader(defaultOptions()) {}
    explicit ScaleReader(Options options);
    ~ScaleReader() override;

    ScaleStatus build() override;

    static inline const QByteArray kRequest = QByteArrayLiteral("W\r");
    static constexpr int kPollMs = 500;

private:
    struct Core;
    std::shared_ptr<Core> m_core;
};

extern const NotifierProvider<ScaleReader> scaleReaderProvider;
