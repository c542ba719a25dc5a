#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThread>

#include <qcorotask.h>

struct sp_port;

// The weighing scale's serial port, behind a seam so the reader runs against a fake.
class SerialScalePort {
public:
    using DataCallback = std::function<void(const QByteArray& chunk)>;

    virtual ~SerialScalePort() = default;
    // Opens the port; `onData` then gets each received chunk on the UI thread, in order. Completes
    // with nothing on success, else with the error text.
    virtual QCoro::Task<std::optional<QString>> open(QString portName, DataCallback onData) = 0;
    // True when the port is open and at least one byte went out.
    virtual QCoro::Task<bool> write(QByteArray bytes) = 0;
    virtual bool isOpen() const = 0;
    // Never fails; no chunk is delivered once it has begun.
    virtual QCoro::Task<> close() = 0;
};

// Reads on a thread of its own and hands each chunk to the UI thread in order. stop() returns
// once the thread has ended, and drops chunks not yet delivered.
class SerialChunkReader {
public:
    // Reads up to `size` bytes, waiting at most `timeoutMs`: the count, 0 on time-out, below 0
    // on an error.
    using Read = std::function<int(char* buffer, int size, int timeoutMs)>;

    SerialChunkReader(Read read, SerialScalePort::DataCallback onChunk, std::function<void(QString)> onError,
                      std::function<QString()> lastError);
    ~SerialChunkReader();

    void start();
    void stop();

private:
    Read m_read;
    SerialScalePort::DataCallback m_onChunk;
    std::function<void(QString)> m_onError;
    std::function<QString()> m_lastError;
    std::unique_ptr<QObject> m_context;  // lives on the UI thread; deliveries die with it
    std::unique_ptr<QThread> m_thread;
    std::shared_ptr<std::atomic<bool>> m_stop = std::make_shared<std::atomic<bool>>(false);
};

// The port on libserialport: 9600 baud, 7 data bits, even parity, 1 stop bit, DTR and RTS on.
// Port names are device paths on Linux ("/dev/ttyUSB0") and COM names on Windows ("COM3").
class LibSerialScalePort : public SerialScalePort {
public:
    ~LibSerialScalePort() override;

    QCoro::Task<std::optional<QString>> open(QString portName, DataCallback onData) override;
    QCoro::Task<bool> write(QByteArray bytes) override;
    bool isOpen() const override { return m_port && m_open; }
    QCoro::Task<> close() override;

private:
    std::optional<QString> _tryOpen(const QString& name, const DataCallback& onData);
    static QStringList _candidatePortNames(const QString& name);
    void closeNow();

    sp_port* m_port = nullptr;
    bool m_open = false;
    std::unique_ptr<SerialChunkReader> m_reader;
};
