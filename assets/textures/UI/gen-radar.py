#!/usr/bin/env python3
"""Writes the radar screen's pictures of this folder (PNG, RGBA, 8 bits).

Plain Python 3 (zlib and struct only, through ../pngfile.py); the output is the same on every run. Re-run after
changing it:
    python3 assets/textures/UI/gen-radar.py

radar_disc.png      the screen's face: a dark green glass disc with a bright rim, two range rings and a cross;
                    outside the disc the picture is clear.
radar_beam.png      the beam over the same square: a wedge whose leading edge lies along the right axis (angle 0)
                    and whose afterglow trails counter-clockwise behind it, brightest at the edge; the game turns
                    it clockwise.
radar_dot.png       a round symbol (also the helicopter's mark at the centre), white: the game tints it.
radar_diamond.png, radar_x.png, radar_square.png, radar_triangle.png
                    the other symbols, white, their edges smoothed.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import pngfile  # noqa: E402


def write_png(name, size, pixel):
    """pixel(u, v) -> (r, g, b, a) floats in 0..1, u and v in -1..1 with v up."""
    raw = bytearray()
    for y in range(size):
        raw.append(0)
        for x in range(size):
            u = (x + 0.5) / size * 2.0 - 1.0
            v = 1.0 - (y + 0.5) / size * 2.0
            for c in pixel(u, v):
                raw.append(max(0, min(255, int(round(c * 255.0)))))
    pngfile.write_rgba(os.path.join(HERE, name), size, size, raw)


def smoothstep(a, b, x):
    t = max(0.0, min(1.0, (x - a) / (b - a)))
    return t * t * (3.0 - 2.0 * t)


def coverage(distance, softness):
    """1 inside a shape (distance < 0 at its inside), fading over `softness` at its edge."""
    return 1.0 - smoothstep(-softness, softness, distance)


def disc(u, v):
    r = math.hypot(u, v)
    inside = coverage(r - 0.97, 0.012)
    rim = coverage(abs(r - 0.95) - 0.02, 0.01)
    rings = max(coverage(abs(r - 0.32) - 0.006, 0.008), coverage(abs(r - 0.64) - 0.006, 0.008))
    cross = max(coverage(abs(u) - 0.004, 0.006), coverage(abs(v) - 0.004, 0.006)) * (r < 0.95)
    line = max(rim, 0.55 * rings, 0.4 * cross)
    base = (0.02, 0.12 + 0.06 * (1.0 - r), 0.05)
    g = base[1] + (0.9 - base[1]) * line
    return (base[0] + 0.3 * line, g, base[2] + 0.3 * line, inside * (0.78 + 0.22 * line))


def beam(u, v):
    r = math.hypot(u, v)
    if r > 0.95:
        return (0.0, 0.0, 0.0, 0.0)
    # Angle behind the leading edge, counter-clockwise on screen: the beam sweeps clockwise.
    behind = math.degrees(math.atan2(v, u)) % 360.0
    trail = 1.0 - smoothstep(0.0, 50.0, behind)
    edge = coverage(behind - 1.2, 0.8) if behind < 180.0 else 0.0
    a = max(0.45 * trail * trail, 0.9 * edge) * (1.0 - smoothstep(0.9, 0.95, r))
    return (0.5, 1.0, 0.55, a)


def shape(distance):
    def pixel(u, v):
        return (1.0, 1.0, 1.0, coverage(distance(u, v), 0.06))
    return pixel


def triangle(u, v):
    # Pointing up, its centroid at the centre.
    k = math.sqrt(3.0)
    y = v + 0.15
    return max(-y - 0.55, (k * abs(u) + y) / 2.0 - 0.55)


SHAPES = {
    "radar_dot.png": lambda u, v: math.hypot(u, v) - 0.7,
    "radar_diamond.png": lambda u, v: (abs(u) + abs(v)) / math.sqrt(2.0) - 0.6,
    "radar_x.png": lambda u, v: max(min(abs(u - v), abs(u + v)) / math.sqrt(2.0) - 0.16, max(abs(u), abs(v)) - 0.8),
    "radar_square.png": lambda u, v: max(abs(u), abs(v)) - 0.62,
    "radar_triangle.png": triangle,
}


def main():
    write_png("radar_disc.png", 256, disc)
    write_png("radar_beam.png", 256, beam)
    for name, distance in SHAPES.items():
        write_png(name, 32, shape(distance))


if __name__ == "__main__":
    main()
