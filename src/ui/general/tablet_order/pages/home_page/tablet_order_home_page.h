#pragma once

#include <QPixmap>

#include <qcorotask.h>

#include "ui/kit/page.h"
#include "ui/kit/press_guard.h"
#include "ui/shell/overlay_of.h"

class Button;
class QLabel;
class QLineEdit;
class LoadState;

// "kiosk.tableOccupy" and an "ok" button: the table's only order is no longer open.
class HomePageTableOccupiedDialog : public OverlayOf<void> {
    Q_OBJECT
public:
    explicit HomePageTableOccupiedDialog(const PageContext& context);
    QSize sizeHint() const override;

protected:
    void retranslate() override;

private:
    QLabel* m_text;
    Button* m_ok;
};

// The table-side home page ("/home"): loads the store configuration, picks the staff member the
// tablet acts as and starts an order the way the tablet's mode asks for. Its gear leads through
// the staff passcode page to the settings.
class TabletOrderHomePage : public Page {
    Q_OBJECT
public:
    explicit TabletOrderHomePage(const PageContext& context);

    QCoro::Task<bool> init();
    QCoro::Task<> start();
    QCoro::Task<> orderByTableName(QString tableName);
    // The passcode page's enter key.
    void checkSettingsPasscode(QLineEdit* entry);
    void openSettingsGate();

    bool hasHomeLogo() const { return m_hasHomeLogo; }
    bool initDone() const { return m_initDone; }
    // "assets/images/starter-image.jpg" or the store's picture address.
    QString backgroundSource() const;
    QString homeLogoUrl() const;
    // What the page paints under its shade now: the store's picture once fetched, else the
    // starter image.
    QPixmap shownBackground();

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> pickTable();
    QCoro::Task<> probeLogo();
    // The start screen shows whatever the load answered; a failed one says so on its strip.
    void showStartScreen(bool fetched);
    void load();

    bool m_hasHomeLogo = false;
    bool m_initDone = false;
    PressGuard m_press;  // a start under way
    QPixmap m_logo;
    QPixmap m_background;
    QString m_backgroundUrl;  // the store's picture; empty: the starter image
    LoadState* m_load = nullptr;
    QLabel* m_logoView = nullptr;
    Button* m_start = nullptr;
    QLabel* m_powered = nullptr;
};
