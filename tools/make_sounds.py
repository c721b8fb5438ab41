#!/usr/bin/env python3
"""Writes the game's sounds and music loops: a small synthesiser in plain Python (oscillators,
envelopes, pitch glides, noise and a step sequencer for the music), encoded to mono OGG with
oggenc from vorbis-tools. The same run always writes the same sounds (the noise is seeded).

    python3 tools/make_sounds.py            # everything
    python3 tools/make_sounds.py sound_hit  # only the named sounds
"""
import math
import random
import struct
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

RATE = 22050
UI = "Shared/UI/Sound"
RUN = "Scene/Battle/SceneSound"
MUSIC = "Music"


# ---- building blocks ---------------------------------------------------------------------------

def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix_into(out, sound, at=0.0, gain=1.0, wrap=False):
    """Adds `sound` into `out` from `at` seconds; with wrap, what runs past the end comes in at the
    start (seamless loops)."""
    start = int(at * RATE)
    n = len(out)
    for i, s in enumerate(sound):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        out[j] += s * gain
    return out


def envelope(i, n, attack, release, curve=4.0):
    """Attack ramp, then an exponential-ish fall to zero at the end: percussive, click-free."""
    t = i / RATE
    total = n / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    left = max(0.0, total - t)
    r = min(1.0, left / release) if release > 0 else 1.0
    decay = math.exp(-curve * t / total)
    return a * r * decay


def tone(seconds, f0, f1=None, wave_="sine", attack=0.004, release=0.03, curve=4.0, vibrato=0.0,
         vib_rate=6.0, duty=0.5, glide="exp"):
    """One voice gliding from f0 to f1 Hz."""
    f1 = f0 if f1 is None else f1
    n = int(seconds * RATE)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        k = i / max(1, n - 1)
        f = f0 * (f1 / f0) ** k if glide == "exp" else f0 + (f1 - f0) * k
        if vibrato:
            f *= 1.0 + vibrato * math.sin(2 * math.pi * vib_rate * i / RATE)
        phase = (phase + f / RATE) % 1.0
        if wave_ == "sine":
            s = math.sin(2 * math.pi * phase)
        elif wave_ == "triangle":
            s = 4 * abs(phase - 0.5) - 1
        elif wave_ == "square":
            s = 1.0 if phase < duty else -1.0
        else:  # soft saw
            s = 2 * phase - 1
        out[i] = s * envelope(i, n, attack, release, curve)
    return out


def noise(seconds, seed, attack=0.002, release=0.02, curve=6.0, smooth=0.0, sweep=None):
    """White noise through a one-pole low-pass; `sweep` = (from, to) opens or closes the filter."""
    rnd = random.Random(seed)
    n = int(seconds * RATE)
    out = [0.0] * n
    y = 0.0
    for i in range(n):
        a = smooth
        if sweep:
            k = i / max(1, n - 1)
            a = sweep[0] + (sweep[1] - sweep[0]) * k
        y = a * y + (1 - a) * rnd.uniform(-1, 1)
        out[i] = y * envelope(i, n, attack, release, curve)
    return out


def notes(sequence, wave_="square", gain=1.0, duty=0.5, curve=3.0, vibrato=0.0):
    """A little tune: (note name or None, seconds) in a row."""
    out = []
    for name, seconds in sequence:
        if name is None:
            out += silence(seconds)
            continue
        out += [s * gain for s in tone(seconds, freq(name), wave_=wave_, duty=duty, curve=curve, vibrato=vibrato,
                                         release=min(0.04, seconds / 3))]
    return out


NOTE_INDEX = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}


def freq(name):
    """"A4" = 440 Hz, "C#5", ..."""
    return 440.0 * 2 ** ((midi(name) - 69) / 12)


def midi(name):
    return NOTE_INDEX[name[:-1]] + 12 * (int(name[-1]) + 1)


