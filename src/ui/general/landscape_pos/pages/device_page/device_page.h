#pragma once

#include <QList>

#include "models/service/zapiro_service/device_info.h"
#include "ui/kit/page.h"

class QVBoxLayout;
class LoadState;

// The store branch's devices as the cloud registry knows them, grouped into order services, POS
// terminals and the others.
class DevicePage : public Page {
    Q_OBJECT
public:
    explicit DevicePage(const PageContext& context);

    struct Groups {
        QList<DeviceInfo> orderServices;
        QList<DeviceInfo> posTerminals;
        QList<DeviceInfo> others;
    };
    static Groups group(const QList<DeviceInfo>& devices);
    // The card's picture by product type (compared exactly): a glyph of the icon font.
    static int getDeviceIcon(const std::optional<QString>& productType);
    static QString titleOf(const DeviceInfo& device);
    // "yyyy-MM-dd hh:mm a" in local time, or "N/A".
    static QString lastUpdateOf(const DeviceInfo& device);
    bool loaded() const { return m_loaded; }
    LoadState* loadState() const { return m_load; }

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;

private:
    void reload();
    QCoro::Task<> load();
    void draw(const QList<DeviceInfo>& devices);
    QWidget* buildCardContainer(const QList<DeviceInfo>& devices);

    QVBoxLayout* m_list;
    LoadState* m_load;
    class QLabel* m_heading;
    class QLabel* m_version;
    class QLabel* m_call;
    QList<DeviceInfo> m_devices;
    bool m_loaded = false;
};
