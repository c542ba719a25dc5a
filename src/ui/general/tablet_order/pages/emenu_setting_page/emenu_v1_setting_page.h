#pragma once

#include "ui/general/tablet_order/widgets/settings/tablet_settings_frame.h"

// The e-menu settings ("/em-v1-setting"): Mode (three modes), General, Device and About; its
// back arrow returns to the e-menu home.
class EMenuV1SettingPage : public TabletSettingsFrame {
    Q_OBJECT
public:
    explicit EMenuV1SettingPage(const PageContext& context);
};
