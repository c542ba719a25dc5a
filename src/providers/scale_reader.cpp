#include "providers/scale_reader.h"

#include <QPointer>
#include <QTimer>

#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "services/http/client/http_client.h"

namespace {
constexpr char kEtx = 0x03;
constexpr char kLf = 0x0a;
constexpr char kCr = 0x0d;
}  // namespace

// What outlives the notifier while a port opens or closes; late results check `disposed`.
struct ScaleReader::Core {
    Options options;
    bool disposed = false;
    QPointer<ScaleReader> reader;
    std::unique_ptr<SerialScalePort> port;
    std::unique_ptr<PeriodicTimer> timer;
    QByteArray buffer;

    void publish(ScaleStatus status)
    {
        if (!disposed && reader) reader->setState(std::move(status));
    }

    void onData(const QByteArray& chunk)
    {
        for (const char byte : chunk) {
            if (byte == kEtx)
                parse();
            else if (byte != kLf)
                buffer.append(byte);
        }
    }

    void parse()
    {
        const bool open = port && port->isOpen();
        const int cr = buffer.indexOf(kCr);
        if (cr < 0 || cr == buffer.size() - 1) {
            publish({std::nullopt, QStringLiteral("Failed to parse weight"), open});
            return;
        }
        const QString weight = QString::fromUtf8(buffer.left(cr));
        const QByteArray status = buffer.mid(cr + 1);
        std::optional<QString> message;
        if (status.size() >= 2) {
            const QByteArray pair = status.left(2);
            if (pair == "01")
                message = QStringLiteral("Under Capacity");
            else if (pair == "02")
                message = QStringLiteral("Over Capacity");
            else if (pair == "10")
                message = QStringLiteral("In Motion");
        }
        publish({weight, message, open});
    }

    static void poll(const std::weak_ptr<Core>& weak)
    {
        auto core = weak.lock();
        if (!core || core->disposed || !core->port || !core->port->isOpen()) return;
        core->buffer.clear();
        detachTask(
            [](std::shared_ptr<Core> c) -> QCoro::Task<> {
                auto write = c->port->write(kRequest);
                co_await write;
            }(core),
            "scale request");
    }

    static void startPolling(const std::shared_ptr<Core>& core)
    {
        core->timer.reset();
        if (core->disposed) return;
        core->timer = core->options.timers();
        std::weak_ptr<Core> weak = core;
        core->timer->start(kPollMs, [weak] { poll(weak); });
    }

    static QCoro::Task<> connect(std::shared_ptr<Core> core)
    {
        const auto setting = LocalStorage::posTerminalSetting();
        const QString name = setting ? setting->deviceSetting.weightScale.value_or(QString()) : QString();
        if (name.isEmpty()) {
            core->publish({std::nullopt, QStringLiteral("Weight scale port is not configured"), false});
            co_return;
        }
        core->publish({std::nullopt, QStringLiteral("Connecting..."), false});
        auto port = core->options.ports();
        std::weak_ptr<Core> weak = core;
        auto open = port->open(name, [weak](const QByteArray& chunk) {
            if (auto c = weak.lock(); c && !c->disposed) c->onData(chunk);
        });
        const std::optional<QString> error = co_await open;
        if (error) {
            core->publish({std::nullopt, *error, false});
            co_return;
        }
        if (core->disposed) {  // the watcher left while the port opened
            auto close = port->close();
            co_await close;
            co_return;
        }
        core->port = std::move(port);
        core->publish({std::nullopt, std::nullopt, true});
        startPolling(core);
    }

    static QCoro::Task<> close(std::shared_ptr<Core> core)
    {
        core->timer.reset();
        if (auto port = std::move(core->port)) {
            auto closing = port->close();
            co_await closing;
        }
        core->buffer.clear();
    }
};

ScaleReader::Options ScaleReader::defaultOptions()
{
    return {[] { return std::make_unique<LibSerialScalePort>(); }, qtPeriodicTimers()};
}

ScaleReader::ScaleReader(Options options) : m_core(std::make_shared<Core>())
{
    m_core->options = std::move(options);
}

ScaleReader::~ScaleReader() = default;

ScaleStatus ScaleReader::build()
{
    auto core = m_core;
    core->disposed = false;
    core->reader = this;
    ref().onDispose([core] {
        core->disposed = true;
        detachTask(Core::close(core), "scale close");
    });
    QTimer::singleShot(0, this, [core] { detachTask(Core::connect(core), "scale connect"); });
    return ScaleStatus{};
}

const NotifierProvider<ScaleReader> scaleReaderProvider(QStringLiteral("scaleReaderProvider"),
                                                        ProviderLifetime::AutoDispose);
