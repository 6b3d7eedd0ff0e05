#!/usr/bin/env python3
"""Writes the effect and sky textures of this folder (PNG, RGBA, 8 bits).

Plain Python 3 (zlib and struct only); the output is the same on every run. Re-run after changing it:
    python3 assets/textures/gen-textures.py

Effects/heli_shadow.png  the helicopter's ground shadow seen from above: a soft dark body under a faint rotor disc
                         with two blades; drawn black, its alpha times the shadow alpha the game sets.
Effects/rotor_blur.png   the main rotor's blur in flight, for the disc mesh: the swept disc all but clear and a faint
                         grey ring where the blade tips run; drawn translucent.
Sky/sky_gradient.png     the sky dome's colours from the zenith (top row) through the horizon (middle row) to the
                         ground haze (bottom row), for the dome's sphere texture coordinates.
UI/hud_arrow.png         the HUD's direction arrow beside the objective line, pointing up (the game turns it towards
                         the target): a yellow arrowhead with a dark rim, its edges smoothed.
Sky/clouds.png           a band of soft cumulus around the dome (around = across, zenith to nadir = down), white,
                         its alpha the cloud cover; tileable across.
"""
import math
import os
import sys
import struct

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pngfile  # noqa: E402
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) floats in 0..1; rows from the top."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            for c in pixel(x, y):
                raw.append(max(0, min(255, int(round(c * 255.0)))))

    pngfile.write_rgba(path, width, height, raw)


def smoothstep(a, b, x):
    t = max(0.0, min(1.0, (x - a) / (b - a)))
    return t * t * (3.0 - 2.0 * t)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


# --- the helicopter's shadow ---------------------------------------------------------------------------------------

def shadow(x, y, size=128):
    # Centre of the texel in -1..1 (the plane mesh spans the whole texture).
    u = (x + 0.5) / size * 2.0 - 1.0
    v = (y + 0.5) / size * 2.0 - 1.0
    r = math.hypot(u, v)
    body = 0.62 * (1.0 - smoothstep(0.08, 0.42, r))          # cabin and engine, blurred by the light's spread
    disc = 0.16 * (1.0 - smoothstep(0.86, 0.97, r))          # the rotor disc's blur
    blade = 0.0
    for bu, bv in ((u, v), (v, -u)):                         # two blades across the disc
        across = abs(bv)
        along = abs(bu)
        width = 0.045
        blade = max(blade, 0.55 * (1.0 - smoothstep(width * 0.5, width, across)) * (1.0 - smoothstep(0.84, 0.96, along)))
    a = 1.0 - (1.0 - body) * (1.0 - disc) * (1.0 - blade)
    return (0.0, 0.0, 0.0, a)


# --- the rotor blur ------------------------------------------------------------------------------------------------

def rotor_blur(x, y, size=256):
    # Seen from the chase camera the disc lies between the camera and much of what the player looks at, so the
    # swept area stays all but clear; only the tip path shows the rotor's size.
    u = (x + 0.5) / size * 2.0 - 1.0
    v = (y + 0.5) / size * 2.0 - 1.0
    r = math.hypot(u, v)
    edge = 1.0 - smoothstep(0.96, 1.0, r)
    swept = 0.05 * smoothstep(0.1, 0.2, r) * edge             # the hub has its own mesh
    tips = 0.2 * smoothstep(0.84, 0.93, r) * edge
    a = 1.0 - (1.0 - swept) * (1.0 - tips)
    return (0.16, 0.16, 0.17, a)


# --- the sky dome --------------------------------------------------------------------------------------------------

# (elevation in degrees, colour): a clear but hazy sky, deep blue overhead, pale and warm at the horizon, then the
# ground haze below it (what shows through gaps under the horizon is the fog, not a black void).
SKY = [
    (90.0, (0.27, 0.43, 0.68)),
    (45.0, (0.40, 0.56, 0.76)),
    (18.0, (0.59, 0.70, 0.82)),
    (5.0, (0.76, 0.80, 0.84)),
    (0.0, (0.84, 0.84, 0.82)),
    (-3.0, (0.74, 0.76, 0.75)),
    (-90.0, (0.52, 0.55, 0.54)),
]


