#!/usr/bin/env python3
"""Writes the pictures of the mission screens and of the second action button (PNG, RGBA, 8 bits).

Plain Python 3 (zlib and struct only); the output is the same on every run. Re-run after changing it:
    python3 assets/textures/ui/gen-ui.py

star_on.png, star_off.png   a five-pointed star, gold (earned) or a dark translucent grey (not earned)
ladder0/1, bucket0/1,       the second button's tool, off (0: grey on a dark disc) and on (1: white on a coloured
docker0/1, rocket0/1        disc): rope ladder, water bucket, magnet, rockets
go.png, retry.png,          icons of the screens' buttons: forward arrow, circular arrow, cross, house
abort.png, home.png
water_gauge.png             the firefighting bucket's gauge (drawn 150 x 18 at the layout's scale): a light rim, a
                            dark frame and a clear window where the fill shows; water_fill.png, the water
                            stretched into the window (a blue band, lighter at its top)
"""
import math
import os
import sys
import struct

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import pngfile  # noqa: E402
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SS = 3  # samples per pixel side, for smooth edges


def write_png(name, size, shade, height=None):
    """shade(u, v) -> (r, g, b, a) in 0..1 with u, v in -1..1 (v down); supersampled. `height` (px) makes it a
    rectangle of `size` by `height`."""
    width = size
    height = height or size
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    u = ((x + (sx + 0.5) / SS) / width) * 2.0 - 1.0
                    v = ((y + (sy + 0.5) / SS) / height) * 2.0 - 1.0
                    r, g, b, a = shade(u, v)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SS * SS
            a = acc[3] / n
            rgb = [c / acc[3] if acc[3] > 0 else 0.0 for c in acc[:3]]
            for c in rgb + [a]:
                raw.append(max(0, min(255, int(round(c * 255.0)))))

    pngfile.write_rgba(os.path.join(HERE, name), width, height, raw)


# --- shapes: each returns True inside ----------------------------------------------------------------------------

def in_star(u, v, outer=0.95, inner=0.40):
    r = math.hypot(u, v)
    if r < 1e-6:
        return True
    a = math.atan2(u, -v)  # 0 at the top, clockwise
    sector = 2.0 * math.pi / 5.0
    t = (a % sector) / sector  # 0..1 across one point
    # The edge runs from the tip (t = 0 or 1, radius outer) to the notch (t = 0.5, radius inner) in straight lines.
    k = abs(t - 0.5) * 2.0  # 0 at the notch, 1 at the tip
    ang = sector * 0.5 * (1.0 - k)
    tip = (0.0, outer)
    notch = (math.sin(sector * 0.5) * inner, math.cos(sector * 0.5) * inner)
    # Radius of the straight edge at angle `ang` from the tip direction.
    px, py = notch
    dx, dy = px - tip[0], py - tip[1]
    sa, ca = math.sin(ang), math.cos(ang)
    # Ray (sa, ca) * s meets tip + (dx, dy) * w.
    det = sa * (-dy) - ca * (-dx)
    if abs(det) < 1e-9:
        return r <= outer
    s = (tip[0] * (-dy) - tip[1] * (-dx)) / det
    return r <= s


def box(u, v, x0, y0, x1, y1):
    return x0 <= u <= x1 and y0 <= v <= y1


def ring(u, v, cx, cy, r0, r1):
    d = math.hypot(u - cx, v - cy)
    return r0 <= d <= r1


def in_ladder(u, v):
    rails = box(u, v, -0.42, -0.62, -0.30, 0.62) or box(u, v, 0.30, -0.62, 0.42, 0.62)
    rungs = any(box(u, v, -0.30, y - 0.05, 0.30, y + 0.05) for y in (-0.45, -0.15, 0.15, 0.45))
    return rails or rungs


def in_bucket(u, v):
    # A pail wider at the top, with a handle arc over it.
    if -0.15 <= v <= 0.6:
        half = 0.5 - (v + 0.15) * 0.2
        if abs(u) <= half:
            return True
    return ring(u, v, 0.0, -0.15, 0.42, 0.52) and v <= -0.15


def magnet_part(u, v):
    """0 outside, 1 body, 2 tip."""
    d = math.hypot(u, v + 0.05)
    if v <= -0.05 and 0.22 <= d <= 0.58:
        return 1
    if box(u, v, -0.58, -0.05, -0.22, 0.62) or box(u, v, 0.22, -0.05, 0.58, 0.62):
        return 2 if v >= 0.35 else 1
    return 0


def in_rocket(u, v):
    # A rocket pointing up and to the right: rotate the frame by 45 degrees.
    c = math.cos(math.radians(45.0))
    x = c * u - c * v
    y = c * u + c * v
    body = abs(y) <= 0.16 and -0.55 <= x <= 0.40
    nose = 0.40 <= x <= 0.70 and abs(y) <= 0.16 * (0.70 - x) / 0.30
    fins = -0.60 <= x <= -0.30 and abs(y) <= 0.16 + (-(x) - 0.30) * 0.9
    return body or nose or fins


