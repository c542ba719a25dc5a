/*
 * Gives the event tests one known starting state, so that the outcome of a frame depends only on
 * what the test sends. SetUp puts the channel key into the environment, resets the event manager
 * and the sounds, hands both the same manual clock, and stores the identity that frames are
 * matched against. frame() encodes an event that by default is addressed to that identity, so a
 * test can pass the result straight to the decoder. TearDown is needed because the managers, the
 * policy, the log sink and the environment belong to the process and outlive a test.
 */
#pragma once

#include <memory>

#include <QObject>
#include <QStringList>

#include "local_storage/device_policy.h"
#include "local_storage/local_storage.h"
#include "providers/event_sounds.h"
#include "providers/udp_event_manager.h"
#include "services/events/event_frame.h"
#include "services/http/order_server.h"
#include "services/orvo/log_service.h"
#include "state/state_test_util.h"
#include "support/event_frame_encoder.h"
#include "support/manual_event_clock.h"
#include "support/test_util.h"
#include "utils/flavor_utils.h"

// A terminal of company "c1", branch "b1", device "dev-1", with the test channel key deployed,
// a manual clock and the log recorded.
class EventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv(eventframe::kKeyEnvironment, eventframetest::testKeyBase64().toLatin1());
        UdpEventManager::resetForTesting();
        EventSounds::resetForTesting();
        clock = std::make_shared<ManualEventClock>();
        UdpEventManager::setClock(clock);
        EventSounds::setClock(clock);
        LocalStorage::setServerIp(QStringLiteral("127.0.0.1"));
        LocalStorage::setDeviceId(QStringLiteral("dev-1"));
        LocalStorage::setCompanyId(QStringLiteral("c1"));
        LocalStorage::setBranchId(QStringLiteral("b1"));
        FlavorUtils::setFlavor(QStringLiteral("pos_prod"));
        setDevicePolicy(DevicePolicy::forRole(Role::Pos));
        // The sink captures this fixture, so TearDown must replace it before the fixture and its
        // log are destroyed.
        LogService::setSink([this](const QString& level, const QString& line) { log.append(level + ": " + line); });
    }

    void TearDown() override
    {
        UdpEventManager::resetForTesting();
        EventSounds::resetForTesting();
        orderserver::clearPortOverridesForTests();
        LogService::setSink({});
        setDevicePolicy({});
        qunsetenv(eventframe::kKeyEnvironment);
    }

    // Matches inside the whole recorded line, "level: text", so a part may also name the level.
    int logged(const QString& part) const { return int(log.filter(part).size()); }

    static QString frame(const QString& kind, const QString& data = {}, const QStringList& targets = {"dev-1"},
                         const QString& company = QStringLiteral("c1"))
    {
        return eventframetest::frame(eventframetest::eventRecord(company, kind, data, targets));
    }

    statetest::PreferenceStore prefs;
    std::shared_ptr<ManualEventClock> clock;
    QStringList log;
};
