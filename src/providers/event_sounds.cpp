/*
 * Repeats the order sounds by counting down plays. An event reads the stored terminal settings,
 * writes a number of plays into the process-wide state and runs a loop that plays a clip, waits
 * out its length and lowers the number. Stopping only sets that number to 0, which the loop
 * notices after its current wait. Sources are loaded separately, by initAudio or
 * syncOnlineOrderSoundSource, and playing does not load them.
 */
#include "providers/event_sounds.h"

#include <algorithm>

#include <QDebug>

#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "models/orvo/notification/create_custom_notification_request.h"
#include "providers/event_clock.h"
#include "providers/sound_player.h"
#include "services/http/client/http_client.h"
#include "services/http/order_server.h"
#include "services/orvo/log_service.h"
#include "utils/bounded_text.h"

namespace {

// Continuous play is still a countdown, just from a very high number, so the same stop calls end
// it.
constexpr int kContinuousPlays = 99999;
constexpr int kUnknownClipMs = 1000;
const QString kSoundFolder = QStringLiteral("assets/sounds/");

struct Sound {
    std::shared_ptr<SoundPlayer> player;
    int remaining = 0;
};

// Held by shared pointer so that a loop can keep its state alive after resetForTesting has put a
// new one in place.
struct SoundState {
    Sound onlineOrder;
    Sound qr;
    // The asset path of the last load that succeeded; none until then.
    std::optional<QString> ooAsset;
    EventSounds::PlayerFactory factory;
    std::shared_ptr<EventClock> clock;
};

std::shared_ptr<SoundState>& state()
{
    static auto s = std::make_shared<SoundState>();
    return s;
}

// The player is made on first use and then kept, so a factory set later affects only players not
// yet made.
std::shared_ptr<SoundPlayer> playerOf(const std::shared_ptr<SoundState>& s, Sound& sound)
{
    if (!sound.player) sound.player = s->factory ? s->factory() : makeMediaSoundPlayer();
    return sound.player;
}

std::shared_ptr<EventClock> clockOf(const SoundState& s)
{
    return s.clock ? s.clock : EventClock::system();
}

std::optional<PosTerminalGeneralSettingNotification> notificationSettings()
{
    const auto setting = LocalStorage::posTerminalSetting();
    if (!setting) return std::nullopt;
    return setting->generalSetting.notification;
}

// Plays the clip while the shared count stays above 0, reading it after every clip.
QCoro::Task<> playLoop(std::shared_ptr<SoundState> s, Sound SoundState::*which)
{
    // This reference stays valid across the waits because the coroutine's own `s` keeps the state
    // alive.
    Sound& sound = (*s).*which;
    auto player = playerOf(s, sound);
    int count = sound.remaining;
    try {
        while (count > 0) {
            auto seek = player->seekToStart();
            co_await seek;
            auto play = player->play();
            co_await play;
            // An unknown, zero or negative length becomes 1000 ms; without a real wait the loop
            // would race through its plays.
            const int clip = player->durationMs().value_or(kUnknownClipMs);
            auto wait = sleepOn(clockOf(*s), "sound", clip > 0 ? clip : kUnknownClipMs);
            co_await wait;
            // The clip just played counts against the present number, even if an event reset it
            // meanwhile: reset to 3 during a clip, it drops to 2 and two more clips follow. The
            // floor keeps a stop during the clip at 0 instead of -1.
            sound.remaining = std::max(0, sound.remaining - 1);
            count = sound.remaining;
        }
    } catch (const SoundPlayerError& e) {
        qDebug().noquote() << "Error loading audio source: " + exceptionText(e);
        // Cleared, or later events would only reset a count that no loop reads.
        sound.remaining = 0;
    }
}

QCoro::Task<> playCounted(Sound SoundState::*which, bool allowContinuous)
{
    auto s = state();
    const auto settings = notificationSettings();
    if (!settings || !settings->notificationSound) co_return;
    Sound& sound = (*s).*which;
    if (allowContinuous && settings->continuousSound) {
        sound.remaining = kContinuousPlays;
        auto loop = playLoop(s, which);
        co_await loop;
        co_return;
    }
    // Must be read before the count is overwritten, or a first event would take its own new count
    // for a running loop and play nothing.
    const bool running = sound.remaining > 0;
    const auto now = notificationSettings();
    sound.remaining = now ? now->notificationPlayCount : 1;
    if (running) co_return;
    auto loop = playLoop(s, which);
    co_await loop;
}

QCoro::Task<> postStopRequest()
{
    CreateCustomNotificationRequest body;
    body.title = QStringLiteral("STOP_NOTIFICATION_SOUND");
    body.playSound = false;
    body.notificationType = QStringLiteral("STOP_NOTIFICATION_SOUND");
    // A plain client: no interceptors and no "pos_id".
    auto client = std::make_shared<HttpClient>();
    HttpRequest request = HttpRequest::post(orderserver::baseUrl(orderserver::kOrderPort) + "/v2/notification");
    request.json(body.toJson());
    try {
        auto send = client->send(std::move(request));
        co_await send;
    } catch (...) {
        // the local sound has stopped already; other terminals go on until they hear otherwise
    }
}

}  // namespace

