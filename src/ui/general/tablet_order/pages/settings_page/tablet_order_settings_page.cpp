/*
 * Fills the settings frame with three tabs, each given as a function that makes its page from a
 * context. The Mode and Device pages get a callback that tells the frame whether there are unsaved
 * changes; About gets none.
 */
#include "ui/general/tablet_order/pages/settings_page/tablet_order_settings_page.h"

TabletOrderSettingsPage::TabletOrderSettingsPage(const PageContext& context)
    : TabletSettingsFrame(context, QStringLiteral("/"))
{
    setObjectName(QStringLiteral("TabletOrderSettingsPage"));
    // The callback is copied into the tab makers and their pages, so it checks that this page
    // still exists.
    QPointer<TabletOrderSettingsPage> self(this);
    auto report = [self](bool unsaved) {
        if (self) self->setHasUnsaved(unsaved);
    };
    QList<SettingsTab> tabs;
    tabs.append(
        {.title = QStringLiteral("Mode"), .fixedTitle = true, .make = [report](const PageContext& c) -> QWidget* {
             return new SettingsPageMode(c, report, SettingsPageMode::classicModes(), true);
         }});
    tabs.append(
        {.title = QStringLiteral("Device"), .fixedTitle = true, .make = [report](const PageContext& c) -> QWidget* {
             return new SettingsPageDevice(c, report, false);
         }});
    tabs.append({.title = QStringLiteral("About"), .fixedTitle = true, .make = [](const PageContext&) -> QWidget* {
                     return new SettingsPageAbout;
                 }});
    setTabs(std::move(tabs));
}
