#pragma once

#include "ui/general/tablet_order/widgets/settings/tablet_settings_frame.h"

// The classic table-side settings ("/setting"): Mode, Device and About.
class TabletOrderSettingsPage : public TabletSettingsFrame {
    Q_OBJECT
public:
    explicit TabletOrderSettingsPage(const PageContext& context);
};
