#pragma once

// The pages of the kiosk settings' tabs. Each is made afresh whenever its tab is shown and
// stores every value as its control changes.

#include <functional>
#include <memory>
#include <optional>

#include <QList>
#include <QStringList>
#include <QWidget>

#include <qcorotask.h>

#include "models/general/device/magtek_device.h"
#include "services/device/discover_ip_service.h"
#include "ui/kit/page_context.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class Button;

// A flat on/off switch.
class KioskSwitch : public QWidget {
    Q_OBJECT
public:
    KioskSwitch(bool on, std::function<void(bool)> onToggle, QWidget* parent = nullptr);
    bool isOn() const { return m_on; }
    void setOn(bool on);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_on;
    std::function<void(bool)> m_onToggle;
};

// Local server address (while local server is on), the card test mode (test builds only),
// the local-server switch and "Set Terminal". The addresses are scanned once per showing.
class TerminalView : public QWidget {
    Q_OBJECT
public:
    // Where the scan looks; by default this device's subnet on the order server's port.
    using ScanOptions = std::function<std::optional<LanScan::Options>()>;
    static ScanOptions& scanOptions();
    static constexpr quint16 kServerPort = 5000;

    explicit TerminalView(const PageContext& context, QWidget* parent = nullptr);

    QStringList addresses() const { return m_addresses; }
    bool isScanning() const { return m_scanning; }

private:
    void build();
    void choose(const QString& address);
    QCoro::Task<> _discoverServer();

    PageContext m_context;
    QStringList m_addresses;
    QVBoxLayout* m_rows;
    QComboBox* m_servers = nullptr;
    QWidget* m_serverRow = nullptr;
    bool m_scanning = false;
};

// The receipt printer (self-order printers of the store) and the paper size.
class PrinterView : public QWidget {
    Q_OBJECT
public:
    explicit PrinterView(const PageContext& context, QWidget* parent = nullptr);

private:
    void _loadPrinter();

    PageContext m_context;
    QComboBox* m_printers;
    QComboBox* m_sizes;
    QList<std::pair<QString, QString>> m_entries;  // id, name
};

// The MagTek reader row of the Payment tab.
class LoadState;

class KioskSettingsPagePaymentMagtek : public QWidget {
    Q_OBJECT
public:
    explicit KioskSettingsPagePaymentMagtek(const PageContext& context, QWidget* parent = nullptr);

private:
    void redraw();
    QCoro::Task<> checkConnected();
    QCoro::Task<> _searchDevices();
    QCoro::Task<> connectTo(MagtekDevice device);
    QCoro::Task<> disconnectReader();

    PageContext m_context;
    QList<MagtekDevice> m_readers;
    std::optional<MagtekDevice> m_saved;
    bool m_connected = false;
    QWidget* m_box = nullptr;
    QWidget* m_holder = nullptr;
    LoadState* m_load = nullptr;
};

// Accept cards, terminal type, terminal address, serial number, MagTek reader, signature.
class PaymentView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAddressPauseMs = 300;
    static constexpr int kSerialPauseMs = 500;

    explicit PaymentView(const PageContext& context, QWidget* parent = nullptr);

    // An IPv4 address or a host name (letters, digits, hyphens and dots).
    static bool isTerminalAddress(const QString& text);

private:
    void build();
    void chooseType(const QString& code);
    void saveAddress(const QString& text);

    PageContext m_context;
    QVBoxLayout* m_rows;
    QString m_address;
    QString m_shownType;
    bool m_supportsCardReader = false;
    bool m_supportAnswered = false;
};

// The About tab.
class AboutView : public QWidget {
    Q_OBJECT
public:
    explicit AboutView(QWidget* parent = nullptr);
};
