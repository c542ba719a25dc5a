/*
 * Checks when notification sounds start, repeat and stop, without needing an audio device.
 * SoundsTest has EventSounds make FakePlayers, which write their calls to one shared PlayerLog,
 * and the manual clock supplies the time a clip takes. A test stores settings, starts a sound
 * directly or through a decoded frame, and then moves from clip to clip with nextClip(). Players
 * are named in the order they are made, so p1 belongs to whichever sound a test uses first. The
 * end of the code turns to the real player and to the sound files themselves.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>

#include "events_fixture.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "providers/sound_player.h"
#include "support/fake_order_server.h"
#include "utils/assets.h"

namespace {

// What the fake players were told, as "<player>:<call>".
struct PlayerLog {
    QStringList calls;
    // The length the players report; without a value the clip has no known length. This and the
    // failure flags are read at each call, so a test can change them while players exist.
    std::optional<int> durationMs = 500;
    bool failPlay = false;
    bool failLoad = false;
    int made = 0;

    int plays(const QString& player) const { return int(calls.filter(player + ":play").size()); }
};

// A failing call throws before it is noted, so the log holds only calls that went through. The
// methods are coroutines, so the exception is kept in the task and reaches the caller where it
// awaits.
class FakePlayer : public SoundPlayer {
public:
    FakePlayer(std::shared_ptr<PlayerLog> log, QString name) : m_log(std::move(log)), m_name(std::move(name)) {}
    QCoro::Task<> setSource(QString asset) override
    {
        if (m_log->failLoad) throw SoundPlayerError("cannot load");
        m_log->calls << m_name + ":load " + asset;
        co_return;
    }
    QCoro::Task<> seekToStart() override
    {
        m_log->calls << m_name + ":seek";
        co_return;
    }
    QCoro::Task<> play() override
    {
        if (m_log->failPlay) throw SoundPlayerError("no audio device");
        m_log->calls << m_name + ":play";
        co_return;
    }
    std::optional<int> durationMs() const override { return m_log->durationMs; }

private:
    std::shared_ptr<PlayerLog> m_log;
    QString m_name;
};

class SoundsTest : public EventsTest {
protected:
    void SetUp() override
    {
        EventsTest::SetUp();
        // The first player made is the one of the first sound used.
        EventSounds::setPlayerFactory([this] {
            // Counted up before the name is built, so names start at p1 and made is also the
            // number of players created so far.
            ++players->made;
            return std::make_unique<FakePlayer>(players, QStringLiteral("p%1").arg(players->made));
        });
    }

    // With no file given, the setting keeps its default sound name instead of being overwritten
    // with an empty one.
    static void storeSettings(bool sound, int count, bool continuous, const QString& file = {})
    {
        PosTerminalSetting setting;
        auto& n = setting.generalSetting.notification;
        n.notificationSound = sound;
        n.notificationPlayCount = count;
        n.continuousSound = continuous;
        if (!file.isEmpty()) n.onlineOrderSound = file;
        LocalStorage::setPosTerminalSetting(setting);
    }

    // Lets the loop finish the clip that is playing and start the next.
    void nextClip() { clock->advance(players->durationMs.value_or(1000)); }

    std::shared_ptr<PlayerLog> players = std::make_shared<PlayerLog>();
};

TEST_F(SoundsTest, OneEventPlaysTheCountAndAnEventDuringPlayResetsIt)
{
    storeSettings(true, 3, false);
    detachTask(EventSounds::playOOSound(), "oo");
    EXPECT_EQ(players->plays("p1"), 1);
    // The count includes the clip that is playing, so it is still 3 during the first play and
    // drops only when a clip has ended.
    EXPECT_EQ(EventSounds::remainingOOPlays(), 3);
    nextClip();
    EXPECT_EQ(players->plays("p1"), 2);
    // During the second play: the count goes back to 3, counting the clip that is playing.
    detachTask(EventSounds::playOOSound(), "oo");
    // The reset comes during play 2, which then counts as the first of three: plays 2, 3 and 4
    // make four in all. The five steps go beyond the end to show that nothing more starts.
    for (int i = 0; i < 5; ++i) nextClip();
    EXPECT_EQ(players->plays("p1"), 4);
    EXPECT_EQ(EventSounds::remainingOOPlays(), 0);
    // A wait of one clip length follows each of the four plays, the last one included.
    EXPECT_EQ(clock->intervals("sound"), QList<int>(4, 500));
    EXPECT_EQ(players->made, 1);
}

// The first two calls run with no settings stored, the next two with the sound switched off. Off
// wins over both a count of 3 and continuous sound.
TEST_F(SoundsTest, NoSettingsOrSoundOffMakesNoSound)
{
    detachTask(EventSounds::playOOSound(), "oo");
    detachTask(EventSounds::playQRSound(), "qr");
    storeSettings(false, 3, true);
    detachTask(EventSounds::playOOSound(), "oo");
    detachTask(EventSounds::playQRSound(), "qr");
    clock->advance(5000);
    EXPECT_TRUE(players->calls.isEmpty());
    EXPECT_EQ(EventSounds::remainingOOPlays(), 0);
}

TEST_F(SoundsTest, AClipWithoutALengthIsFollowedByOneSecond)
{
    storeSettings(true, 2, false);
    players->durationMs.reset();
    detachTask(EventSounds::playQRSound(), "qr");
    // One millisecond before the second is over nothing new has started. Moving by 1 more starts
    // the second play, and its own wait makes the second 1000 in the list.
    clock->advance(999);
    EXPECT_EQ(players->plays("p1"), 1);
    clock->advance(1);
    EXPECT_EQ(players->plays("p1"), 2);
    EXPECT_EQ(clock->intervals("sound"), (QList<int>{1000, 1000}));
}

TEST_F(SoundsTest, ContinuousSoundRepeatsUntilALocalStopThatTellsTheServer)
{
    FakeOrderServer orderServer;
    ASSERT_TRUE(orderServer.listen());
    orderserver::setPortOverrideForTests(orderserver::kOrderPort, orderServer.port());
    // The count is 1, yet the clip repeats: the first play and one more for each of the nine steps
    // make 10. Continuous sound therefore does not use up the count, which stays above zero until
    // a stop.
    storeSettings(true, 1, true);
    detachTask(EventSounds::playOOSound(), "oo");
    for (int i = 0; i < 9; ++i) nextClip();
    EXPECT_EQ(players->plays("p1"), 10);
    EXPECT_GT(EventSounds::remainingOOPlays(), 0);

    // The stop ends the loop, not the clip that is playing. The three steps after it would show
    // further plays if the loop were still alive.
    EventSounds::stopOONotificationSound();
    for (int i = 0; i < 3; ++i) nextClip();
    EXPECT_EQ(players->plays("p1"), 10);  // the clip that was playing was the last
    EXPECT_EQ(EventSounds::remainingOOPlays(), 0);

    // The request to the server is sent in the background, so it is awaited before its contents
    // are read.
    ASSERT_TRUE(orderServer.waitForRequests(1));
    const auto& r = orderServer.last();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.rawPath, "/v2/notification");
    EXPECT_FALSE(r.hasHeader("pos_id"));
    // Both sides are parsed, so neither the order of the keys nor the spacing matters, but the
    // explicit nulls do.
    EXPECT_EQ(Json::parse(r.body.toStdString()),
              Json::parse(R"({"title":"STOP_NOTIFICATION_SOUND","description":null,"playSound":false,)"
                          R"("orderId":null,"posIDs":null,"notificationType":"STOP_NOTIFICATION_SOUND"})"));
}

TEST_F(SoundsTest, TheStopEventEndsTheOnlineOrderSoundOnACounterPosOnly)
{
    storeSettings(true, 5, false);
    const QString stop = frame("STOP_NOTIFICATION_SOUND");

    // The policy is read when the stop event is handled. As a kiosk the terminal ignores the stop
    // and the count stays at 5; after the switch to a counter POS the same frame sets it to 0.
    setDevicePolicy(DevicePolicy::forRole(Role::Kiosk));
    detachTask(EventSounds::playOOSound(), "oo");
    UdpEventManager::_decodeMessage(stop);
    EXPECT_EQ(EventSounds::remainingOOPlays(), 5);

    setDevicePolicy(DevicePolicy::forRole(Role::Pos));
    detachTask(EventSounds::playQRSound(), "qr");
    UdpEventManager::_decodeMessage(stop);
    EXPECT_EQ(EventSounds::remainingOOPlays(), 0);
    EXPECT_EQ(EventSounds::remainingQRPlays(), 5);  // never stops the QR sound
    // The online-order sound keeps only the one play already under way. The QR sound goes on to
    // its full count, one play at the start and four more in these six steps.
    for (int i = 0; i < 6; ++i) nextClip();
    EXPECT_EQ(players->plays("p1"), 1);
    EXPECT_EQ(players->plays("p2"), 5);
}

TEST_F(SoundsTest, APlayerFailureClearsTheCountSoLaterEventsStillSound)
{
    storeSettings(true, 3, false);
    players->failPlay = true;
    detachTask(EventSounds::playOOSound(), "oo");
    // An event during play only resets the count, as the first sound test shows. A count left at 3
    // by a failed player would look like a sound still playing, so it has to go back to 0 for the
    // next event to start one.
    EXPECT_EQ(EventSounds::remainingOOPlays(), 0);
    players->failPlay = false;
    detachTask(EventSounds::playOOSound(), "oo");
    EXPECT_EQ(players->plays("p1"), 1);
    EXPECT_EQ(EventSounds::remainingOOPlays(), 3);
}

TEST_F(SoundsTest, EventsStartTheirSounds)
{
    storeSettings(true, 1, false);
    UdpEventManager::_decodeMessage(frame("ONLINE_ORDER"));
    EXPECT_EQ(players->plays("p1"), 1);  // the online-order player
    UdpEventManager::_decodeMessage(frame("QR_ORDER"));
    EXPECT_EQ(players->plays("p2"), 1);  // the QR player
    // Lets both single plays end. Otherwise the CUSTOM event below would come during a play and
    // could not show a new start.
    nextClip();

    // The same kind is sent twice, first with Beep set to false and then with the record
    // unchanged, so the difference in sound comes from that field alone.
    Json silent = eventframetest::eventRecord("c1", "CUSTOM");
    silent["Beep"] = false;
    UdpEventManager::_decodeMessage(eventframetest::frame(silent));
    EXPECT_EQ(players->plays("p2"), 1);
    UdpEventManager::_decodeMessage(frame("CUSTOM"));
    EXPECT_EQ(players->plays("p2"), 2);
}

// A name counts only if it matches a known one in full, extension included. Sound 3 exists as
// .wav, so asking for its .mp3 gives the first sound, and a text that is a path is never used as
// one.
TEST_F(SoundsTest, OnlineOrderSoundIsOneOfTheSevenOrTheFirst)
{
    const struct {
        std::optional<QString> name;
        QString asset;
    } cases[] = {
        {std::nullopt, "assets/sounds/oo_sound_bells_1.mp3"},
        {QStringLiteral("oo_sound_bells_3.wav"), "assets/sounds/oo_sound_bells_3.wav"},
        {QStringLiteral("oo_sound_bells_7.mp3"), "assets/sounds/oo_sound_bells_7.mp3"},
        {QStringLiteral("oo_sound_bells_3.mp3"), "assets/sounds/oo_sound_bells_1.mp3"},
        {QStringLiteral("../../etc/passwd"), "assets/sounds/oo_sound_bells_1.mp3"},
        {QString(), "assets/sounds/oo_sound_bells_1.mp3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EventSounds::onlineOrderSoundAsset(c.name), c.asset) << c.name.value_or("none").toStdString();
    // Called without a name, the function takes the one from the stored settings.
    storeSettings(true, 1, false, QStringLiteral("oo_sound_bells_5.wav"));
    EXPECT_EQ(EventSounds::onlineOrderSoundAsset(), "assets/sounds/oo_sound_bells_5.wav");
}

TEST_F(SoundsTest, TheOnlineOrderSoundIsLoadedOnlyWhenItChanges)
{
    storeSettings(true, 1, false, QStringLiteral("oo_sound_bells_2.mp3"));
    ASSERT_TRUE(testutil::runTask(UdpEventManager::initAudio()));
    EXPECT_EQ(players->calls,
              (QStringList{"p1:load assets/sounds/oo_sound_bells_2.mp3", "p2:load assets/sounds/qr_sound.mp3"}));
    ASSERT_TRUE(testutil::runTask(UdpEventManager::syncOnlineOrderSoundSource(QStringLiteral("oo_sound_bells_2.mp3"))));
    // Still the two loads of initAudio: naming the sound that is already loaded does nothing.
    EXPECT_EQ(players->calls.size(), 2);

    players->failLoad = true;
    bool failed = false;
    // The lambda is kept in a variable because its coroutine reaches the captures through the
    // lambda object, which has to outlive the running task.
    auto attempt = [&]() -> QCoro::Task<> {
        try {
            co_await UdpEventManager::syncOnlineOrderSoundSource(QStringLiteral("oo_sound_bells_4.wav"));
        } catch (const SoundPlayerError&) {
            failed = true;
        }
    };
    ASSERT_TRUE(testutil::runTask(attempt()));
    EXPECT_TRUE(failed);
    // A failed load must leave the old asset as the current one. If the new name were recorded
    // anyway, the retry below would count as no change and load nothing.
    EXPECT_EQ(EventSounds::currentOOAsset(), "assets/sounds/oo_sound_bells_2.mp3");
    players->failLoad = false;
    ASSERT_TRUE(testutil::runTask(UdpEventManager::syncOnlineOrderSoundSource(QStringLiteral("oo_sound_bells_4.wav"))));
    EXPECT_EQ(EventSounds::currentOOAsset(), "assets/sounds/oo_sound_bells_4.wav");
}

TEST_F(SoundsTest, WithTheRealPlayerAMissingSoundOrAudioDeviceNeverStopsTheProgram)
{
    // An empty factory brings back the real player. Both tasks have to finish without an exception
    // reaching the test, and no plays may be left over.
    EventSounds::setPlayerFactory({});
    storeSettings(true, 3, false);
    ASSERT_TRUE(testutil::runTask(UdpEventManager::initAudio(), 15000));
    auto play = EventSounds::playOOSound();
    ASSERT_TRUE(testutil::runTask(std::move(play), 15000));
    EXPECT_EQ(EventSounds::remainingOOPlays(), 0);
}

}  // namespace

namespace {

// Every sound the settings can name is shipped, in the format its name says, and short.
TEST(ShippedSounds, EachClipIsThereInItsFormat)
{
    QStringList assets;
    for (const QString& name : EventSounds::onlineOrderSounds()) assets << EventSounds::onlineOrderSoundAsset(name);
    assets << EventSounds::kQrAsset;
    // Seven online-order sounds and the QR sound.
    ASSERT_EQ(assets.size(), 8);
    for (const QString& asset : assets) {
        SCOPED_TRACE(asset.toStdString());
        // assetPath() is given the path below the assets folder, so the prefix is cut off first.
        QFile file(assetPath(asset.mid(QStringLiteral("assets/").size())));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // An assertion rather than an expectation, because the code below reads at fixed offsets
        // and needs the bytes to be there.
        ASSERT_GT(bytes.size(), 1000);
        EXPECT_LT(bytes.size(), 200000);
        if (asset.endsWith(QLatin1String(".wav"))) {
            ASSERT_TRUE(bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE");
            // 16-bit mono: the length is the data over twice the rate.
            const quint32 rate = qFromLittleEndian<quint32>(bytes.constData() + 24);
            // A plain WAV header takes 44 bytes and holds the sample rate at offset 24. A file of
            // 88244 bytes at 44100 Hz has 88200 bytes of samples at 88200 bytes per second, so it
            // lasts 1.0 second.
            const double seconds = double(bytes.size() - 44) / (2.0 * rate);
            EXPECT_GE(seconds, 0.5);
            EXPECT_LE(seconds, 3.0);
        } else {
            // An MPEG audio frame: eleven set sync bits, layer III.
            const auto b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
            // A file may open with an ID3 tag or directly with a frame. The mask 0xE6 keeps the
            // last three sync bits and the two layer bits and ignores version and checksum: 0xFB &
            // 0xE6 is 0xE2, which passes.
            EXPECT_TRUE(bytes.startsWith("ID3") || (b0 == 0xFF && (b1 & 0xE6) == 0xE2)) << int(b0) << " " << int(b1);
        }
    }
}

}  // namespace
