#pragma once

#include <optional>

#include <QImage>
#include <QString>
#include <QUrl>

#include "ui/kit/page.h"

class QLabel;

namespace helppage {
// The chat invitation as a QR code at level H with the logo in its middle; null when it cannot
// be made.
QImage chatQrCode(const QString& link, int side);
}  // namespace helppage

// The help board: help center, devices, remote assistance, the support line and the chat group.
class HelpPage : public Page {
    Q_OBJECT
public:
    explicit HelpPage(const PageContext& context);

    // The remote-support program to start, or why there is none.
    struct RemoteAssist {
        QString program;
        QString unavailable;  // a translation key
    };
    static RemoteAssist remoteAssist();
    // Starts the remote-support program (no shell); false when it did not start.
    static bool startRemoteAssist();

protected:
    void retranslate() override;

private:
    QList<QLabel*> m_versions;
};

// A store web tool shown in the system browser: the page names the address and opens it again
// on request; its close button goes home.
class WebToolPage : public Page {
    Q_OBJECT
public:
    enum class Tool { HelpCenter, BackOffice };
    WebToolPage(const PageContext& context, Tool tool);
    QUrl address() const { return m_address; }
    // The back office opens once per run: later visits find the browser where it was left.
    static void resetForTesting();

private:
    // Opens the address and says whether the browser took it.
    void openAddress();
    Tool m_tool;
    QUrl m_address;
    class QLabel* m_note = nullptr;
};

class HelpCenterPage : public WebToolPage {
    Q_OBJECT
public:
    explicit HelpCenterPage(const PageContext& context) : WebToolPage(context, Tool::HelpCenter) {}
};

class BackOfficePage : public WebToolPage {
    Q_OBJECT
public:
    explicit BackOfficePage(const PageContext& context) : WebToolPage(context, Tool::BackOffice) {}
};
