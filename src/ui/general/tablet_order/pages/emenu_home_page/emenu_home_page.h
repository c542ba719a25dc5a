#pragma once

#include <memory>
#include <optional>

#include <QPixmap>
#include <QString>

#include <qcorotask.h>

#include "models/general/floor_section/floor_section.h"
#include "ui/kit/page.h"
#include "ui/shell/overlay_of.h"

class QLabel;
class QLineEdit;
class LoadState;
class QAbstractButton;

// A rounded alert with one message and one outlined "tabletOrder.error.ok" button that closes it;
// a tap outside does not.
class EMenuHomeAlert : public OverlayOf<void> {
    Q_OBJECT
public:
    EMenuHomeAlert(const PageContext& context, QString messageKey);
    QString messageKey() const { return m_key; }
    QSize sizeHint() const override;

protected:
    void retranslate() override;

private:
    QString m_key;
    QLabel* m_text;
    QWidget* m_buttonSlot;
};

// The e-menu's start screen: prepares the tablet (mode, configuration, the staff member it acts
// as), then its start button opens the table's order the way the tablet's mode says. A language
// list switches between English and the store's second language; the gear leads through a
// passcode to the e-menu settings.
class EMenuV1TabletOrderHomePage : public Page {
    Q_OBJECT
public:
    static constexpr int kGearDebounceMs = 500;

    explicit EMenuV1TabletOrderHomePage(const PageContext& context);
    ~EMenuV1TabletOrderHomePage() override;

    QCoro::Task<bool> init();
    QCoro::Task<> onStart();
    QCoro::Task<> staffOrdering();
    void startStaffOrdering(QLineEdit* entry);
    void chooseTable();
    QCoro::Task<bool> containOrder(QString tableName);
    QCoro::Task<> orderByTable(QString tableName, std::optional<int> numOfGuest = std::nullopt);
    void navigateToSettingPage(QLineEdit* entry);
    void onGear();

    // "English", "中文" or "Español" for the current language; the other row of the list.
    static QString getLanguageState();
    static QString getSecondLanguage();
    void _selectedLanguage(const QString& label);
    QString languageLabel() const { return m_languageLabel; }
    bool languageListOpen() const { return m_listOpen; }
    void toggleLanguageList();

    bool initDone() const { return m_initDone; }
    // The edition's background picture as an asset path.
    static QString backgroundAsset();

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<std::optional<int>> askGuests();
    // The table's order, asking for the guests first when a new one is to be started.
    QCoro::Task<> orderAt(QString tableName);
    QCoro::Task<> tableChosen(FloorSectionTable table);
    // The start screen shows whatever the load answered; a failed one says so on its strip.
    void showStartScreen(bool fetched);
    void load();
    void placeLanguageList();
    void drawLanguage();

    bool m_initDone = false;
    bool m_starting = false;
    bool m_listOpen = false;
    QString m_languageLabel;
    std::shared_ptr<class EventTimer> m_gearTimer;
    QPixmap m_background;
    QPixmap m_scaled;
    LoadState* m_load = nullptr;
    QWidget* m_screen = nullptr;
    QAbstractButton* m_language = nullptr;
    QAbstractButton* m_secondRow = nullptr;
    QWidget* m_startSlot = nullptr;
    QAbstractButton* m_start = nullptr;
    QLabel* m_powered = nullptr;
    QLabel* m_mark = nullptr;
};
