#pragma once

#include <functional>

#include "ui/kit/page.h"

class MainPageExitButton;
class MainPageSignOutButton;
class QLabel;
class QStackedLayout;
class LoadState;

// The counter POS home. Before anything else it makes sure the store configuration is in: no
// branch sends the user to sign-in, demo mode loads the demo data, otherwise the configuration
// is fetched from the order server (three tries on the first load of the run), and a popup lets
// the user correct the server address and retry when that fails.
class MainPage : public Page {
    Q_OBJECT
public:
    explicit MainPage(const PageContext& context);

    // The page's one load; true when the configuration is in.
    QCoro::Task<bool> loadData();

    // The wait between two fetch tries (tests shorten it).
    static void setRetryDelayForTesting(int ms);
    // The first load of the run fetches with tries; later loads once.
    static void resetFirstLoadForTesting();
    // What the exit button does once the gate let someone through (tests keep the process).
    static std::function<void(int code)>& exitAction();

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    void showLoaded(bool loaded);
    void startLoad();
    QCoro::Task<> afterGotData();
    QCoro::Task<> exitPos();
    void signOut();
    void showSignedIn();

    LoadState* m_load;
    QWidget* m_content;
    QLabel* m_storeName;
    QLabel* m_lastSync;
    MainPageExitButton* m_exit;
    MainPageSignOutButton* m_signOut;
    QString m_serverIp;
    bool m_loaded = false;
};
