"""The game's sounds, synthesized from scratch into audio/*.wav (16-bit PCM, 44.1 kHz, mono):

  click.wav    a soft tap for buttons
  cash.wav     coins dropping onto a counter
  deny.wav     a short low buzz when money or energy is short
  prison.wav   a cell door slamming shut with its latch
  caught.wav   a police siren for the arrest screen, 2 s, looping seamlessly
  studio.wav   a bright rising chime when something is bought or recorded
  engine.wav   a car's starter turning and the engine catching, then idling
  door.wav     house keys jingling, the lock turning and the door opening
  sad.wav      a slow piano piece in A minor for the death screen, 12 s, looping seamlessly

Each WAV is then encoded into audio/<name>.ogg (Ogg Vorbis, by oggenc from Debian's vorbis-tools),
which the game plays: a tenth of the size, for the page's download. The WAVs stay beside them as the
sources the asset tests read.

Everything is made with the standard library; the sounds are rendered in parallel processes, and
skipped altogether when this file has not changed since they were last written.
"""
import array
import concurrent.futures
import math
import pathlib
import random
import shutil
import subprocess
import wave

import svgkit

RATE = 44100
TAU = 2 * math.pi


def silence(seconds: float) -> list:
    return [0.0] * int(seconds * RATE)


def mix(buf: list, part: list, at: float, gain: float = 1.0, wrap: bool = False) -> None:
    """Adds PART into BUF starting AT seconds; with WRAP, what runs past the end starts over at 0."""
    start = int(at * RATE)
    n = len(buf)
    if wrap:
        for i, v in enumerate(part):
            buf[(start + i) % n] += v * gain
    else:
        end = min(n, start + len(part))
        for i in range(start, end):
            buf[i] += part[i - start] * gain


def tone(freq: float, seconds: float, decay: float, partials=((1, 1.0),), attack: float = 0.004,
         detune: float = 0.0) -> list:
    """A struck tone: sine partials (ratio, level), each dying away faster the higher it is."""
    n = int(seconds * RATE)
    out = [0.0] * n
    for ratio, level in partials:
        f = freq * ratio * (1 + detune * (ratio - 1) ** 2)
        if f >= RATE / 2:
            continue
        step = TAU * f / RATE
        k = math.exp(-1.0 / (decay * RATE / (1 + 0.45 * (ratio - 1))))
        env = level
        phase = 0.0
        sin = math.sin
        for i in range(n):
            out[i] += env * sin(phase)
            phase += step
            env *= k
    a = max(1, int(attack * RATE))
    for i in range(min(a, n)):
        out[i] *= i / a
    return release(out)


def release(out: list, seconds: float = 0.012) -> list:
    """Fades the last few milliseconds to silence, so a cut-off tail never clicks."""
    n = min(len(out), int(seconds * RATE))
    for i in range(n):
        out[len(out) - 1 - i] *= i / n
    return out


def noise_burst(seconds: float, decay: float, rng: random.Random, smooth: float = 0.0) -> list:
    """Noise that dies away; SMOOTH (0..1) runs it through a one-pole low-pass."""
    n = int(seconds * RATE)
    out = [0.0] * n
    k = math.exp(-1.0 / (decay * RATE))
    env = 1.0
    prev = 0.0
    for i in range(n):
        v = rng.uniform(-1, 1)
        prev = prev * smooth + v * (1 - smooth)
        out[i] = prev * env
        env *= k
    return release(out, 0.004)


def normalise(buf: list, peak: float = 0.85) -> list:
    top = max(1e-9, max(abs(v) for v in buf))
    return [v * peak / top for v in buf]


def fade_out(buf: list, seconds: float) -> list:
    n = min(len(buf), int(seconds * RATE))
    for i in range(n):
        buf[len(buf) - n + i] *= 1 - i / n
    return buf


