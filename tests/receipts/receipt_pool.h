#pragma once

#include <memory>

#include <QHash>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include "models/general/pos_terminal_setting/pos_terminal_local_printer_setting.h"
#include "platform/system_printer.h"
#include "receipt_generator/printer_pool.h"

namespace receipttest {

// Ports of the fake network printers by the address the settings give them.
inline QHash<QString, quint16>& printerPorts()
{
    static QHash<QString, quint16> ports;
    return ports;
}

// The system spooler behind the pool: records pictures, or hands them to a real spooler while a
// test installs one (a cups-pdf queue of its own).
class SwitchableSpooler : public platform::SystemPrinter {
public:
    QStringList printerNames() override
    {
        QMutexLocker l(&mutex);
        return real ? real->printerNames() : QStringList{"Till", "Kitchen 1", "Kiosk USB"};
    }
    platform::PrintSubmission sendRaw(const QString& name, const QByteArray& data, const QString& title) override
    {
        QMutexLocker l(&mutex);
        return real ? real->sendRaw(name, data, title) : platform::PrintSubmission::success();
    }
    platform::PrintSubmission printPicture(const QString& name, const QImage& picture, const QString& title) override
    {
        QMutexLocker l(&mutex);
        pictures.append({name, picture.size()});
        return real ? real->printPicture(name, picture, title) : platform::PrintSubmission::success();
    }
    void useReal(std::shared_ptr<platform::SystemPrinter> printer)
    {
        QMutexLocker l(&mutex);
        real = std::move(printer);
    }

    QMutex mutex;
    QList<std::pair<QString, QSize>> pictures;  // printer and size of every picture, under `mutex`

private:
    std::shared_ptr<platform::SystemPrinter> real;
};

inline std::shared_ptr<SwitchableSpooler>& spooler()
{
    static auto s = std::make_shared<SwitchableSpooler>();
    return s;
}

// The process's pool, shared by every receipt test of the program and driven by hand: its tick is
// an hour away, network printers are reached on the ports given above (or through the test host
// labels), and system printers through the spooler above.
inline PrinterPool& pool()
{
    if (!PrinterPool::instance()) {
        PrinterPool::Options o;
        o.tickMs = 3600 * 1000;
        o.portFor = [](const QString& ip) { return printerPorts().value(ip, 9); };
        o.systemPrinter = spooler();
        PrinterPool::initPrinterPool(o);
    }
    return *PrinterPool::instance();
}

// A terminal's printer option: the store printer's id and its address (or "USB").
inline PosTerminalLocalPrinterSettingOption option(const QString& id, const QString& ip, int beep = 0)
{
    PosTerminalLocalPrinterSettingOption o;
    o.id = id;
    o.ip = ip;
    o.beep = beep;
    return o;
}

}  // namespace receipttest
