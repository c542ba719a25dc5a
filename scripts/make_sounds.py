#!/usr/bin/env python3
"""Makes the event sounds under assets/sounds: seven bell chimes for online orders and one for
table-side (QR) orders. Run by hand when they change: python3 scripts/make_sounds.py assets/sounds
The clips are built from sine partials here; the .mp3 names are encoded with lame (apt-get install lame)."""
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050


def bell(freq, start, length, volume):
    """A struck bell: a few inharmonic partials with their own decays."""
    partials = ((1.0, 1.0, 3.0), (2.0, 0.5, 4.5), (2.76, 0.3, 6.0), (5.4, 0.15, 9.0))
    return [(start, length, [(freq * r, volume * a, d) for r, a, d in partials])]


def render(notes, seconds):
    samples = [0.0] * int(RATE * seconds)
    for start, length, partials in notes:
        first = int(start * RATE)
        for i in range(int(length * RATE)):
            t = i / RATE
            attack = min(1.0, t / 0.004)
            v = sum(a * math.exp(-d * t) * math.sin(2 * math.pi * f * t) for f, a, d in partials)
            if first + i < len(samples):
                samples[first + i] += attack * v
    peak = max(1e-9, max(abs(s) for s in samples))
    return [s / peak * 0.8 for s in samples]


def chime(pitches, gap, seconds=1.6, volume=1.0):
    notes = []
    for n, f in enumerate(pitches):
        notes += bell(f, n * gap, seconds - n * gap, volume)
    return render(notes, seconds)


CLIPS = {
    "oo_sound_bells_1.mp3": chime([880.0, 1108.7, 1318.5], 0.16),
    "oo_sound_bells_2.mp3": chime([1318.5, 1046.5], 0.22),
    "oo_sound_bells_3.wav": chime([784.0, 987.8, 1174.7, 1568.0], 0.12),
    "oo_sound_bells_4.wav": chime([659.3, 659.3], 0.3),
    "oo_sound_bells_5.wav": chime([1046.5, 1318.5, 1568.0, 1318.5], 0.14, seconds=1.8),
    "oo_sound_bells_6.mp3": chime([523.3, 784.0, 1046.5], 0.2, seconds=1.8),
    "oo_sound_bells_7.mp3": chime([1568.0, 1174.7, 1568.0], 0.12),
    "qr_sound.mp3": chime([1174.7, 1760.0], 0.1, seconds=1.0),
}


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(s * 32767)) for s in samples))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "assets/sounds"
    os.makedirs(folder, exist_ok=True)
    lame = shutil.which("lame")
    for name, samples in CLIPS.items():
        target = os.path.join(folder, name)
        if name.endswith(".wav"):
            write_wav(target, samples)
            continue
        if not lame:
            sys.exit("make_sounds: lame is needed for the .mp3 clips")
        with tempfile.TemporaryDirectory() as tmp:
            raw = os.path.join(tmp, "clip.wav")
            write_wav(raw, samples)
            subprocess.run([lame, "--quiet", "-m", "m", "-b", "64", raw, target], check=True)


if __name__ == "__main__":
    main()
