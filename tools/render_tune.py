#!/usr/bin/env python3
"""Renders a tune written in ABC notation into a sound file of the asset folder.

    render_tune.py loop TUNE.abc OUT.ogg SOUNDFONT [--peak DB] [--web WEB.ogg QUALITY]
    render_tune.py once TUNE.abc OUT.ogg SOUNDFONT [--peak DB] [--web WEB.ogg QUALITY]

abc2midi turns the notation into MIDI and fluidsynth plays it with a General MIDI soundfont;
sox cuts and levels the result, oggenc compresses it (at quality 4; with --web, the same
rendering once more at the web build's quality, for the site's copy).

A loop has to join its own end without a click, reverb tail and all. So the tune's body is
written three times in a row and the middle one is cut out, sample-exact: its start carries
the tail of the notes before it, which is what the loop's next round needs. The length of one
round comes from the MIDI files of one and two rounds (abc2midi pads the end of a file by a
few ticks, the same however long the file is). Chorus is off (its sweep would not match at
the join); reverb is on.

A single-shot tune (a jingle) is rendered once and keeps its reverb tail, cut where it falls
silent.

Everything is deterministic: the same sources give the same bytes (oggenc gets a fixed
stream serial).
"""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile

RATE = 44100


def fail(message):
    sys.exit(f"render_tune: {message}")


def split_tune(text, path):
    """The header up to and including the K: line, and the body after it."""
    lines = text.splitlines(keepends=True)
    for i, line in enumerate(lines):
        if line.startswith("K:"):
            return "".join(lines[: i + 1]), "".join(lines[i + 1 :])
    fail(f"{path}: no K: line ends the header")


def midi_end_and_tempo(path):
    """(end tick of the longest track, ticks per quarter, microseconds per quarter)."""
    data = open(path, "rb").read()
    if data[:4] != b"MThd":
        fail(f"{path}: not a MIDI file")
    _, tracks, division = struct.unpack(">HHH", data[8:14])
    if division & 0x8000:
        fail(f"{path}: SMPTE time is not supported")
    pos, end_tick, tempos = 14, 0, set()
    for _ in range(tracks):
        if data[pos : pos + 4] != b"MTrk":
            fail(f"{path}: broken track")
        length = struct.unpack(">I", data[pos + 4 : pos + 8])[0]
        q, stop, tick, status = pos + 8, pos + 8 + length, 0, 0

        def vlq():
            nonlocal q
            value = 0
            while True:
                byte = data[q]
                q += 1
                value = (value << 7) | (byte & 0x7F)
                if byte < 0x80:
                    return value

        while q < stop:
            tick += vlq()
            byte = data[q]
            if byte == 0xFF:
                kind = data[q + 1]
                q += 2
                size = vlq()
                if kind == 0x51:
                    tempos.add(int.from_bytes(data[q : q + size], "big"))
                q += size
            elif byte in (0xF0, 0xF7):
                q += 1
                q += vlq()
            else:
                if byte & 0x80:
                    status = byte
                    q += 1
                q += 1 if (status & 0xF0) in (0xC0, 0xD0) else 2
        end_tick = max(end_tick, tick)
        pos = stop
    if len(tempos) != 1:
        fail(f"{path}: a loop needs exactly one tempo (Q:), found {len(tempos)}")
    return end_tick, division, tempos.pop()


def run(*command):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if result.returncode != 0:
        fail(f"{' '.join(command)} failed:\n{result.stdout}")
    return result.stdout


def to_midi(work, name, text):
    abc, mid = os.path.join(work, name + ".abc"), os.path.join(work, name + ".mid")
    with open(abc, "w") as out:
        out.write(text)
    output = run("abc2midi", abc, "-o", mid)
    # abc2midi reports mistakes in the notation but still writes a file: treat them as errors.
    problems = [l for l in output.splitlines() if l.startswith(("Error", "Warning"))]
    if problems:
        fail("\n".join(problems))
    return mid


def synthesise(work, mid, soundfont):
    wav = os.path.join(work, os.path.basename(mid) + ".wav")
    run("fluidsynth", "-n", "-i", "-q", "-C", "0", "-R", "1", "-g", "0.6", "-r", str(RATE),
        "-T", "wav", "-F", wav, soundfont, mid)
    return wav


def render_loop(work, header, body, args, level):
    """One round of the tune as a WAV that joins its own end (see above)."""
    one, ticks, micros = midi_end_and_tempo(to_midi(work, "one", header + body))
    two, _, _ = midi_end_and_tempo(to_midi(work, "two", header + body + body))
    round_ticks = two - one
    samples = round_ticks * micros * RATE / (ticks * 1_000_000)
    if round_ticks <= 0 or abs(samples - round(samples)) > 1e-6:
        fail(f"{args.tune}: one round is {samples} samples; choose a tempo that gives whole "
             "samples (120, 125 or 150 beats a minute do)")
    samples = round(samples)
    wav = synthesise(work, to_midi(work, "three", header + body * 3), args.soundfont)
    loop = os.path.join(work, "loop.wav")
    run("sox", "-R", wav, "-b", "16", loop, "trim", f"{samples}s", f"{samples}s", *level)
    return loop


def encode(wav, out, quality):
    run("oggenc", "-Q", "-q", str(quality), "--serial", "1", "-o", out, wav)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mode", choices=["loop", "once"])
    parser.add_argument("tune")
    parser.add_argument("out")
    parser.add_argument("soundfont")
    parser.add_argument("--peak", type=float, default=-4.0, help="peak level in dBFS")
    parser.add_argument("--web", nargs=2, metavar=("OUT", "QUALITY"),
                        help="also encode the tune at QUALITY into OUT")
    args = parser.parse_args()

    header, body = split_tune(open(args.tune).read(), args.tune)
    work = tempfile.mkdtemp(prefix="tam-tune-")
    try:
        level = ["gain", "-n", str(args.peak)]
        if args.mode == "once":
            wav = synthesise(work, to_midi(work, "once", header + body), args.soundfont)
            # The tail is cut where it has fallen below -50 dB, then faded out over 50 ms.
            cut = os.path.join(work, "cut.wav")
            run("sox", "-R", wav, cut, "reverse", "silence", "1", "0.01", "-50d", "reverse")
            faded = os.path.join(work, "faded.wav")
            run("sox", "-R", cut, "-b", "16", faded, "fade", "q", "0", "-0", "0.05", *level)
            wav = faded
        else:
            wav = render_loop(work, header, body, args, level)
        encode(wav, args.out, 4)
        if args.web:
            encode(wav, args.web[0], args.web[1])
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