def in_go(u, v):
    # A right-pointing triangle.
    return -0.35 <= u <= 0.5 and abs(v) <= (0.5 - u) * 0.62


def in_retry(u, v):
    d = math.hypot(u, v)
    a = math.degrees(math.atan2(v, u))
    arc = 0.34 <= d <= 0.52 and not (-80.0 < a < -20.0)
    # The arrow head at the arc's open end (top right), pointing along the turn.
    hx, hy = u - 0.30, v + 0.36
    head = hx <= 0.2 and hy >= -0.05 and hy <= 0.38 - hx * 0 and abs(hx) + abs(hy - 0.10) <= 0.26 and hy - 0.10 <= 0.0 + (0.2 - hx)
    return arc or head


def in_abort(u, v):
    c = math.cos(math.radians(45.0))
    x = c * u - c * v
    y = c * u + c * v
    return (abs(x) <= 0.11 and abs(y) <= 0.6) or (abs(y) <= 0.11 and abs(x) <= 0.6)


def in_home(u, v):
    roof = v <= -0.05 and v >= -0.6 and abs(u) <= (v + 0.6) * 1.0 + 0.02
    walls = box(u, v, -0.42, -0.08, 0.42, 0.55)
    door = box(u, v, -0.12, 0.18, 0.12, 0.55)
    return (roof or walls) and not door


CLEAR = (0.0, 0.0, 0.0, 0.0)


def disc_icon(inside, on, tint, part=None):
    def shade(u, v):
        d = math.hypot(u, v)
        if d > 0.98:
            return CLEAR
        if part is not None:
            p = part(u * 1.25, v * 1.25)
            if p == 2:
                return (0.92, 0.92, 0.95, 1.0) if on else (0.55, 0.55, 0.58, 1.0)
            if p == 1:
                return (0.93, 0.20, 0.18, 1.0) if on else (0.62, 0.62, 0.64, 1.0)
        elif inside(u * 1.25, v * 1.25):
            return (1.0, 1.0, 1.0, 1.0) if on else (0.66, 0.66, 0.68, 1.0)
        if d > 0.90:
            return (1.0, 1.0, 1.0, 0.9) if on else (0.55, 0.55, 0.58, 0.8)
        return tint + (0.92,) if on else (0.16, 0.17, 0.19, 0.78)
    return shade


GAUGE_W, GAUGE_H = 300, 36  # twice the drawn size at scale 1


def gauge_frame(u, v):
    # In drawn pixels (the texture is twice that): the full fill spans from 7 px to 8 px short of the right end.
    x = (u + 1.0) * 0.5 * GAUGE_W / 2.0
    y = (v + 1.0) * 0.5 * GAUGE_H / 2.0
    if x < 2.0 or x > GAUGE_W / 2.0 - 2.0 or y < 2.0 or y > GAUGE_H / 2.0 - 2.0:
        return (0.85, 0.88, 0.92, 1.0)
    if 7.0 <= x <= GAUGE_W / 2.0 - 8.0 and 4.0 <= y <= GAUGE_H / 2.0 - 4.0:
        return CLEAR
    return (0.12, 0.14, 0.18, 0.85)


def water_fill(u, v):
    t = (v + 1.0) * 0.5
    return (0.20 + 0.35 * (1.0 - t), 0.55 + 0.25 * (1.0 - t), 0.95, 0.95)


def main():
    write_png("star_on.png", 96, lambda u, v: (1.0, 0.80, 0.16, 1.0) if in_star(u, v) else
              ((0.55, 0.33, 0.02, 1.0) if in_star(u, v, 1.0, 0.44) else CLEAR))
    write_png("star_off.png", 96, lambda u, v: (0.25, 0.26, 0.30, 0.75) if in_star(u, v) else
              ((0.70, 0.72, 0.76, 0.6) if in_star(u, v, 1.0, 0.44) else CLEAR))
    tools = {
        "ladder": (in_ladder, (0.20, 0.55, 0.90), None),
        "bucket": (in_bucket, (0.15, 0.62, 0.85), None),
        "docker": (None, (0.95, 0.62, 0.12), magnet_part),
        "rocket": (in_rocket, (0.85, 0.25, 0.20), None),
    }
    for name, (inside, tint, part) in tools.items():
        write_png(name + "0.png", 128, disc_icon(inside, False, tint, part))
        write_png(name + "1.png", 128, disc_icon(inside, True, tint, part))
    for name, inside in (("go", in_go), ("retry", in_retry), ("abort", in_abort), ("home", in_home)):
        write_png(name + ".png", 96, lambda u, v, inside=inside: (1.0, 1.0, 1.0, 1.0) if inside(u, v) else CLEAR)
    write_png("water_gauge.png", GAUGE_W, gauge_frame, GAUGE_H)
    write_png("water_fill.png", 16, water_fill, 16)


if __name__ == "__main__":
    main()
