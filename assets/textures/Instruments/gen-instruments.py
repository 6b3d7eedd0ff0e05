#!/usr/bin/env python3
"""Writes the flight instruments' pictures of this folder (PNG, RGBA, 8 bits), the same on every run:
    python3 assets/textures/Instruments/gen-instruments.py

Dials are drawn for a square gauge of side s; the game writes the digits into the window under the centre (from
0.595 s down, 0.4 s wide on the altimeter, 0.29 s on the speedometer) and turns the needles about the centre,
clockwise on screen, from straight up.

altimeter.png       dark dial, ten long ticks (one per 10 m, a turn per 100 m) and four short ones between each
small_needle.png    the altimeter's needle, white, pointing up, with a centre cap
tacho.png           the speedometer's dial: ticks every 5 m/s (25 degrees) from -128 degrees, red beyond 39 m/s
needle.png          the speedometer's needle, orange, pointing up
horizon_strip.png   84 x 512: sky above, ground below the horizon at 252 px from the top, pitch marks every 10 px
horizon_bezel.png   the horizon's bezel: a ring round a clear window (the middle 84 of 128 px) and the helicopter's
                    fixed wings in its centre
board.png           the plate under the three gauges: a dark translucent rounded panel with a light rim
fuel_bar.png        the fuel gauge's fill, red at the empty end to green at the full end (filled from the left)
"""
import math
import os
import sys
import struct

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import pngfile  # noqa: E402
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(name, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) floats in 0..1; rows from the top."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            for c in pixel(x + 0.5, y + 0.5):
                raw.append(max(0, min(255, int(round(c * 255.0)))))

    pngfile.write_rgba(os.path.join(HERE, name), width, height, raw)


def clamp01(x):
    return max(0.0, min(1.0, x))


def over(top, bottom):
    """Alpha compositing of two (r, g, b, a) colours."""
    a = top[3] + bottom[3] * (1.0 - top[3])
    if a <= 0.0:
        return (0.0, 0.0, 0.0, 0.0)
    return tuple((top[i] * top[3] + bottom[i] * bottom[3] * (1.0 - top[3])) / a for i in range(3)) + (a,)