def write_wav(path: pathlib.Path, buf: list) -> None:
    samples = array.array("h", (int(max(-1.0, min(1.0, v)) * 32767) for v in buf))
    tmp = path.with_name(path.name + ".tmp")
    with wave.open(str(tmp), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(samples.tobytes())
    tmp.replace(path)


def midi(note: int) -> float:
    return 440.0 * 2 ** ((note - 69) / 12)


# --- the sounds ------------------------------------------------------------------------------

def click() -> list:
    """A soft, short tap: a muted knock with a touch of high click."""
    rng = random.Random(1)
    buf = silence(0.07)
    mix(buf, tone(1250, 0.07, 0.012, ((1, 1.0), (2.3, 0.25))), 0)
    mix(buf, noise_burst(0.01, 0.002, rng, 0.5), 0, 0.35)
    mix(buf, tone(420, 0.06, 0.015), 0, 0.5)
    return fade_out(normalise(buf, 0.6), 0.01)


def cash() -> list:
    """Coins: a handful of bright metal clinks tumbling onto each other."""
    rng = random.Random(7)
    buf = silence(0.75)
    coin = ((1, 1.0), (2.76, 0.6), (5.4, 0.35), (8.93, 0.2))
    hits = [0.0, 0.07, 0.12, 0.2, 0.26, 0.34, 0.45]
    for i, at in enumerate(hits):
        f = rng.uniform(2300, 3400)
        mix(buf, tone(f, 0.3, 0.05 + rng.uniform(0, 0.05), coin), at, 1.0 - i * 0.09)
        mix(buf, noise_burst(0.006, 0.0015, rng), at, 0.3)
    return fade_out(normalise(buf, 0.7), 0.05)


def deny() -> list:
    """A low, short buzz: a band-limited square wave with a quick swell and fall."""
    seconds = 0.28
    n = int(seconds * RATE)
    buf = [0.0] * n
    f = 98.0
    for h in range(1, 16, 2):
        step = TAU * f * h / RATE
        for i in range(n):
            buf[i] += math.sin(step * i) / h
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / 0.01) * (1 - t / seconds) ** 0.6
        tremolo = 0.8 + 0.2 * math.sin(TAU * 28 * t)
        buf[i] *= env * tremolo
    return normalise(buf, 0.55)


def prison() -> list:
    """A heavy barred door slamming: the boom, a ring of metal, then the latch dropping."""
    rng = random.Random(3)
    buf = silence(1.6)
    n = int(0.6 * RATE)
    boom = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 48 + 60 * math.exp(-t * 18)
        phase += TAU * f / RATE
        boom[i] = math.sin(phase) * math.exp(-t * 7)
    mix(buf, boom, 0, 1.0)
    mix(buf, noise_burst(0.25, 0.04, rng, 0.6), 0, 0.7)
    ring = ((1, 1.0), (1.58, 0.7), (2.72, 0.5), (4.1, 0.3), (5.9, 0.2))
    mix(buf, tone(310, 1.5, 0.35, ring, detune=0.01), 0, 0.45)
    mix(buf, tone(455, 1.2, 0.25, ring), 0.004, 0.25)
    latch = ((1, 1.0), (2.4, 0.6), (3.9, 0.4))
    mix(buf, noise_burst(0.03, 0.006, rng, 0.2), 0.42, 0.5)
    mix(buf, tone(1400, 0.3, 0.05, latch), 0.42, 0.35)
    mix(buf, tone(900, 0.3, 0.06, latch), 0.47, 0.3)
    return fade_out(normalise(buf, 0.85), 0.2)


def caught() -> list:
    """A police siren's wail for the arrest screen, two seconds that loop without a seam: the pitch
    sweeps up and down once per loop, and the mean pitch times the loop is a whole number of
    cycles, so the wave meets its own start exactly."""
    seconds = 2.0
    n = int(seconds * RATE)
    mean, depth = 1000.0, 380.0
    buf = [0.0] * n
    for i in range(n):
        t = i / RATE
        # Phase = the integral of mean + depth * sin(2 pi t / T).
        phase = TAU * (mean * t + depth * seconds / TAU * (1 - math.cos(TAU * t / seconds)))
        buf[i] = (math.sin(phase) + 0.35 * math.sin(2 * phase) + 0.15 * math.sin(3 * phase)) * \
            (0.85 + 0.15 * math.sin(TAU * 4 * t))
    return normalise(buf, 0.6)


