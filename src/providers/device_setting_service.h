#pragma once

#include "models/general/terminal/device_setting.h"
#include "platform/provider/provider.h"

// The table-side device settings, mirrored in the preference "tabletOrderDeviceSetting". Built
// once from the stored record, field by field over the device's own preferences; from then on
// only setDeviceSetting changes them.
class DeviceSettingService : public Notifier<DeviceSetting> {
    Q_OBJECT
public:
    DeviceSetting build() override;

    // Makes the setting current and applies it to the preferences, the card terminal, the
    // terminal settings and the terminal name.
    void setDeviceSetting(DeviceSetting setting);

private:
    DeviceSetting fallbackSetting() const;
};

extern const NotifierProvider<DeviceSettingService> deviceSettingServiceProvider;