def cover(d):
    """Coverage of a pixel whose centre lies d px inside (positive) or outside an edge: one pixel of smoothing."""
    return clamp01(d + 0.5)


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = clamp01(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def tint(colour, alpha):
    return colour[:3] + (colour[3] * alpha,)


SIZE = 128
C = SIZE / 2.0
FACE = (0.07, 0.09, 0.12, 1.0)
RIM = (0.72, 0.76, 0.80, 1.0)
TICK = (0.93, 0.95, 0.97, 1.0)
WINDOW = (0.0, 0.0, 0.0, 1.0)


def dial(ticks, window_half_width, red_from=None):
    """A round dial. `ticks`: (angle degrees clockwise from up, inner radius, width) for each tick."""
    def pixel(x, y):
        r = math.hypot(x - C, y - C)
        out = (0.0, 0.0, 0.0, 0.0)
        out = over(tint(RIM, cover(62.0 - r)), out)
        out = over(tint(FACE, cover(58.0 - r)), out)
        ang = math.degrees(math.atan2(x - C, C - y))
        if red_from is not None and 44.0 <= r <= 55.0:
            lo, hi = red_from
            if lo <= ang <= hi:
                out = over(tint((0.85, 0.15, 0.12, 1.0), cover(55.0 - r) * cover(r - 44.0)), out)
        for angle, inner, width in ticks:
            a = math.radians(angle)
            ax, ay = C + math.sin(a) * inner, C - math.cos(a) * inner
            bx, by = C + math.sin(a) * 55.0, C - math.cos(a) * 55.0
            d = segment_distance(x, y, ax, ay, bx, by)
            out = over(tint(TICK, cover(width / 2.0 - d)), out)
        # The digits' window under the centre.
        top, bottom = SIZE * 0.595 - 1.0, SIZE * 0.595 + SIZE / 7.0 * 1.1 + 1.0
        if top <= y <= bottom and abs(x - C) <= window_half_width:
            inside = min(y - top, bottom - y, window_half_width - abs(x - C))
            out = over(tint(WINDOW, 0.85 * cover(inside)), out)
        return out
    return pixel


def needle(colour, length, width):
    def pixel(x, y):
        d = segment_distance(x, y, C, C + 10.0, C, C - length)
        # Tapered: full width at the centre, a third of it at the tip.
        along = clamp01((C - y) / length)
        half = width / 2.0 * (1.0 - 0.66 * along)
        out = tint(colour, cover(half - d))
        cap = math.hypot(x - C, y - C)
        out = over(tint((0.25, 0.27, 0.30, 1.0), cover(5.0 - cap)), out)
        return out
    return pixel


def altimeter():
    ticks = []
    for i in range(50):
        major = i % 5 == 0
        ticks.append((i * 360.0 / 50.0, 42.0 if major else 49.0, 3.0 if major else 1.5))
    return dial(ticks, SIZE * 0.2)


def tacho():
    ticks = []
    v = 0.0
    while -128.0 + 5.0 * v <= 128.0:
        major = int(v) % 10 == 0
        ticks.append((-128.0 + 5.0 * v, 42.0 if major else 47.0, 3.0 if major else 2.0))
        v += 5.0
    return dial(ticks, SIZE / 7.0, red_from=(-128.0 + 5.0 * 39.0, 128.0))


def horizon_strip(x, y):
    horizon = 252.0
    if y < horizon:
        t = clamp01((horizon - y) / horizon)
        sky = (0.36 + 0.12 * (1 - t), 0.62 + 0.12 * (1 - t), 0.92, 1.0)
        out = sky
    else:
        t = clamp01((y - horizon) / (512.0 - horizon))
        out = (0.55 - 0.2 * t, 0.36 - 0.14 * t, 0.18 - 0.06 * t, 1.0)
    out = over(tint(TICK, cover(1.2 - abs(y - horizon))), out)
    for k in range(1, 9):
        for sign in (-1, 1):
            ly = horizon + sign * 10.0 * k
            half = 14.0 if k % 2 == 0 else 8.0
            if abs(x - 42.0) <= half:
                out = over(tint(TICK, 0.8 * cover(0.7 - abs(y - ly))), out)
    return out


def horizon_bezel(x, y):
    r = math.hypot(x - C, y - C)
    out = (0.0, 0.0, 0.0, 0.0)
    out = over(tint(RIM, cover(62.0 - r)), out)
    out = over(tint(FACE, cover(58.0 - r)), out)
    # The clear window, with a thin dark edge.
    clear = cover(41.0 - r)
    out = tint(out, 1.0 - clear)
    out = over(tint((0.0, 0.0, 0.0, 0.6), cover(1.0 - abs(r - 41.5))), out)
    # The helicopter's fixed symbol: two wings and a centre dot, orange.
    orange = (1.0, 0.55, 0.1, 1.0)
    wings = min(segment_distance(x, y, C - 26.0, C, C - 9.0, C), segment_distance(x, y, C + 9.0, C, C + 26.0, C))
    out = over(tint(orange, cover(1.6 - wings)), out)
    out = over(tint(orange, cover(2.5 - r)), out)
    return out


def board(x, y, w=512, h=160, radius=28.0):
    qx = max(abs(x - w / 2.0) - (w / 2.0 - radius), 0.0)
    qy = max(abs(y - h / 2.0) - (h / 2.0 - radius), 0.0)
    inside = radius - math.hypot(qx, qy)
    out = tint((0.05, 0.07, 0.11, 0.78), cover(inside))
    out = over(tint((0.55, 0.70, 0.85, 0.6), cover(inside) * cover(2.0 - inside)), out)
    return out


def fuel_bar(x, y, w=128):
    t = x / w
    red, yellow, green = (0.9, 0.15, 0.1), (1.0, 0.8, 0.15), (0.25, 0.85, 0.3)
    if t < 0.5:
        c = tuple(red[i] + (yellow[i] - red[i]) * t * 2.0 for i in range(3))
    else:
        c = tuple(yellow[i] + (green[i] - yellow[i]) * (t - 0.5) * 2.0 for i in range(3))
    return c + (1.0,)


def main():
    write_png("altimeter.png", SIZE, SIZE, altimeter())
    write_png("small_needle.png", SIZE, SIZE, needle((0.95, 0.96, 0.98, 1.0), 44.0, 4.0))
    write_png("tacho.png", SIZE, SIZE, tacho())
    write_png("needle.png", SIZE, SIZE, needle((1.0, 0.45, 0.1, 1.0), 50.0, 5.0))
    write_png("horizon_strip.png", 84, 512, horizon_strip)
    write_png("horizon_bezel.png", SIZE, SIZE, horizon_bezel)
    write_png("board.png", 512, 160, board)
    write_png("fuel_bar.png", 128, 16, fuel_bar)


if __name__ == "__main__":
    main()