def midi_freq(m):
    return 440.0 * 2 ** ((m - 69) / 12)


def normalise(samples, peak=0.89):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


def soft_clip(samples):
    return [math.tanh(s) for s in samples]


# ---- the sounds --------------------------------------------------------------------------------

def click():  # a short, rounded tick
    out = tone(0.05, 2200, 1500, attack=0.001, release=0.01, curve=9)
    return mix_into(out, tone(0.03, 4400, 3000, attack=0.001, release=0.01, curve=12), gain=0.25)


def tip():  # two bright rising notes
    out = silence(0.22)
    mix_into(out, tone(0.09, freq("E6"), wave_="triangle", curve=4), 0.0)
    return mix_into(out, tone(0.13, freq("B6"), wave_="triangle", curve=4), 0.07)


def scale_up():  # a dialog pops open
    out = tone(0.16, 380, 950, wave_="triangle", curve=2.5, vibrato=0.02, vib_rate=30)
    return mix_into(out, tone(0.12, 760, 1900, curve=3), gain=0.3)


def scale_down():  # and shrinks away
    out = tone(0.16, 950, 380, wave_="triangle", curve=2.5, vibrato=0.02, vib_rate=30)
    return mix_into(out, tone(0.12, 1900, 760, curve=3), gain=0.3)


def grow_loop():  # the counting-up ticker: exactly one second, so it loops without a seam
    out = silence(1.0)
    for i in range(12):
        pitch = (1300, 1550, 1750)[i % 3]
        mix_into(out, tone(0.045, pitch, pitch * 1.15, wave_="triangle", attack=0.001, release=0.01, curve=7),
                 i / 12.0)
    return out


def scene_load():  # a soft airy whoosh with a shimmer on top
    out = noise(0.7, 1, attack=0.3, release=0.35, curve=0.5, sweep=(0.97, 0.75))
    return mix_into(out, tone(0.7, 500, 1400, attack=0.25, release=0.3, curve=1.0, vibrato=0.01), gain=0.15)


def pick_item():  # a chewy pop: a quick upward gulp and a bubble on top
    out = tone(0.09, 260, 880, attack=0.002, release=0.02, curve=3)
    mix_into(out, tone(0.07, 240, 600, wave_="square", duty=0.3, attack=0.002, curve=5), gain=0.15)
    out += silence(0.06)
    return mix_into(out, tone(0.06, 1250, 1600, attack=0.001, release=0.015, curve=5), 0.07, gain=0.55)


def jump():  # a springy boing
    return tone(0.38, 220, 900, wave_="triangle", attack=0.003, release=0.06, curve=2.2, vibrato=0.09, vib_rate=22)


def hit():  # a punchy thump with a crack
    out = tone(0.16, 170, 48, attack=0.001, release=0.03, curve=5)
    mix_into(out, noise(0.04, 2, curve=8, smooth=0.3), gain=0.7)
    return soft_clip([s * 1.6 for s in out])


def damage():  # a crunchier, lower blow
    out = tone(0.22, 230, 70, wave_="square", duty=0.35, attack=0.001, release=0.04, curve=5)
    out = [s * 0.6 for s in out]
    mix_into(out, tone(0.2, 120, 40, attack=0.001, curve=4), gain=0.9)
    mix_into(out, noise(0.08, 3, curve=6, smooth=0.5), gain=0.6)
    return soft_clip([s * 1.4 for s in out])


def attack():  # a swipe and a small thud
    out = noise(0.16, 4, attack=0.03, release=0.05, curve=2, sweep=(0.9, 0.4))
    return mix_into(out, tone(0.1, 200, 80, attack=0.001, curve=5), 0.08, gain=0.8)


