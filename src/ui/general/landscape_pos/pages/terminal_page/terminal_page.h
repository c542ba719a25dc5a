#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QString>

#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "ui/kit/page.h"

class SettingsTabsPage;

// The bar under the tabs: reload POS on the left; cancel and save on the right.
class TerminalPageFooter : public Page {
    Q_OBJECT
public:
    TerminalPageFooter(const PageContext& context, QWidget* page, QWidget* parent = nullptr);

    // The checks in order, then the store; "Settings Saved" and home.
    QCoro::Task<> onSave();
    // A name is required; a changed one must be accepted by the order server first.
    QCoro::Task<bool> checkTerminalName(PosTerminalSetting setting);
    // What keeps the payment terminal's settings from being saved; none when they may be.
    static std::optional<QString> paymentSettingProblem(const PosTerminalSetting& setting);
    bool checkPaymentSetting(const PosTerminalSetting& setting);
    static std::optional<QString> localServerProblem(const PosTerminalSetting& setting);
    bool checkLocalServer(const PosTerminalSetting& setting);
    void showFailedAlert(const QString& message);
    // Asks the order server to rebuild its configuration, fetches it again and goes home signed out.
    QCoro::Task<> _reloadPOS();
    // Drops the edits and leaves.
    void cancel();

    static inline const QString kIpMissing =
        QStringLiteral("The IP Address can not be empty for this payment terminal.");
    static inline const QString kSerialMissing =
        QStringLiteral("The Hardware Serial Number can not be empty for this payment terminal.");
    static inline const QString kLocalServerMissing = QStringLiteral("The Local Server can not be empty.");
    static inline const QString kSaved = QStringLiteral("Settings Saved");

protected:
    void retranslate() override;

private:
    QWidget* m_page;
    class SimpleButton* m_reload;
    class SimpleButton* m_cancel;
    class SimpleButton* m_save;
    bool m_saving = false;
};

// The device's own settings in seven tabs. The tabs edit the live settings of the window; only
// Save stores them.
class TerminalPage : public Page {
    Q_OBJECT
public:
    explicit TerminalPage(const PageContext& context);

    // The tab titles' keys, in order.
    static QStringList tabKeys();
    SettingsTabsPage* tabs() const { return m_tabs; }
    TerminalPageFooter* footer() const { return m_footer; }
    // True once the stored settings have replaced the edits of an earlier visit.
    bool isReady() const { return m_ready; }
    // True once the empty branch name had its chance to be filled in.
    bool branchChecked() const { return m_branchChecked; }
    // The wait before the empty branch name is filled in (tests shorten it).
    static void setBranchCheckDelayForTesting(int ms);

private:
    QCoro::Task<> openPage();

    SettingsTabsPage* m_tabs;
    TerminalPageFooter* m_footer;
    bool m_ready = false;
    bool m_branchChecked = false;
};