def sky_colour(elevation):
    for (e0, c0), (e1, c1) in zip(SKY, SKY[1:]):
        if elevation >= e1:
            t = (e0 - elevation) / (e0 - e1)
            t = t * t * (3.0 - 2.0 * t)
            return mix(c0, c1, t)
    return SKY[-1][1]


def sky(x, y, height=256):
    v = (y + 0.5) / height                                   # 0 zenith, 0.5 horizon, 1 nadir
    elevation = 90.0 - 180.0 * v
    return sky_colour(elevation) + (1.0,)


# --- clouds --------------------------------------------------------------------------------------------------------

def hash2(ix, iy, seed):
    h = (ix * 374761393 + iy * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def value_noise(x, y, period, seed):
    """Smooth value noise, periodic in x with `period` lattice cells."""
    ix, iy = math.floor(x), math.floor(y)
    fx, fy = x - ix, y - iy
    sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    a = hash2(ix % period, iy, seed)
    b = hash2((ix + 1) % period, iy, seed)
    c = hash2(ix % period, iy + 1, seed)
    d = hash2((ix + 1) % period, iy + 1, seed)
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy


def fbm(u, v, seed):
    total, amp, norm = 0.0, 1.0, 0.0
    cells = 16
    for octave in range(5):
        total += amp * value_noise(u * cells, v * cells, cells, seed + octave)
        norm += amp
        amp *= 0.5
        cells *= 2
    return total / norm


def clouds(x, y, width=512, height=256):
    u = (x + 0.5) / width
    v = (y + 0.5) / height
    elevation = 90.0 - 180.0 * v
    # Cover: a band low over the horizon, thinning overhead, none below the horizon.
    band = smoothstep(0.5, 4.0, elevation) * (1.0 - 0.75 * smoothstep(20.0, 55.0, elevation))
    # Squash the noise a little towards the horizon so the distant clouds lie flatter.
    n = fbm(u, v * 2.0 * (1.0 + 0.6 * (1.0 - smoothstep(0.0, 30.0, elevation))), 11)
    density = smoothstep(0.50, 0.72, n) * band
    # Lit tops, slightly grey undersides.
    shade = 0.86 + 0.14 * smoothstep(0.55, 0.8, n)
    return (shade, shade, shade * 1.01, density * 0.92)


def arrow_distance(px, py):
    """Signed distance (negative inside) to the arrow polygon, in units of the picture's side."""
    # An arrowhead on a short shaft, tip at the top, in a unit square with y down.
    poly = [(0.5, 0.06), (0.9, 0.52), (0.64, 0.52), (0.64, 0.94), (0.36, 0.94), (0.36, 0.52), (0.1, 0.52)]
    inside = False
    best = 1e9
    n = len(poly)
    for i in range(n):
        ax, ay = poly[i]
        bx, by = poly[(i + 1) % n]
        if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
            inside = not inside
        ex, ey = bx - ax, by - ay
        t = max(0.0, min(1.0, ((px - ax) * ex + (py - ay) * ey) / (ex * ex + ey * ey)))
        dx, dy = px - (ax + t * ex), py - (ay + t * ey)
        best = min(best, math.sqrt(dx * dx + dy * dy))
    return -best if inside else best


def hud_arrow(x, y, size=64):
    d = arrow_distance((x + 0.5) / size, (y + 0.5) / size) * size
    rim = 2.5  # px of dark rim inside the edge
    alpha = 1.0 - smoothstep(-0.5, 0.5, d)
    fill = smoothstep(-rim - 0.5, -rim + 0.5, -d)
    return mix((0.12, 0.1, 0.05), (1.0, 0.82, 0.2), fill) + (alpha,)


if __name__ == "__main__":
    write_png(os.path.join(HERE, "Effects", "heli_shadow.png"), 128, 128, shadow)
    write_png(os.path.join(HERE, "Effects", "rotor_blur.png"), 256, 256, rotor_blur)
    write_png(os.path.join(HERE, "Sky", "sky_gradient.png"), 8, 256, sky)
    write_png(os.path.join(HERE, "Sky", "clouds.png"), 512, 256, clouds)
    write_png(os.path.join(HERE, "UI", "hud_arrow.png"), 64, 64, hud_arrow)
