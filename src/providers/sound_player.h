#pragma once

#include <memory>
#include <optional>
#include <stdexcept>

#include <QString>

#include <qcorotask.h>

// An audio player for one clip at a time. Failures (no such file, no audio device, a clip the
// backend cannot read) throw SoundPlayerError and never end the program.
class SoundPlayerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // `asset` is a shipped file, e.g. "assets/sounds/qr_sound.mp3".
    virtual QCoro::Task<> setSource(QString asset) = 0;
    virtual QCoro::Task<> seekToStart() = 0;
    // Completes once the player has accepted the play request.
    virtual QCoro::Task<> play() = 0;
    // The clip's length as the player reports it; none when it reports none.
    virtual std::optional<int> durationMs() const = 0;
};

// The Qt Multimedia player over the default audio output.
std::unique_ptr<SoundPlayer> makeMediaSoundPlayer();