def studio() -> list:
    """A bright, rising three-note chime (C, E, G and the octave) with a bell's glow."""
    buf = silence(1.4)
    bell = ((1, 1.0), (2.0, 0.35), (3.01, 0.12), (4.2, 0.06))
    for i, note in enumerate((72, 76, 79, 84)):
        mix(buf, tone(midi(note), 1.2 - i * 0.1, 0.35, bell), i * 0.09, 1.0 - i * 0.1)
    return fade_out(normalise(buf, 0.7), 0.25)


def engine() -> list:
    """The starter grinds, the engine catches with a rev, then settles into a steady idle."""
    rng = random.Random(5)
    seconds = 2.6
    n = int(seconds * RATE)
    buf = [0.0] * n
    phase = 0.0
    starter_phase = 0.0
    lp = 0.0
    for i in range(n):
        t = i / RATE
        # Starter motor: a whine pulsed by the engine's compression strokes.
        if t < 0.75:
            starter_phase += TAU * (190 + 30 * t) / RATE
            pulse = 0.5 + 0.5 * math.sin(TAU * 9 * t)
            grind = 0.6 * math.sin(starter_phase) + 0.4 * rng.uniform(-1, 1)
            buf[i] += 0.4 * grind * pulse * min(1, t / 0.03) * (1 - max(0.0, t - 0.6) / 0.15)
        # The engine: firing pulses whose rate rises on the rev and falls to idle.
        if t >= 0.6:
            u = t - 0.6
            rpm_hz = 28 + 42 * math.exp(-((u - 0.35) ** 2) / 0.05) + 4 * min(1, u / 0.3)
            phase += TAU * rpm_hz / RATE
            firing = max(0.0, math.sin(phase)) ** 3
            lp = lp * 0.92 + rng.uniform(-1, 1) * 0.08
            body = firing * (0.8 + 0.4 * lp * 6) + 0.3 * math.sin(phase * 2)
            buf[i] += body * min(1, u / 0.05) * 0.9
    # Soften the harsh edges of the firing pulses.
    out = [0.0] * n
    acc = 0.0
    for i, v in enumerate(buf):
        acc = acc * 0.86 + v * 0.14
        out[i] = acc
    return fade_out(normalise(out, 0.8), 0.4)


def door() -> list:
    """Keys jingle, the lock turns with two clicks, and the door swings open with a soft thud."""
    rng = random.Random(11)
    buf = silence(1.5)
    key = ((1, 1.0), (2.9, 0.5), (5.1, 0.3))
    t = 0.0
    while t < 0.45:
        mix(buf, tone(rng.uniform(3500, 6000), 0.12, 0.02, key), t, rng.uniform(0.3, 0.7))
        t += rng.uniform(0.02, 0.06)
    for at, f in ((0.6, 1800), (0.72, 1300)):
        mix(buf, noise_burst(0.02, 0.004, rng, 0.3), at, 0.6)
        mix(buf, tone(f, 0.12, 0.02, ((1, 1.0), (2.2, 0.5))), at, 0.5)
    mix(buf, tone(95, 0.5, 0.09, ((1, 1.0), (2.1, 0.3))), 0.95, 0.8)
    mix(buf, noise_burst(0.3, 0.06, rng, 0.85), 0.95, 0.6)
    return fade_out(normalise(buf, 0.75), 0.2)


def piano(note: int, seconds: float) -> list:
    """A soft piano-like note: a hammer's brightness that mellows as the string rings on."""
    partials = ((1, 1.0), (2, 0.45), (3, 0.22), (4, 0.12), (5, 0.06), (6, 0.03))
    f = midi(note)
    out = tone(f, seconds, 1.6 if note < 60 else 1.2, partials, attack=0.006, detune=0.0004)
    # Two strings a hair apart give the slow beating of a real piano.
    second = tone(f * 1.0015, seconds, 1.5 if note < 60 else 1.1, partials[:3], attack=0.006)
    return [a + 0.5 * b for a, b in zip(out, second)]