def fever():  # a rising whoosh that ends in sparkles
    out = tone(1.0, 180, 1500, wave_="saw", attack=0.05, release=0.15, curve=0.6, glide="exp")
    out = [s * 0.35 for s in out]
    mix_into(out, noise(1.0, 5, attack=0.5, release=0.2, curve=0.3, sweep=(0.95, 0.6)), gain=0.5)
    out += silence(0.45)
    for i, name in enumerate(["C6", "E6", "G6", "C7", "E7"]):
        mix_into(out, tone(0.18, freq(name), wave_="triangle", curve=4), 0.85 + i * 0.07, gain=0.45)
    return out


def win():  # a happy little fanfare
    lead = notes([("C5", 0.11), ("E5", 0.11), ("G5", 0.11), ("C6", 0.22), ("G5", 0.11), ("C6", 0.6)],
                 wave_="square", duty=0.25, curve=1.5)
    harmony = notes([(None, 0.44), ("E5", 0.22), ("D5", 0.11), ("E5", 0.6)], wave_="triangle", curve=1.5)
    bass = notes([("C3", 0.33), ("G3", 0.22), ("C4", 0.71)], wave_="triangle", curve=1.2)
    out = silence(1.4)
    mix_into(out, lead, gain=0.5)
    mix_into(out, harmony, gain=0.4)
    return mix_into(out, bass, gain=0.6)


def lose():  # the sad trombone, slowly down: a soft triangle with a little reed on top
    out = []
    for wave_, gain in (("triangle", 1.0), ("square", 0.25)):
        voice = notes([("G4", 0.32), ("F#4", 0.32), ("F4", 0.32)], wave_=wave_, duty=0.4, curve=1.0)
        voice += tone(1.0, freq("E4"), freq("D#4"), wave_=wave_, duty=0.4, curve=1.2, vibrato=0.025, vib_rate=5)
        out = [a + b * gain for a, b in zip(out, voice)] if out else [b * gain for b in voice]
    return out


def fail():  # a falling, wobbling tone
    return tone(0.85, 640, 110, wave_="triangle", attack=0.005, release=0.1, curve=1.2, vibrato=0.05, vib_rate=9)


# ---- music ---------------------------------------------------------------------------------------

CHORDS = {"C": (0, 4, 7), "G": (7, 11, 14), "Am": (9, 12, 16), "F": (5, 9, 12), "Dm": (2, 5, 9),
          "Em": (4, 7, 11)}


