#pragma once

// Branch and order-server choice after a sign-in: page 0 lists the branches of the sign-in,
// page 1 the order servers that answer on this device's subnet. With both chosen the store
// configuration is downloaded; only when that succeeds are branch, company and server stored
// (a failed download leaves the earlier choice and terminal name in force). Then the event channel opens, the
// counter POS offers the settings import, and the page gives way to "/".

#include <optional>

#include <QStringList>

#include <nlohmann/json.hpp>

#include "models/record.h"
#include "services/device/discover_ip_service.h"
#include "ui/kit/page.h"
#include "ui/shell/overlay_host.h"

class QLabel;
class QScrollArea;
class QVariantAnimation;
class QVBoxLayout;
class KORIconTextButton;

class StartUpPage : public Page {
    Q_OBJECT
public:
    explicit StartUpPage(const PageContext& context);

    // 0 while the branch is chosen, 1 for the server.
    int currentStep() const { return m_step; }
    const QStringList& foundServers() const { return m_servers; }
    // Starts one scan of the subnet; found servers are appended as they answer.
    void discoverServer();

    // Tests scan their own loopback range instead of this device's subnet (none: the subnet).
    static void setScanOptionsForTesting(std::optional<LanScan::Options> options);
    // The waits between the steps of a server choice (tests shorten them).
    static void setStepDelaysForTesting(int beforeTerminalMs, int beforeDownloadMs);

    static constexpr int kRowHeight = 178;
    static constexpr int kVisibleRows = 5;
    static constexpr int kSetIpDebounceMs = 500;

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Column {
        QWidget* page = nullptr;
        QLabel* title = nullptr;
        QScrollArea* scroll = nullptr;
        QVBoxLayout* rows = nullptr;
        int count = 0;
    };
    Column makeColumn(const QString& name, QWidget* header);
    void fillRows(Column& column, const QStringList& labels, const std::function<QString(int)>& nameOf,
                  const std::function<void(int)>& onTap);
    void showBranches();
    void showServers();
    void addServer(const QString& address);
    void chooseBranch(int index);
    QCoro::Task<> confirmBranch(Json branch);
    void chooseServer(const QString& address);
    QCoro::Task<> connectTo(QString address);
    void moveToServers();
    void layOutCard();

    QWidget* m_card;
    QWidget* m_viewport;
    Column m_branchColumn;
    Column m_serverColumn;
    KORIconTextButton* m_refresh;
    QVariantAnimation* m_slide;
    int m_step = 0;
    double m_offset = 0;  // how far page 1 has slid in, 0 to 1
    QList<Json> m_branches;
    std::optional<Json> m_branch;  // the confirmed branch map
    QStringList m_servers;
    bool m_confirming = false;
    BusyHold m_choosing;  // the mask while an order server is chosen and its data comes
};
