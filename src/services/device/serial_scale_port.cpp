#include "services/device/serial_scale_port.h"

#include <libserialport.h>

#include "utils/bounded_text.h"
#include "utils/log_service.h"

namespace {

QString libraryError()
{
    char* text = sp_last_error_message();
    QString message = text ? QString::fromLocal8Bit(text) : QString();
    sp_free_error_message(text);
    return message;
}

QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

}  // namespace

SerialChunkReader::SerialChunkReader(Read read, SerialScalePort::DataCallback onChunk,
                                     std::function<void(QString)> onError, std::function<QString()> lastError)
    : m_read(std::move(read)),
      m_onChunk(std::move(onChunk)),
      m_onError(std::move(onError)),
      m_lastError(std::move(lastError)),
      m_context(std::make_unique<QObject>())
{
}

SerialChunkReader::~SerialChunkReader()
{
    stop();
}

void SerialChunkReader::start()
{
    if (m_thread) return;
    QObject* context = m_context.get();
    m_thread.reset(QThread::create(
        [read = m_read, onChunk = m_onChunk, onError = m_onError, lastError = m_lastError, stopFlag = m_stop, context] {
            char buffer[256];
            while (!stopFlag->load()) {
                const int n = read(buffer, int(sizeof buffer), 100);
                if (stopFlag->load()) return;
                if (n > 0) {
                    QMetaObject::invokeMethod(
                        context, [onChunk, chunk = QByteArray(buffer, n)] { onChunk(chunk); }, Qt::QueuedConnection);
                } else if (n < 0) {
                    const QString error = lastError ? lastError() : QString();
                    QMetaObject::invokeMethod(
                        context, [onError, error] { onError(error); }, Qt::QueuedConnection);
                    return;
                }
            }
        }));
    m_thread->start();
}

void SerialChunkReader::stop()
{
    m_stop->store(true);
    if (m_thread) {
        m_thread->wait();
        m_thread.reset();
    }
    m_context.reset();  // chunks still queued for the UI thread go with it
}

LibSerialScalePort::~LibSerialScalePort()
{
    closeNow();
}

QStringList LibSerialScalePort::_candidatePortNames(const QString& name)
{
    return name.isEmpty() ? QStringList() : QStringList{name};
}

std::optional<QString> LibSerialScalePort::_tryOpen(const QString& name, const DataCallback& onData)
{
    try {
        const QByteArray path = name.toLocal8Bit();
        if (sp_get_port_by_name(path.constData(), &m_port) != SP_OK) {
            m_port = nullptr;
            const QString error = libraryError();
            return error.isEmpty() ? QStringLiteral("Failed to open ") + name : error;
        }
        if (sp_open(m_port, SP_MODE_READ_WRITE) != SP_OK) {
            const QString error = libraryError();
            return error.isEmpty() ? QStringLiteral("Failed to open ") + name : error;
        }
        m_open = true;
        const auto setting = [&](const char* what, sp_return result) {
            if (result != SP_OK)
                LogService::error(QStringLiteral("[Scale] libserialport %1: %2 refused: %3")
                                      .arg(quoted(name), QLatin1String(what), libraryError()));
        };
        setting("baud rate", sp_set_baudrate(m_port, 9600));
        setting("stop bits", sp_set_stopbits(m_port, 1));
        setting("data bits", sp_set_bits(m_port, 7));
        setting("parity", sp_set_parity(m_port, SP_PARITY_EVEN));
        // A port without modem lines (a pseudo-terminal) refuses these and still carries data.
        setting("DTR", sp_set_dtr(m_port, SP_DTR_ON));
        setting("RTS", sp_set_rts(m_port, SP_RTS_ON));

        sp_port* port = m_port;
        m_reader = std::make_unique<SerialChunkReader>(
            [port](char* buffer, int size, int timeoutMs) {
                return int(sp_blocking_read_next(port, buffer, size_t(size), unsigned(timeoutMs)));
            },
            onData,
            [](const QString& error) {
                LogService::error(QStringLiteral("[Scale] libserialport read error: ") + error);
            },
            libraryError);
        m_reader->start();
        return std::nullopt;
    } catch (const std::exception& e) {
        return exceptionText(e);
    }
}

QCoro::Task<std::optional<QString>> LibSerialScalePort::open(QString portName, DataCallback onData)
{
    closeNow();
    const QStringList candidates = _candidatePortNames(portName);
    if (candidates.isEmpty()) co_return QStringLiteral("No serial tty devices found");
    QStringList failures;
    for (const QString& name : candidates) {
        const auto error = _tryOpen(name, onData);
        if (!error) {
            LogService::info(QStringLiteral("[Scale] Opened libserialport ") + quoted(name));
            co_return std::nullopt;
        }
        LogService::error(QStringLiteral("[Scale] libserialport %1: %2").arg(quoted(name), *error));
        failures.append(name + QStringLiteral(": ") + *error);
        closeNow();
    }
    co_return failures.join(QStringLiteral("; "));
}

QCoro::Task<bool> LibSerialScalePort::write(QByteArray bytes)
{
    if (!isOpen()) co_return false;
    const int sent = int(sp_nonblocking_write(m_port, bytes.constData(), size_t(bytes.size())));
    if (sent < 0) {
        LogService::error(QStringLiteral("[Scale] libserialport write failed: ") + libraryError());
        co_return false;
    }
    co_return sent > 0;
}

QCoro::Task<> LibSerialScalePort::close()
{
    closeNow();
    co_return;
}

void LibSerialScalePort::closeNow()
{
    m_reader.reset();  // the reader thread ends before the port closes
    if (m_port) {
        if (m_open) sp_close(m_port);
        sp_free_port(m_port);
    }
    m_port = nullptr;
    m_open = false;
}
