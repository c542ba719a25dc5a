#pragma once

// A role's device as its program's start stores it, on branch "br-1" of company "co-1": for the
// role fixtures (support/ui/role_ui_test.h) and the benchmarks that drive the real screens, which
// have no test framework.

#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "providers/udp_event_manager.h"
#include "services/events/event_frame.h"
#include "support/event_frame_encoder.h"
#include "support/run_as.h"
#include "utils/flavor_utils.h"
#include "utils/translator.h"

namespace roletest {

// A device of a role on branch "br-1" of company "co-1".
struct Device {
    const char* mode = "pos";  // the stored mode the program starts the role by
    const char* id = "till-7";
    const char* terminalName = nullptr;  // none stored when null
    const char* branchName = nullptr;
    const char* flavor = nullptr;  // the build's own when null
    bool live = true;              // off the demo, in English
    bool eventKey = true;          // the event channel's key of the frame encoder
};

inline Device counterPos(bool live = true)
{
    return {"pos", "till-7", nullptr, nullptr, "pos_prod", live, true};
}
inline Device handheld()
{
    return {"handpos", "hh-1", "Handheld 1", "Mott Street", nullptr, true, true};
}
// As the kiosk program runs: failed requests toast.
inline Device kiosk()
{
    return {"kiosk", "kiosk-1", "Kiosk 1", "Canal Street", "kiosk_prod", true, false};
}
inline Device tableSide()
{
    return {"tablet_order", "tab-1", nullptr, "Mott Street", nullptr, true, true};
}

// Stores the device as its program's start does; the order server's address is the test's.
inline void useDevice(const Device& d)
{
    if (d.eventKey) qputenv(eventframe::kKeyEnvironment, eventframetest::testKeyBase64().toLatin1());
    UdpEventManager::resetForTesting();
    if (d.flavor) FlavorUtils::setFlavor(QString::fromLatin1(d.flavor));
    if (d.live) {
        Translator::setLanguage(QStringLiteral("en_US"));
        LocalStorage::setIsDemoMode(false);
    }
    testutil::runAs(QString::fromLatin1(d.mode));
    LocalStorage::setDeviceId(QString::fromLatin1(d.id));
    if (d.terminalName) LocalStorage::setTerminalName(QString::fromLatin1(d.terminalName));
    LocalStorage::setCompanyId(QStringLiteral("co-1"));
    Branch branch;
    branch.id = QStringLiteral("br-1");
    branch.companyID = QStringLiteral("co-1");
    if (d.branchName) branch.name = QString::fromLatin1(d.branchName);
    LocalStorage::setBranch(branch);
    LocalStorage::setBranchId(QStringLiteral("br-1"));
}

// Leaves the event channel and its key as the test found them.
inline void releaseDevice()
{
    UdpEventManager::resetForTesting();
    qunsetenv(eventframe::kKeyEnvironment);
    Translator::setLanguage(QStringLiteral("en_US"));
}

}  // namespace roletest