def song(bpm, key, progression, motif, answer, seed):
    """A looping chiptune: square lead, triangle bass, pulse arpeggio and noise drums, one chord a
    bar. `motif` and `answer` are bars of (beat, length in beats, chord tone index, octave) that the
    lead plays over each chord; tails past the end wrap round to the start."""
    beat = 60.0 / bpm
    bars = len(progression)
    out = silence(bars * 4 * beat)
    rnd = random.Random(seed)
    base = midi(key)
    for bar, name in enumerate(progression):
        chord = CHORDS[name]
        at = bar * 4 * beat
        # Bass: root on the beat, fifth off the beat.
        for b in range(8):
            step = chord[0] if b % 2 == 0 else chord[2]
            m = base - 24 + step
            mix_into(out, tone(beat * 0.45, midi_freq(m), wave_="triangle", curve=2), at + b * beat / 2, 0.55,
                     wrap=True)
        # Arpeggio: sixteenth notes up the chord, quiet.
        for s in range(16):
            m = base + 12 + chord[s % 3] + (12 if s % 6 >= 3 else 0)
            mix_into(out, tone(beat * 0.22, midi_freq(m), wave_="square", duty=0.125, curve=5),
                     at + s * beat / 4, 0.09, wrap=True)
        # Lead: the motif, its answer in every fourth bar.
        phrase = answer if bar % 4 == 3 else motif
        for start, length, index, octave in phrase:
            m = base + chord[index % 3] + 12 * (octave + index // 3)
            mix_into(out, tone(length * beat * 0.9, midi_freq(m), wave_="square", duty=0.25, curve=1.6,
                               vibrato=0.004, vib_rate=5.5), at + start * beat, 0.32, wrap=True)
        # Drums: kick on 1 and 3, snare on 2 and 4, hats on the eighths.
        for b in range(4):
            t = at + b * beat
            if b % 2 == 0:
                mix_into(out, tone(0.12, 150, 45, attack=0.001, curve=6), t, 0.7, wrap=True)
            else:
                mix_into(out, noise(0.12, rnd.randrange(1 << 30), curve=7, smooth=0.2), t, 0.35, wrap=True)
            for h in (0, 0.5):
                mix_into(out, noise(0.03, rnd.randrange(1 << 30), curve=9), t + h * beat, 0.12, wrap=True)
    return normalise(soft_clip([s * 0.9 for s in out]), 0.8)


def home_music():  # relaxed and bouncy: 112 bpm in C, 16 bars (about 34 s)
    motif = [(0, 1, 2, 1), (1, 0.5, 1, 1), (1.5, 0.5, 0, 1), (2, 1, 1, 1), (3, 1, 3, 1)]
    answer = [(0, 0.5, 0, 1), (0.5, 0.5, 1, 1), (1, 0.5, 2, 1), (1.5, 0.5, 3, 1), (2, 2, 4, 1)]
    progression = ["C", "G", "Am", "F"] * 3 + ["Dm", "G", "Em", "Am"]
    return song(112, "C5", progression, motif, answer, 11)


def battle_music():  # driving and cheerful: 140 bpm in G, 16 bars (about 27 s)
    motif = [(0, 0.5, 0, 1), (0.5, 0.5, 2, 1), (1, 0.5, 3, 1), (1.5, 0.5, 2, 1), (2, 0.75, 4, 1),
             (2.75, 0.25, 3, 1), (3, 1, 2, 1)]
    answer = [(0, 0.5, 3, 1), (0.5, 0.5, 2, 1), (1, 0.5, 1, 1), (1.5, 0.5, 0, 1), (2, 1, 1, 1), (3, 1, 2, 1)]
    progression = ["Am", "F", "C", "G"] * 3 + ["F", "G", "Em", "Am"]
    return song(140, "G4", progression, motif, answer, 23)


SOUNDS = {
    (UI, "sound_click_ui"): click,
    (UI, "sfx_button_030"): tip,
    (UI, "ui_scale"): scale_up,
    (UI, "ui_scale_disappear"): scale_down,
    (UI, "sound_grow_ui"): grow_loop,
    (UI, "sound_scene_load"): scene_load,
    (RUN, "sound_pick_item"): pick_item,
    (RUN, "sound_jump"): jump,
    (RUN, "sound_hit"): hit,
    (RUN, "sound_damage"): damage,
    (RUN, "sound_attack"): attack,
    (RUN, "sound_fever"): fever,
    (RUN, "sound_win"): win,
    (RUN, "sound_lose"): lose,
    (RUN, "sound_fail"): fail,
    (MUSIC, "pw_home_01"): home_music,
    (MUSIC, "pw_battle_01"): battle_music,
}


def write_ogg(samples, out, quality):
    with tempfile.TemporaryDirectory() as tmp:
        wav = Path(tmp) / "sound.wav"
        with wave.open(str(wav), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))
        out.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run(["oggenc", "--quiet", "-q", str(quality), "-o", str(out), str(wav)], check=True)


def main(names):
    root = Path(__file__).resolve().parent.parent / "Assets/Resources"
    for (folder, name), make in SOUNDS.items():
        if names and name not in names:
            continue
        samples = make()
        if folder != MUSIC:
            samples = normalise(samples)
        out = root / folder / (name + ".ogg")
        write_ogg(samples, out, 1 if folder == MUSIC else 3)
        print(f"{out.relative_to(root)}: {len(samples) / RATE:.2f} s, {out.stat().st_size // 1024} KiB")


if __name__ == "__main__":
    main(set(sys.argv[1:]))
