#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>
#include <QStringList>

#include <qcorotask.h>

class EventClock;
class SoundPlayer;

// The sounds that announce online orders and table-side (QR) orders. One online-order player
// and one QR player for the process; how often a sound repeats comes from the terminal settings
// ("posTerminalSetting"), read at every event. A count shared by the running loop says how many
// plays remain: an event while a loop runs resets it, a stop sets it to 0.
class EventSounds {
public:
    static inline const QString kOnlineOrderDefault = QStringLiteral("oo_sound_bells_1.mp3");
    static inline const QString kQrAsset = QStringLiteral("assets/sounds/qr_sound.mp3");
    static const QStringList& onlineOrderSounds();

    // Loads the chosen online-order sound, then the QR sound. Failures are logged, never thrown.
    static QCoro::Task<> initAudio();
    // Loads the online-order sound of that name (the stored choice when none) unless it is the
    // one already loaded. A failed load leaves the current sound recorded as before.
    static QCoro::Task<> syncOnlineOrderSoundSource(std::optional<QString> name = std::nullopt);
    // "assets/sounds/" + the name when it is one of the seven online-order sounds, else the first.
    static QString onlineOrderSoundAsset(std::optional<QString> name = std::nullopt);

    static QCoro::Task<> playOOSound();
    static QCoro::Task<> playQRSound();
    // A user opened the order: stop here and ask the order server to stop the other terminals.
    static void stopOONotificationSound();
    // The stop event reached this terminal: the sound ends after the clip that is playing.
    static void stopOOSoundByEvent();
    // A user opened the QR order: the sound ends after the clip that is playing.
    static void stopQRSound();

    static int remainingOOPlays();
    static int remainingQRPlays();
    static std::optional<QString> currentOOAsset();

    // Seams for tests: the players' maker (the media player by default) and the clock.
    using PlayerFactory = std::function<std::unique_ptr<SoundPlayer>()>;
    static void setPlayerFactory(PlayerFactory factory);
    static void setClock(std::shared_ptr<EventClock> clock);
    // Forgets players, counts and seams; loops still running keep the state they started with.
    static void resetForTesting();
};
