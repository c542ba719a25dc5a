#pragma once

// The kiosk settings, shown in a dialog as wide as the screen and 1024 high once the access code
// was entered on the home page: a title bar with the branch's name and an icon that returns the
// kiosk to its main route, the tabs (Terminal, Printers (not on Sunmi devices), Payment, About)
// in a column at the left, and "Exit". Every control stores its value as it changes; a tab's page
// is made afresh each time the tab is shown.

#include <QStringList>

#include "ui/shell/overlay_of.h"

class QLabel;
class SettingsTabsPage;

class KioskSettingPage : public OverlayOf<void> {
    Q_OBJECT
public:
    explicit KioskSettingPage(const PageContext& context);

    QStringList tabLabels() const;
    int currentTab() const;
    void selectTab(int index);
    // The page of the tab shown now.
    QWidget* currentView() const;

    QSize sizeHint() const override;

protected:
    void applyTheme(const AppTheme& theme) override;

private:
    void returnToMain();

    QWidget* m_bar;
    QLabel* m_title;
    SettingsTabsPage* m_tabs;
};

// Shows the settings dialog over the current page.
void openKioskSettings(const PageContext& context);