const QStringList& EventSounds::onlineOrderSounds()
{
    static const QStringList names{QStringLiteral("oo_sound_bells_1.mp3"), QStringLiteral("oo_sound_bells_2.mp3"),
                                   QStringLiteral("oo_sound_bells_3.wav"), QStringLiteral("oo_sound_bells_4.wav"),
                                   QStringLiteral("oo_sound_bells_5.wav"), QStringLiteral("oo_sound_bells_6.mp3"),
                                   QStringLiteral("oo_sound_bells_7.mp3")};
    return names;
}

// The stored name is checked against the list just like a passed one: "oo_sound_bells_4.wav" gives
// "assets/sounds/oo_sound_bells_4.wav", while a name not listed gives the default's path.
QString EventSounds::onlineOrderSoundAsset(std::optional<QString> name)
{
    if (!name) {
        if (const auto settings = notificationSettings()) name = settings->onlineOrderSound;
    }
    const QString chosen = name.value_or(kOnlineOrderDefault);
    return kSoundFolder + (onlineOrderSounds().contains(chosen) ? chosen : kOnlineOrderDefault);
}

QCoro::Task<> EventSounds::syncOnlineOrderSoundSource(std::optional<QString> name)
{
    auto s = state();
    const QString asset = onlineOrderSoundAsset(std::move(name));
    // Paths are compared, not names, so two unknown names both mean the default and load it once.
    if (s->ooAsset == asset) co_return;
    auto load = playerOf(s, s->onlineOrder)->setSource(asset);
    co_await load;
    // Recorded only after the load: if that throws, the exception goes to the caller and the next
    // call for this asset tries again.
    s->ooAsset = asset;
}

// The two loads are caught separately, so a failed online-order sound does not keep the QR sound
// from loading.
QCoro::Task<> EventSounds::initAudio()
{
    auto s = state();
    try {
        auto oo = syncOnlineOrderSoundSource();
        co_await oo;
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("Online-order sound not loaded: ") + exceptionText(e));
    }
    try {
        auto qr = playerOf(s, s->qr)->setSource(kQrAsset);
        co_await qr;
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("QR sound not loaded: ") + exceptionText(e));
    }
}

QCoro::Task<> EventSounds::playOOSound()
{
    return playCounted(&SoundState::onlineOrder, true);
}

// The QR sound follows the play count even when continuous sound is switched on.
QCoro::Task<> EventSounds::playQRSound()
{
    return playCounted(&SoundState::qr, false);
}

void EventSounds::stopOONotificationSound()
{
    state()->onlineOrder.remaining = 0;
    // Detached, so the caller does not wait for the server; the local count is already 0 by then.
    detachTask(postStopRequest(), "Stop of the notification sound");
}

// Sends no request, unlike stopOONotificationSound, so a stop received here does not set off
// another.
void EventSounds::stopOOSoundByEvent()
{
    state()->onlineOrder.remaining = 0;
}

void EventSounds::stopQRSound()
{
    state()->qr.remaining = 0;
}

int EventSounds::remainingOOPlays()
{
    return state()->onlineOrder.remaining;
}

int EventSounds::remainingQRPlays()
{
    return state()->qr.remaining;
}

std::optional<QString> EventSounds::currentOOAsset()
{
    return state()->ooAsset;
}

void EventSounds::setPlayerFactory(PlayerFactory factory)
{
    state()->factory = std::move(factory);
}

// A null clock brings back the system clock. Loops ask for the clock before each wait, so a change
// takes effect from the next clip.
void EventSounds::setClock(std::shared_ptr<EventClock> clock)
{
    state()->clock = std::move(clock);
}

void EventSounds::resetForTesting()
{
    state() = std::make_shared<SoundState>();
}
