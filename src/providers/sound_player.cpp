/*
 * Plays one clip at a time through Qt Multimedia and turns the backend's signals into results a
 * coroutine can await. Loading resolves the asset, creates the player on first use and waits for
 * the outcome; seeking and playing throw until a load has succeeded. Loading and playing follow
 * the same order: connect signals to a latch, start a time limit, send the request, read the
 * status directly, then wait.
 */
#include "providers/sound_player.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

#include "providers/event_clock.h"
#include "utils/assets.h"

namespace {

// How long the backend may take to load a clip or accept a play request.
constexpr int kLoadLimitMs = 5000;
constexpr int kPlayLimitMs = 2000;

class MediaSoundPlayer : public SoundPlayer {
public:
    QCoro::Task<> setSource(QString asset) override
    {
        QString relative = asset;
        // The prefix is 7 characters long, so "assets/sounds/a.mp3" becomes "sounds/a.mp3"; a path
        // without it goes to assetPath unchanged.
        if (relative.startsWith(QLatin1String("assets/"))) relative.remove(0, 7);
        const QString file = assetPath(relative);
        if (!QFileInfo(file).isFile()) throw SoundPlayerError("no such sound file: " + asset.toStdString());
        // Qt's media backends crash on a machine without an audio output (6.4): no player is
        // made there at all.
        if (QMediaDevices::audioOutputs().isEmpty()) throw SoundPlayerError("no audio device");
        ensurePlayer();
        // Cleared only after the file and device checks, so a throw from those leaves an earlier
        // clip usable, while a failed load blocks seeking and playing.
        m_loaded = false;
        // Shared ownership: each lambda holds its own reference, so the latch lives as long as any
        // handler that may set it.
        auto latch = std::make_shared<EventLatch>();
        const auto status = QObject::connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, m_player.get(),
                                             [latch](QMediaPlayer::MediaStatus s) {
                                                 if (s == QMediaPlayer::LoadedMedia) latch->set(1);
                                                 if (s == QMediaPlayer::InvalidMedia) latch->set(0);
                                             });
        const auto error =
            QObject::connect(m_player.get(), &QMediaPlayer::errorOccurred, m_player.get(), [latch] { latch->set(0); });
        auto limit = EventClock::system()->start("sound load", kLoadLimitMs, false, [latch] { latch->set(0); });
        m_player->setSource(QUrl::fromLocalFile(file));
        // A status that is already LoadedMedia when setSource returns may bring no further change
        // signal, so it is read directly.
        if (m_player->mediaStatus() == QMediaPlayer::LoadedMedia) latch->set(1);
        const int ok = co_await latch->wait();
        // Disconnected before the result is judged, so handlers do not pile up on the reused
        // player after a failed load either.
        QObject::disconnect(status);
        QObject::disconnect(error);
        if (!ok) throw SoundPlayerError(failure("cannot load " + asset));
        m_loaded = true;
    }

    QCoro::Task<> seekToStart() override
    {
        if (!m_loaded) throw SoundPlayerError("no sound loaded");
        m_player->setPosition(0);
        co_return;
    }

    QCoro::Task<> play() override
    {
        if (!m_loaded) throw SoundPlayerError("no sound loaded");
        auto latch = std::make_shared<EventLatch>();
        const auto state = QObject::connect(m_player.get(), &QMediaPlayer::playbackStateChanged, m_player.get(),
                                            [latch](QMediaPlayer::PlaybackState s) {
                                                if (s == QMediaPlayer::PlayingState) latch->set(1);
                                            });
        const auto error =
            QObject::connect(m_player.get(), &QMediaPlayer::errorOccurred, m_player.get(), [latch] { latch->set(0); });
        auto limit = EventClock::system()->start("sound play", kPlayLimitMs, false, [latch] { latch->set(0); });
        m_player->play();
        // Calling play() on a player that is already playing changes no state and emits nothing.
        if (m_player->playbackState() == QMediaPlayer::PlayingState) latch->set(1);
        const int ok = co_await latch->wait();
        QObject::disconnect(state);
        QObject::disconnect(error);
        if (!ok) throw SoundPlayerError(failure("cannot play"));
    }

    std::optional<int> durationMs() const override
    {
        if (!m_player || m_player->duration() <= 0) return std::nullopt;
        return int(m_player->duration());
    }

private:
    void ensurePlayer()
    {
        if (m_player) return;
        m_player = std::make_unique<QMediaPlayer>();
        // setAudioOutput does not take ownership, so the output has to be kept in a member.
        m_output = std::make_unique<QAudioOutput>();
        m_player->setAudioOutput(m_output.get());
    }
    std::string failure(const QString& what) const
    {
        const QString detail = m_player ? m_player->errorString() : QString();
        return (detail.isEmpty() ? what : what + ": " + detail).toStdString();
    }

    // Declared before m_player so that it is destroyed after it: the player never points to a
    // deleted output.
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
    bool m_loaded = false;
};

}  // namespace

std::unique_ptr<SoundPlayer> makeMediaSoundPlayer()
{
    return std::make_unique<MediaSoundPlayer>();
}
