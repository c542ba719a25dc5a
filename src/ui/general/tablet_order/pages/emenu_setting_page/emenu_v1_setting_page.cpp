#include "ui/general/tablet_order/pages/emenu_setting_page/emenu_v1_setting_page.h"

EMenuV1SettingPage::EMenuV1SettingPage(const PageContext& context)
    : TabletSettingsFrame(context, QStringLiteral("/em-v1-home"))
{
    setObjectName(QStringLiteral("EMenuV1SettingPage"));
    QPointer<EMenuV1SettingPage> self(this);
    auto report = [self](bool unsaved) {
        if (self) self->setHasUnsaved(unsaved);
    };
    auto pickerClosed = [self] {
        if (self) self->raiseRefreshFlag();
    };
    QList<SettingsTab> tabs;
    tabs.append({.title = QStringLiteral("Mode"),
                 .fixedTitle = true,
                 .make = [report, pickerClosed](const PageContext& c) -> QWidget* {
                     return new SettingsPageMode(c, report, SettingsPageMode::eMenuModes(), false, pickerClosed);
                 }});
    tabs.append({.title = QStringLiteral("General"),
                 .fixedTitle = true,
                 .make = [report](const PageContext& c) -> QWidget* { return new SettingsPageGeneral(c, report); }});
    tabs.append(
        {.title = QStringLiteral("Device"), .fixedTitle = true, .make = [report](const PageContext& c) -> QWidget* {
             return new SettingsPageDevice(c, report, true);
         }});
    tabs.append({.title = QStringLiteral("About"), .fixedTitle = true, .make = [](const PageContext&) -> QWidget* {
                     return new SettingsPageAbout;
                 }});
    setTabs(std::move(tabs));
}
