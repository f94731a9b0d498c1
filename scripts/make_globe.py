#!/usr/bin/env python3
"""Writes the map's art under content/sprites/map: the globe's texture (an equirectangular world of
stylised continents with the seven towns marked), its shading, the sky behind it, the cloud bands, a padlock, the
plane and the balloon circling it, the town list's entry and the café's map button. Run it again
after changing a shape (scripts/regen); the output is committed."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated

INK = "#3b2a20"
W, H = 2048, 1024

# Rough continent outlines as (longitude, latitude) points; drawn with round joins, so a handful of
# points gives the soft shapes of the house style.
CONTINENTS = {
    "north_america": [(-165, 65), (-140, 70), (-95, 72), (-75, 62), (-60, 52), (-67, 44), (-76, 35),
                      (-81, 25), (-97, 26), (-97, 18), (-88, 15), (-80, 8), (-85, 12), (-105, 22),
                      (-117, 32), (-124, 40), (-125, 49), (-135, 57), (-152, 58), (-165, 60)],
    "greenland": [(-52, 82), (-28, 82), (-20, 72), (-40, 62), (-50, 66), (-58, 76)],
    "south_america": [(-80, 9), (-62, 11), (-50, 0), (-35, -6), (-38, -14), (-48, -26), (-58, -38),
                      (-66, -55), (-73, -50), (-72, -30), (-70, -18), (-80, -4)],
    "europe": [(-10, 36), (-9, 43), (-2, 44), (-5, 48), (2, 51), (8, 54), (5, 58), (12, 65), (25, 71),
               (40, 68), (45, 55), (40, 45), (28, 41), (22, 37), (15, 38), (12, 44), (5, 43), (-5, 36)],
    "britain": [(-5, 50), (1, 51), (0, 54), (-3, 58.5), (-6, 57), (-4, 53)],
    "africa": [(-17, 21), (-6, 35), (10, 37), (32, 31), (43, 12), (51, 12), (40, -5), (40, -16),
               (32, -28), (20, -35), (13, -20), (9, -2), (-8, 4), (-16, 12)],
    "asia": [(40, 68), (70, 73), (110, 77), (140, 72), (170, 68), (178, 64), (160, 58), (142, 52),
             (132, 43), (122, 40), (122, 31), (118, 24), (108, 20), (105, 10), (100, 14), (98, 8),
             (92, 21), (80, 15), (72, 21), (58, 25), (48, 30), (35, 36), (40, 45), (45, 55)],
    "arabia": [(35, 30), (48, 30), (58, 24), (52, 16), (44, 12), (38, 18)],
    "japan": [(130, 31), (135, 34), (140, 35.5), (142, 40), (141, 45), (139, 42), (135, 35.5), (131, 34)],
    "australia": [(114, -22), (122, -18), (131, -12), (137, -12), (142, -11), (146, -19), (153, -27),
                  (150, -37), (140, -38), (131, -31), (115, -34)],
    "new_zealand": [(172, -35), (178, -38), (174, -41), (167, -46), (170, -42)],
    "antarctica": [(-180, -72), (-120, -74), (-60, -66), (0, -70), (60, -67), (120, -66), (180, -72),
                   (180, -90), (-180, -90)],
}
ICE = {"greenland", "antarctica"}
# The seven towns: world number, name, longitude, latitude.
TOWNS = [(1, "New York", -74, 40.7), (2, "Tokyo", 139.7, 35.7), (3, "London", -0.1, 51.5),
         (4, "Shanghai", 121.5, 31.2), (5, "Moscow", 37.6, 55.8), (6, "Rome", 12.5, 41.9),
         (7, "Paris", 2.35, 48.9)]


def xy(lon, lat):
    return (lon + 180) / 360 * W, (90 - lat) / 180 * H


def path(points):
    return "M" + " L".join("%.1f,%.1f" % xy(*p) for p in points) + " Z"


def write(name, text):
    generated.write_text("sprites/map/" + name, text)


def globe():
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (W, H, W, H),
             '  <!-- The globe wrapped once around a sphere: longitude across, north at the top. -->',
             '  <rect width="%d" height="%d" fill="#6fb7b4"/>' % (W, H)]
    # Shallow water around the coasts: the same shapes, wider and lighter, under the land.
    for name, pts in CONTINENTS.items():
        parts.append('  <path d="%s" fill="#8fcac3" stroke="#8fcac3" stroke-width="34" stroke-linejoin="round"/>' % path(pts))
    for name, pts in CONTINENTS.items():
        fill = "#f4efe4" if name in ICE else "#a8c97f"
        parts.append('  <path d="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (path(pts), fill, INK))
    # A few warm patches: deserts and hills.
    for lon, lat, rx, ry in [(15, 23, 70, 36), (45, 24, 30, 18), (130, -25, 48, 26), (100, 42, 60, 20), (-110, 38, 26, 30)]:
        x, y = xy(lon, lat)
        parts.append('  <ellipse cx="%.1f" cy="%.1f" rx="%d" ry="%d" fill="#e3c27e" opacity="0.85"/>' % (x, y, rx, ry))
    for _, _, lon, lat in TOWNS:
        x, y = xy(lon, lat)
        parts.append('  <g transform="translate(%.1f,%.1f)">' % (x, y))
        parts.append('    <ellipse cx="2" cy="4" rx="13" ry="9" fill="%s" fill-opacity="0.25"/>' % INK)
        parts.append('    <circle r="12" fill="#e0563f" stroke="%s" stroke-width="4"/>' % INK)
        parts.append('    <circle r="4.5" fill="#fbf6ee"/>')
        parts.append('  </g>')
    parts.append('</svg>\n')
    write("globe_map.svg", "\n".join(parts))


def shade():
    # Drawn the size of the globe on screen: 12 world units across at 100 units a world unit.
    write("globe_shade.svg", '''<svg xmlns="http://www.w3.org/2000/svg" width="1200" height="1200" viewBox="0 0 1200 1200">
  <!-- Over the turning globe: the light from the top left, a darker rim and the outline. -->
  <defs>
    <radialGradient id="rim" gradientUnits="userSpaceOnUse" cx="520" cy="490" r="760">
      <stop offset="0.55" stop-color="#1d3a52" stop-opacity="0"/>
      <stop offset="1" stop-color="#1d3a52" stop-opacity="0.5"/>
    </radialGradient>
  </defs>
  <circle cx="600" cy="600" r="597" fill="url(#rim)"/>
  <ellipse cx="400" cy="330" rx="150" ry="90" transform="rotate(-35 400 330)" fill="#ffffff" fill-opacity="0.22"/>
  <circle cx="600" cy="600" r="597" fill="none" stroke="%s" stroke-width="6"/>
</svg>
''' % INK)


def sky():
    write("sky.svg", '''<svg xmlns="http://www.w3.org/2000/svg" width="400" height="700" viewBox="0 0 400 700">
  <!-- Behind the globe: a warm evening sky, lighter towards the middle. -->
  <defs>
    <linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="700">
      <stop offset="0" stop-color="#f6c9a0"/>
      <stop offset="0.5" stop-color="#fbe7cf"/>
      <stop offset="1" stop-color="#f3d3b0"/>
    </linearGradient>
  </defs>
  <rect width="400" height="700" fill="url(#g)"/>
  <circle cx="60" cy="120" r="3" fill="#fbf6ee"/><circle cx="330" cy="80" r="4" fill="#fbf6ee"/>
  <circle cx="250" cy="170" r="2.5" fill="#fbf6ee"/><circle cx="120" cy="40" r="2" fill="#fbf6ee"/>
</svg>
''')


def cloud_band():
    """A wide strip of a few small clouds for the drifting bands of the map screen."""
    blobs = []
    for x, r in [(170, 40), (760, 52), (1230, 34)]:
        blobs += [(x - r, 140, int(r * 0.8)), (x, 120, r), (x + r, 138, int(r * 0.85)), (x + int(r * 0.3), 150, int(r * 0.9))]
    b = "".join('<circle cx="%d" cy="%d" r="%d"/>' % c for c in blobs)
    write("cloud_band.svg", '<svg xmlns="http://www.w3.org/2000/svg" width="1400" height="210" viewBox="0 0 1400 210">\n'
          '  <!-- A band of clouds drifting over the map. -->\n'
          '  <g transform="translate(5,10)" fill="%s" fill-opacity="0.14">%s</g>\n'
          '  <g fill="#fbf6ee" stroke="%s" stroke-width="4">%s</g>\n  <g fill="#fbf6ee">%s</g>\n</svg>\n' % (INK, b, INK, b, b))


def padlock():
    write("padlock.svg", '''<svg xmlns="http://www.w3.org/2000/svg" width="100" height="110" viewBox="0 0 100 110">
  <!-- A town not bought yet. -->
  <path d="M28,50 L28,34 C28,8 72,8 72,34 L72,50" fill="none" stroke="%(ink)s" stroke-width="16" stroke-linecap="round"/>
  <path d="M28,50 L28,34 C28,8 72,8 72,34 L72,50" fill="none" stroke="#c9b8a4" stroke-width="8" stroke-linecap="round"/>
  <rect x="14" y="48" width="72" height="56" rx="14" fill="%(ink)s" fill-opacity="0.2" transform="translate(3,4)"/>
  <rect x="14" y="46" width="72" height="56" rx="14" fill="#f2b33d" stroke="%(ink)s" stroke-width="5"/>
  <circle cx="50" cy="70" r="8" fill="%(ink)s"/><rect x="46" y="72" width="8" height="16" rx="3" fill="%(ink)s"/>
</svg>
''' % {"ink": INK})


def plane():
    write("plane.svg", '''<svg xmlns="http://www.w3.org/2000/svg" width="180" height="120" viewBox="0 0 180 120">
  <!-- A small plane circling the globe. -->
  <ellipse cx="96" cy="100" rx="60" ry="9" fill="%(ink)s" fill-opacity="0.18"/>
  <path d="M70,58 L40,18 L58,16 L100,52 Z" fill="#e0563f" stroke="%(ink)s" stroke-width="4" stroke-linejoin="round"/>
  <path d="M20,60 C20,48 40,44 80,46 L150,48 C168,49 172,56 166,62 C150,70 100,72 40,70 C28,70 20,66 20,60 Z"
        fill="#fbf6ee" stroke="%(ink)s" stroke-width="4"/>
  <path d="M26,58 L14,36 L28,36 L44,54 Z" fill="#e0563f" stroke="%(ink)s" stroke-width="4" stroke-linejoin="round"/>
  <path d="M80,62 L56,96 L74,96 L108,64 Z" fill="#e0563f" stroke="%(ink)s" stroke-width="4" stroke-linejoin="round"/>
  <circle cx="138" cy="55" r="5" fill="#6fb7b4" stroke="%(ink)s" stroke-width="3"/>
  <circle cx="120" cy="55" r="5" fill="#6fb7b4" stroke="%(ink)s" stroke-width="3"/>
</svg>
''' % {"ink": INK})


def balloon():
    write("balloon.svg", '''<svg xmlns="http://www.w3.org/2000/svg" width="120" height="170" viewBox="0 0 120 170">
  <!-- A hot-air balloon circling the globe. -->
  <path d="M60,6 C96,6 112,32 112,58 C112,88 80,106 72,124 L48,124 C40,106 8,88 8,58 C8,32 24,6 60,6 Z"
        fill="#f2b33d" stroke="%(ink)s" stroke-width="4"/>
  <path d="M60,6 C76,20 80,80 70,124 L50,124 C40,80 44,20 60,6 Z" fill="#e0563f" stroke="%(ink)s" stroke-width="3"/>
  <path d="M48,124 L50,142 M72,124 L70,142" stroke="%(ink)s" stroke-width="3"/>
  <rect x="44" y="140" width="32" height="22" rx="5" fill="#a0683c" stroke="%(ink)s" stroke-width="4"/>
</svg>
''' % {"ink": INK})


def map_button():
    write("map_button.svg", '''<svg xmlns="http://www.w3.org/2000/svg" width="180" height="180" viewBox="0 0 180 180">
  <!-- The café's button to the map: a small globe on a round cream button. -->
  <circle cx="94" cy="98" r="80" fill="%(ink)s" fill-opacity="0.22"/>
  <circle cx="90" cy="90" r="80" fill="#fbf6ee" stroke="%(ink)s" stroke-width="5"/>
  <circle cx="90" cy="88" r="52" fill="#6fb7b4" stroke="%(ink)s" stroke-width="4"/>
  <path d="M56,66 C70,52 90,56 96,68 C100,80 86,86 80,98 C74,110 60,104 54,92 C48,82 50,72 56,66 Z"
        fill="#a8c97f" stroke="%(ink)s" stroke-width="3" stroke-linejoin="round"/>
  <path d="M104,96 C114,90 128,96 126,108 C124,120 112,130 104,124 C98,118 98,102 104,96 Z"
        fill="#a8c97f" stroke="%(ink)s" stroke-width="3" stroke-linejoin="round"/>
  <circle cx="84" cy="76" r="7" fill="#e0563f" stroke="%(ink)s" stroke-width="3"/>
</svg>
''' % {"ink": INK})


def entry():
    write("town_entry.svg", '''<svg xmlns="http://www.w3.org/2000/svg" width="240" height="120" viewBox="0 0 240 120">
  <!-- A row of the town list; nine-slice with 50-unit margins. -->
  <rect x="6" y="12" width="230" height="104" rx="40" fill="%(ink)s" fill-opacity="0.22"/>
  <rect x="4" y="4" width="232" height="104" rx="40" fill="#7a4f35" stroke="%(ink)s" stroke-width="4"/>
  <rect x="10" y="10" width="220" height="44" rx="22" fill="#ffffff" fill-opacity="0.08"/>
</svg>
''' % {"ink": INK})


if __name__ == "__main__":
    globe()
    shade()
    sky()
    cloud_band()
    padlock()
    plane()
    balloon()
    map_button()
    entry()