def pad(note: int, seconds: float) -> list:
    """A warm sustained tone: two slightly detuned sines with a slow swell and fade."""
    n = int(seconds * RATE)
    f = midi(note)
    s1, s2 = TAU * f / RATE, TAU * f * 1.004 / RATE
    out = [0.0] * n
    for i in range(n):
        t = i / n
        env = math.sin(math.pi * t) ** 2
        out[i] = env * (math.sin(s1 * i) + 0.7 * math.sin(s2 * i) + 0.2 * math.sin(2 * s1 * i))
    return out


def sad() -> list:
    """Am - F - C - E, three seconds each: broken chords under a slow falling melody. Notes that
    ring past the end wrap around to the start, so the piece loops without a seam."""
    seconds = 12.0
    buf = silence(seconds)
    chords = [(45, 52, 57, 60, 52, 57), (41, 48, 53, 57, 48, 53), (48, 55, 60, 64, 55, 60),
              (40, 47, 52, 56, 47, 52)]
    cache = {}

    def note(n, length):
        key = (n, length)
        if key not in cache:
            cache[key] = piano(n, length)
        return cache[key]

    for c, chord in enumerate(chords):
        for k, n in enumerate(chord):
            mix(buf, note(n, 2.4), c * 3 + k * 0.5, 0.32 if k else 0.42, wrap=True)
    # A soft pad holds each chord underneath: slow swell, slow fade, overlapping the next chord.
    for c, chord in enumerate(chords):
        for n in (chord[1] + 12, chord[2] + 12, chord[3]):
            mix(buf, pad(n, 4.0), c * 3 - 0.4, 0.05, wrap=True)
    melody = [(0, 76, 1.5), (1.5, 74, 0.5), (2, 72, 1), (3, 69, 1.5), (4.5, 72, 0.5), (5, 77, 1),
              (6, 76, 1), (7, 67, 1), (8, 72, 1), (9, 71, 1.5), (10.5, 68, 0.5), (11, 71, 1)]
    for at, n, length in melody:
        mix(buf, note(n, 2.6), at, 0.55, wrap=True)
    # A little room: two soft echoes, also wrapping around.
    size = len(buf)
    room = list(buf)
    for delay, gain in ((0.23, 0.22), (0.41, 0.12)):
        d = int(delay * RATE)
        for i in range(size):
            room[i] += buf[i - d] * gain
    return normalise(room, 0.7)


SOUNDS = {"click": click, "cash": cash, "deny": deny, "prison": prison, "caught": caught, "studio": studio,
          "engine": engine, "door": door, "sad": sad}


# The Vorbis encoder (Debian's vorbis-tools) and its quality: 2 is about 64 kbit/s for these
# mono sounds, with no loss a phone's speaker could tell.
OGGENC_PACKAGE = "vorbis-tools"
OGG_QUALITY = "2"


def oggenc() -> str:
    return shutil.which("oggenc") or ""


def render(name: str, path: str) -> str:
    wav = pathlib.Path(path)
    write_wav(wav, SOUNDS[name]())
    ogg = wav.with_suffix(".ogg")
    tmp = ogg.with_name(ogg.name + ".tmp")
    subprocess.run([oggenc(), "--quiet", "-q", OGG_QUALITY, "-o", str(tmp), str(wav)], check=True)
    tmp.replace(ogg)
    return name


def build(out: pathlib.Path, rasterize) -> None:
    audio = out / "audio"
    audio.mkdir(parents=True, exist_ok=True)
    stamp = svgkit.work_dir(out, "audio") / "audio.hash"
    fingerprint = svgkit.source_hash(pathlib.Path(__file__))
    current = stamp.exists() and stamp.read_text() == fingerprint
    todo = [name for name in SOUNDS
            if not current or not (audio / f"{name}.wav").exists() or not (audio / f"{name}.ogg").exists()]
    if not todo:
        return
    with concurrent.futures.ProcessPoolExecutor(min(len(todo), 8)) as pool:
        for future in [pool.submit(render, name, str(audio / f"{name}.wav")) for name in todo]:
            future.result()
    stamp.write_text(fingerprint)
