#!/usr/bin/env python3
"""Writes each town's look of the café: the floor sprites re-dressed in the town's palette (room with a
landmark in the window, table, chair, bar, cups, the cake shop and the coffee-to-go stand), its coins
and its manager's avatar under content/sprites/towns/<town>/, and the templates that tables and chairs
take (content/prefabs/towns/). The base art is content/sprites/floor/ and, for the side businesses,
content/sprites/daily/. Run scripts/regen after changing a look here; the output is
committed."""
import colorsys
import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated

ROOT = generated.CONTENT
BASE = os.path.join(ROOT, "sprites", "floor")
INK = "#3b2a20"

# Colours of the base art that stay in every town: ink, creams, sky, plants, gold, lamp light.
KEEP = {"#3b2a20", "#ffffff", "#fbf6ee", "#f4ece1", "#d8cbb8", "#fff3c4", "#cfe4ea", "#dff1f2", "#9fd3e6",
        "#6fa862", "#8cbf7a", "#4f8a4a", "#f0c24a", "#e8b35a", "#f6e3c8", "#2e3a34", "#6b3f22"}
WALL = ["#f6e4c8", "#ecd2b0"]
WALL_STRIPE = "#e3c39c"
ACCENT = {"#c8643c": 0.0, "#e9795a": 0.12, "#d9794f": 0.06, "#b86a48": -0.06}  # terracotta, coral: lightness offsets
ACCENT2 = {"#2f8a7e": 0.0, "#4f9e94": 0.1, "#287568": -0.05, "#1f5c52": -0.12}  # teal

# Per town: wood (hue in degrees or None to keep, saturation factor, lightness offset), the wall's two
# shades, the accent that takes terracotta's place, the one that takes teal's, the coin, the manager.
TOWNS = {
    "newyork": dict(wood=(None, 0.55, -0.06), wall=("#eed3c3", "#dfb7a2"), accent="#e0563f", accent2="#2b3f6b",
                    coin=("gold", "dollar"), manager="newyork"),
    "tokyo": dict(wood=(34, 0.55, 0.1), wall=("#fbf0ee", "#f1dad6"), accent="#e87a9a", accent2="#3d4f8a",
                  coin=("gold", "yen"), manager="tokyo"),
    "london": dict(wood=(22, 0.8, -0.12), wall=("#dfe6d6", "#c6d3bd"), accent="#c0392b", accent2="#2f4f86",
                   coin=("silver", "pound"), manager="london"),
    "shanghai": dict(wood=(6, 0.8, -0.1), wall=("#fbe8c4", "#f1d397"), accent="#c8423b", accent2="#d9a425",
                     coin=("bronze", "square"), manager="shanghai"),
    "moscow": dict(wood=(38, 0.45, 0.12), wall=("#e6eee3", "#cfdccc"), accent="#b8403a", accent2="#3f7a55",
                   coin=("silver", "ruble"), manager="moscow"),
    "rome": dict(wood=(None, 1.0, 0.0), wall=("#f6e4c8", "#ecd2b0"), accent="#d9833b", accent2="#6f7f34",
                 coin=("copper", "lira"), manager="rome"),
    "paris": dict(wood=(28, 0.7, 0.05), wall=("#f1e8f4", "#ddd0e8"), accent="#7a5bb5", accent2="#2f4a7a",
                  coin=("bimetal", "euro"), manager="paris"),
}


def hls(hexcol):
    r, g, b = (int(hexcol[i:i + 2], 16) / 255 for i in (1, 3, 5))
    return colorsys.rgb_to_hls(r, g, b)


def hexof(h, l, s):
    r, g, b = colorsys.hls_to_rgb(h % 1.0, min(max(l, 0), 1), min(max(s, 0), 1))
    return "#%02x%02x%02x" % (round(r * 255), round(g * 255), round(b * 255))


def shade(hexcol, dl):
    h, l, s = hls(hexcol)
    return hexof(h, l + dl, s)


def recolour(svg, town):
    t = TOWNS[town]

    def one(m):
        c = m.group(0).lower()
        if c in KEEP:
            return c
        if c in WALL:
            return t["wall"][WALL.index(c)]
        if c == WALL_STRIPE:
            return shade(t["wall"][1], -0.06)
        if c in ACCENT:
            return shade(t["accent"], ACCENT[c])
        if c in ACCENT2:
            return shade(t["accent2"], ACCENT2[c])
        return wood(c, town)

    return re.sub(r"#[0-9a-fA-F]{6}\b", one, svg)


def wood(c, town):
    """A brown of the base art in the town's wood; any other colour as it is."""
    dh, ms, dl = TOWNS[town]["wood"]
    h, l, s = hls(c)
    if 0.02 <= h <= 0.12 and s > 0.15:
        return hexof(h if dh is None else dh / 360 + (h - 0.07) * 0.5, l + dl, s * ms)
    return c


# ---- the side businesses: the owned looks of the cake shop, its baker, the coffee-to-go stand and its cup ----
DAILY = os.path.join(ROOT, "sprites", "daily")
# Per base sprite, the colours a town changes: to its wall, its accent or its second accent (with a
# lightness offset), or to its wood. Colours not listed stay: cream, ink, glass, the cakes.
SIDE = {
    "cake_shop": {"#f6d9c4": ("wall", 0), "#d8736f": ("accent", 0), "#f0a29c": ("accent", 0.16),
                  "#e88f9a": ("accent", 0.12), "#c98a6a": ("wood", 0), "#9c5f43": ("wood", 0)},
    "cake_shop_baker": {"#e88f9a": ("accent", 0.12)},
    "coffee_to_go": {"#5c8f6b": ("accent2", 0), "#8fc29c": ("accent2", 0.2), "#e9b36a": ("wood", 0),
                     "#a8643e": ("wood", 0), "#5a3d2b": ("wood", 0), "#76513a": ("wood", 0)},
    "ctg_cup": {"#c0562f": ("accent", 0), "#5a3d2b": ("wood", 0), "#76513a": ("wood", 0)},
}


def side_business(name, town):
    t = TOWNS[town]
    svg = open(os.path.join(DAILY, name + ".svg")).read()
    roles = SIDE[name]
    found = {m.lower() for m in re.findall(r"#[0-9a-fA-F]{6}\b", svg)}
    if not set(roles) <= found:
        raise SystemExit(f"sprites/daily/{name}.svg changed: {sorted(set(roles) - found)} not found")

    def one(m):
        c = m.group(0).lower()
        role, dl = roles.get(c, (None, 0))
        if role == "wall":
            return t["wall"][0]
        if role in ("accent", "accent2"):
            return shade(t[role], dl)
        if role == "wood":
            return wood(c, town)
        return c

    svg = re.sub(r"#[0-9a-fA-F]{6}\b", one, svg)
    return re.sub(r"<!-- ", f"<!-- {town}'s look, re-dressed by scripts/make_town_looks.py. ", svg, count=1)


# ---- landmarks seen through the window (x 382..718, horizon about y 430) ----
def landmark(town):
    fill, dark = "#94a6bd", "#7b8ea8"
    st = f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"'
    if town == "newyork":
        towers = [(392, 360, 40), (436, 320, 34), (474, 372, 30), (506, 340, 30), (668, 330, 34)]
        out = [f'<rect x="{x}" y="{y}" width="{w}" height="{470 - y}" fill="{fill}" {st}/>' for x, y, w in towers]
        out.append(f'<path d="M 600 470 L 600 300 L 610 300 L 610 270 L 618 270 L 618 236 L 622 236 L 626 270 '
                   f'L 634 270 L 634 300 L 644 300 L 644 470 Z" fill="{dark}" {st}/>')
        out += [f'<rect x="{x + 8}" y="{y + 12}" width="6" height="8" fill="#fff3c4"/>' for x, y, w in towers]
        return out
    if town == "tokyo":
        return [f'<path d="M 420 440 L 540 300 Q 552 290 564 300 L 690 440 Z" fill="{fill}" {st}/>',
                f'<path d="M 524 318 L 540 300 Q 552 290 564 300 L 580 318 Q 566 330 552 318 Q 538 332 524 318 Z" fill="#ffffff"/>',
                f'<rect x="640" y="360" width="36" height="100" fill="#c8423b" {st}/>',
                f'<path d="M 620 360 L 696 360 L 684 344 L 632 344 Z" fill="{dark}" {st}/>',
                f'<path d="M 624 398 L 692 398 L 682 384 L 634 384 Z" fill="{dark}" {st}/>',
                f'<path d="M 658 344 L 658 322" stroke="{INK}" stroke-width="3"/>',
                '<circle cx="430" cy="400" r="16" fill="#f6c1cf"/><circle cx="452" cy="392" r="13" fill="#f6c1cf"/>']
    if town == "london":
        return [f'<rect x="470" y="300" width="44" height="170" fill="{fill}" {st}/>',
                f'<path d="M 464 300 L 520 300 L 492 244 Z" fill="{dark}" {st}/>',
                f'<circle cx="492" cy="330" r="14" fill="#fbf6ee" {st}/>',
                f'<path d="M 492 330 L 492 320 M 492 330 L 499 334" stroke="{INK}" stroke-width="2.5"/>',
                f'<rect x="600" y="380" width="36" height="90" rx="6" fill="#c0392b" {st}/>',
                f'<path d="M 606 396 L 630 396 M 606 412 L 630 412 M 618 384 L 618 466" stroke="#fbf6ee" stroke-width="3"/>',
                f'<rect x="400" y="396" width="50" height="74" fill="{dark}" {st}/>']
    if town == "shanghai":
        return [f'<path d="M 633 470 L 637 250 L 641 470 Z" fill="{dark}" {st}/>',
                f'<path d="M 621 470 L 633 380 M 653 470 L 641 380" stroke="{INK}" stroke-width="5"/>',
                f'<circle cx="637" cy="390" r="24" fill="#e38aa6" {st}/>',
                f'<circle cx="637" cy="318" r="15" fill="#e38aa6" {st}/>',
                f'<rect x="404" y="360" width="38" height="110" fill="{fill}" {st}/>',
                f'<rect x="462" y="340" width="44" height="130" fill="{fill}" {st}/>',
                f'<path d="M 454 340 L 514 340 L 484 316 Z" fill="{dark}" {st}/>']
    if town == "moscow":
        def dome(cx, base, w, colour):
            return (f'<rect x="{cx - w * 0.35}" y="{base}" width="{w * 0.7}" height="{470 - base}" fill="{fill}" {st}/>'
                    f'<path d="M {cx - w / 2} {base} Q {cx - w / 2} {base - w * 0.7} {cx} {base - w * 1.2} '
                    f'Q {cx + w / 2} {base - w * 0.7} {cx + w / 2} {base} Z" fill="{colour}" {st}/>')
        return [dome(425, 380, 40, "#3f7a55"), dome(490, 372, 44, "#2f4f86"), dome(632, 330, 56, "#c8423b"),
                dome(690, 390, 30, "#f0c24a"), '<path d="M 632 258 L 632 240" stroke="#f0c24a" stroke-width="4"/>']
    if town == "rome":
        arches = "".join(f'<path d="M {x} 470 L {x} 420 Q {x + 12} 404 {x + 24} 420 L {x + 24} 470 Z" fill="{dark}"/>'
                         f'<path d="M {x} 392 L {x} 368 Q {x + 12} 354 {x + 24} 368 L {x + 24} 392 Z" fill="{dark}"/>'
                         for x in range(432, 660, 40))
        return [f'<path d="M 416 470 L 416 360 Q 540 330 684 352 L 684 470 Z" fill="#d9c4a0" {st}/>', arches,
                f'<path d="M 416 400 Q 540 372 684 392" fill="none" stroke="{INK}" stroke-width="3"/>',
                '<path d="M 690 470 L 690 420 Q 700 380 712 420 L 712 470 Z" fill="#4f8a4a"/>']
    if town == "paris":
        return [f'<g transform="translate(-85 0)">',
                f'<path d="M 500 470 Q 530 400 544 330 L 548 260 L 552 230 L 556 260 L 560 330 Q 574 400 604 470 '
                f'L 584 470 Q 566 432 552 432 Q 538 432 520 470 Z" fill="{dark}" {st}/>',
                f'<path d="M 530 400 L 574 400 M 540 340 L 564 340" stroke="{INK}" stroke-width="4"/>', '</g>',
                f'<rect x="576" y="392" width="60" height="78" fill="{fill}" {st}/>',
                f'<path d="M 572 392 L 640 392 L 628 372 L 584 372 Z" fill="#5a6a86" {st}/>',
                f'<rect x="650" y="400" width="52" height="70" fill="{fill}" {st}/>']
    return []


BACK_HILL = '<path d="M 384 410 Q 450 350 530 390 Q 620 330 716 400 L 716 476 L 384 476 Z" fill="#8cbf7a"/>'


def room(town):
    svg = open(os.path.join(BASE, "room.svg")).read()
    if BACK_HILL not in svg:
        raise SystemExit("room.svg changed: the window's back hill was not found")
    svg = svg.replace("<!-- The café room", f"<!-- {town}'s café room, re-dressed by scripts/make_town_looks.py. The café room", 1)
    svg = svg.replace(BACK_HILL, BACK_HILL + "\n  " + "\n  ".join(landmark(town)), 1)
    return recolour(svg, town)


# ---- coins ----
METALS = {  # rim, face, line
    "gold": ("#e8a317", "#f7c948", "#b97a0c"),
    "silver": ("#a9b3bd", "#dfe5ea", "#7b8793"),
    "bronze": ("#a8642e", "#d4924f", "#7a4520"),
    "copper": ("#c46a3c", "#e99a6a", "#8f4424"),
    "bimetal": ("#e8a317", "#dfe5ea", "#7b8793"),
}
MARKS = {  # drawn in a 96-unit coin centred at (48, 44)
    "dollar": "M 58 34 Q 50 28 42 31 Q 34 35 40 42 Q 46 46 54 48 Q 60 52 54 57 Q 46 61 37 55 M 48 24 L 48 64",
    "yen": "M 36 28 L 48 44 L 60 28 M 48 44 L 48 62 M 38 46 L 58 46 M 38 54 L 58 54",
    "pound": "M 58 32 Q 54 26 47 27 Q 40 29 41 38 L 43 50 Q 44 56 36 60 L 60 60 M 35 45 L 54 45",
    "square": "",
    "ruble": "M 42 62 L 42 28 L 52 28 Q 61 28 61 38 Q 61 47 52 47 L 35 47 M 35 55 L 54 55",
    "lira": "M 58 32 Q 54 26 47 27 Q 40 29 41 38 L 43 50 Q 44 56 36 60 L 60 60 M 35 42 L 54 42 M 35 49 L 54 49",
    "euro": "M 60 32 Q 54 27 47 28 Q 36 31 35 44 Q 36 57 47 60 Q 54 61 60 56 M 30 40 L 50 40 M 30 48 L 50 48",
}


def coin(town, grey=False, shadow=True):
    metal, mark = TOWNS[town]["coin"]
    rim, face, line = METALS["silver" if grey else metal]
    if grey:
        rim, face, line = "#9a9a9a", "#c9c9c9", "#7a7a7a"
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">',
             f'  <!-- {town}\'s coin{" (locked)" if grey else ""}. -->']
    if shadow:
        parts.append(f'  <ellipse cx="48" cy="84" rx="32" ry="8" fill="{INK}" fill-opacity="0.22"/>')
    parts.append(f'  <circle cx="48" cy="44" r="38" fill="{rim}" stroke="{INK}" stroke-width="4"/>')
    inner = METALS["gold"][1] if metal == "bimetal" and not grey else face
    parts.append(f'  <circle cx="48" cy="44" r="28" fill="{face if metal != "bimetal" or grey else "#dfe5ea"}" stroke="{line}" stroke-width="3"/>')
    if metal == "bimetal" and not grey:
        parts.append(f'  <circle cx="48" cy="44" r="21" fill="{inner}" stroke="{line}" stroke-width="2"/>')
    if mark == "square":
        parts.append(f'  <rect x="39" y="35" width="18" height="18" fill="{INK}" fill-opacity="0.85" stroke="{line}" stroke-width="3"/>')
        parts.append(f'  <path d="M 48 22 L 48 30 M 48 58 L 48 66 M 26 44 L 34 44 M 62 44 L 70 44" stroke="{line}" stroke-width="4" stroke-linecap="round"/>')
    else:
        parts.append(f'  <path d="{MARKS[mark]}" fill="none" stroke="{line}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>')
    parts.append('  <ellipse cx="36" cy="22" rx="12" ry="5" fill="#ffffff" fill-opacity="0.55"/>')
    parts.append('</svg>')
    return "\n".join(parts) + "\n"


def coin_stack(town):
    svg = open(os.path.join(BASE, "coin_stack.svg")).read()
    metal, _ = TOWNS[town]["coin"]
    rim, face, line = METALS[metal]
    svg = svg.replace("#c8902a", rim).replace("#f0c24a", face)
    return svg.replace("<!-- A short stack", f"<!-- {town}'s short stack", 1)


# ---- managers: head and shoulders in a disc of the town's colour ----
def avatar(town):
    t = TOWNS[town]
    skin = {"tokyo": "#f3d2b4", "shanghai": "#f0cfae", "rome": "#e2b48c", "newyork": "#f1c8a6",
            "london": "#f4d3bd", "moscow": "#f6dcc8", "paris": "#efc9ab"}[town]
    hair = {"newyork": "#c2552b", "tokyo": "#2a2220", "london": "#c9c2b8", "shanghai": "#1f1a18",
            "moscow": "#e2c46e", "rome": "#4a2c1c", "paris": "#6b4128"}[town]
    st = f'stroke="{INK}" stroke-width="4" stroke-linejoin="round"'
    p = ['<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">',
         f'  <!-- {town}\'s café manager. -->',
         f'  <ellipse cx="104" cy="106" rx="92" ry="92" fill="{INK}" fill-opacity="0.22"/>',
         f'  <circle cx="100" cy="100" r="94" fill="{t["accent"]}" {st}/>',
         f'  <circle cx="100" cy="100" r="80" fill="#ffffff" fill-opacity="0.18"/>',
         ]
    # Hair behind the head.
    if town in ("newyork", "moscow"):
        p.append(f'  <path d="M 128 84 Q 160 100 150 150 Q 140 130 126 120 Z" fill="{hair}" {st}/>')
    if town in ("london", "paris", "shanghai", "rome"):
        p.append(f'  <path d="M 58 86 Q 56 140 72 150 L 128 150 Q 144 140 142 86 Q 100 60 58 86 Z" fill="{hair}" {st}/>')
    # Shoulders and neck.
    # The shoulders end on the disc's edge.
    p.append(f'  <path d="M 37.3 170 Q 40 146 100 142 Q 160 146 162.7 170 A 94 94 0 0 1 37.3 170 Z" fill="{t["accent2"]}" {st}/>')
    p.append(f'  <rect x="88" y="122" width="24" height="26" rx="8" fill="{skin}" {st}/>')
    if town == "tokyo":
        p.append(f'  <path d="M 76 146 L 100 178 L 124 146" fill="none" stroke="#fbf6ee" stroke-width="7"/>')
    if town == "shanghai":
        p.append(f'  <path d="M 82 146 Q 100 156 118 146 L 118 156 Q 100 166 82 156 Z" fill="#c8423b" {st}/>')
    if town == "rome":
        p.append(f'  <path d="M 80 142 Q 100 160 120 142 L 126 156 Q 100 172 74 156 Z" fill="#c0392b" {st}/>')
    if town == "paris":
        p.append('  <path d="M 44 162 L 156 162 M 48 176 L 152 176" stroke="#fbf6ee" stroke-width="5"/>')
    if town == "london":
        p.append('  ' + "".join(f'<circle cx="{x}" cy="{152 + abs(x - 100) // -6 + 4}" r="4" fill="#fbf6ee" stroke="#3b2a20" stroke-width="1.5"/>' for x in range(82, 120, 8)))
    # Head, face.
    p.append(f'  <ellipse cx="100" cy="96" rx="36" ry="40" fill="{skin}" {st}/>')
    p.append(f'  <ellipse cx="86" cy="98" rx="4" ry="5" fill="{INK}"/><ellipse cx="114" cy="98" rx="4" ry="5" fill="{INK}"/>')
    p.append(f'  <path d="M 88 114 Q 100 124 112 114" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>')
    p.append('  <circle cx="78" cy="110" r="6" fill="#e9795a" fill-opacity="0.35"/><circle cx="122" cy="110" r="6" fill="#e9795a" fill-opacity="0.35"/>')
    if town == "paris":
        p.append(f'  <path d="M 80 88 L 92 86 M 108 86 L 120 88" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>')
    # Hair on top and hats.
    fringe = f'  <path d="M 64 92 Q 62 54 100 54 Q 138 54 136 92 Q 118 72 100 80 Q 84 70 64 92 Z" fill="{hair}" {st}/>'
    if town == "newyork":
        p.append(fringe)
        p.append(f'  <path d="M 62 76 Q 66 42 100 42 Q 134 42 138 76 Z" fill="#2b3f6b" {st}/>')
        p.append(f'  <path d="M 120 74 Q 150 70 164 80 Q 146 86 124 84 Z" fill="#2b3f6b" {st}/>')
        p.append('  <circle cx="100" cy="44" r="5" fill="#f2b33d"/>')
    elif town == "tokyo":
        p.append(f'  <circle cx="100" cy="48" r="18" fill="{hair}" {st}/>')
        p.append('  <path d="M 84 34 L 120 58 M 116 32 L 88 60" stroke="#c8423b" stroke-width="4" stroke-linecap="round"/>')
        p.append(fringe)
        p.append('  <circle cx="128" cy="62" r="7" fill="#f6c1cf" stroke="#3b2a20" stroke-width="2"/>')
    elif town == "london":
        p.append(f'  <path d="M 62 96 Q 56 56 100 52 Q 144 56 138 96 Q 128 70 100 74 Q 72 70 62 96 Z" fill="{hair}" {st}/>')
        p.append(f'  <path d="M 56 66 L 144 66 Q 146 74 138 74 L 62 74 Q 54 74 56 66 Z" fill="#2e3a34" {st}/>')
        p.append(f'  <path d="M 70 66 Q 72 36 100 36 Q 128 36 130 66 Z" fill="#2e3a34" {st}/>')
        p.append('  <path d="M 72 60 L 128 60" stroke="#c0392b" stroke-width="5"/>')
    elif town == "shanghai":
        p.append(f'  <path d="M 62 100 Q 58 54 100 52 Q 142 54 138 100 L 130 84 L 70 84 Z" fill="{hair}" {st}/>')
        p.append('  <circle cx="132" cy="66" r="8" fill="#d9a425" stroke="#3b2a20" stroke-width="2"/>')
    elif town == "moscow":
        p.append(fringe)
        p.append(f'  <path d="M 60 80 Q 60 36 100 36 Q 140 36 140 80 Q 120 72 100 72 Q 80 72 60 80 Z" fill="#7a5234" {st}/>')
        p.append(f'  <path d="M 54 78 Q 100 62 146 78 L 146 90 Q 100 76 54 90 Z" fill="#d9c4a0" {st}/>')
        p.append(f'  <path d="M 54 88 L 50 120 Q 60 124 66 116 L 66 90" fill="#d9c4a0" {st}/>')
    elif town == "rome":
        p.append('  ' + "".join(f'<circle cx="{x}" cy="{y}" r="13" fill="{hair}" stroke="{INK}" stroke-width="3"/>'
                                for x, y in [(70, 80), (80, 62), (100, 54), (120, 62), (130, 80), (90, 70), (110, 70)]))
    elif town == "paris":
        p.append(fringe)
        p.append(f'  <path d="M 60 66 Q 70 38 110 40 Q 146 44 142 64 Q 100 56 60 66 Z" fill="#c0392b" {st}/>')
        p.append(f'  <path d="M 108 40 L 112 30" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>')
    p.append('</svg>')
    return "\n".join(p) + "\n"


def upgraded(town):
    """The manager after a prestige star: a double gold rim round the disc."""
    body = avatar(town).rsplit("</svg>", 1)[0].replace("café manager. -->", "café manager, starred. -->", 1)
    return (body + '  <circle cx="100" cy="100" r="90" fill="none" stroke="#f0c24a" stroke-width="8"/>\n'
            f'  <circle cx="100" cy="100" r="95" fill="none" stroke="{INK}" stroke-width="3"/>\n</svg>\n')


def locked(town):
    """The small portrait of a town not yet bought: the manager under a grey veil and a padlock."""
    body = avatar(town).rsplit("</svg>", 1)[0].replace("café manager. -->", "café manager, locked. -->", 1)
    st = f'stroke="{INK}" stroke-width="4" stroke-linejoin="round"'
    return (body + '  <circle cx="100" cy="100" r="94" fill="#5d5a58" fill-opacity="0.72"/>\n'
            f'  <path d="M 82 100 L 82 84 Q 82 64 100 64 Q 118 64 118 84 L 118 100" fill="none" {st.replace("4", "10", 1)}/>\n'
            '  <path d="M 82 100 L 82 84 Q 82 64 100 64 Q 118 64 118 84 L 118 100" fill="none" stroke="#d8cbb8" stroke-width="5"/>\n'
            f'  <rect x="70" y="96" width="60" height="48" rx="10" fill="#d8cbb8" {st}/>\n'
            f'  <circle cx="100" cy="116" r="7" fill="{INK}"/><rect x="97" y="118" width="6" height="14" rx="3" fill="{INK}"/>\n'
            '</svg>\n')


def vip(town):
    """The town's VIP guest: sunglasses, a bow tie and a little crown on a gold disc."""
    t = TOWNS[town]
    st = f'stroke="{INK}" stroke-width="4" stroke-linejoin="round"'
    skin = {"tokyo": "#f3d2b4", "shanghai": "#f0cfae", "rome": "#d9a67c", "newyork": "#8d5a3b",
            "london": "#f4d3bd", "moscow": "#f6dcc8", "paris": "#c98f66"}[town]
    hair = {"newyork": "#2a2220", "tokyo": "#3b2a20", "london": "#8a5a34", "shanghai": "#2a2220",
            "moscow": "#7a5234", "rome": "#2a2220", "paris": "#e2c46e"}[town]
    return "\n".join([
        '<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">',
        f'  <!-- {town}\'s VIP guest. -->',
        f'  <ellipse cx="104" cy="106" rx="92" ry="92" fill="{INK}" fill-opacity="0.22"/>',
        f'  <circle cx="100" cy="100" r="94" fill="#f0c24a" {st}/>',
        '  <circle cx="100" cy="100" r="80" fill="#fff3c4" fill-opacity="0.45"/>',
        f'  <path d="M 37.3 170 Q 40 146 100 142 Q 160 146 162.7 170 A 94 94 0 0 1 37.3 170 Z" fill="{t["accent2"]}" {st}/>',
        f'  <path d="M 86 146 L 100 160 L 114 146 L 114 178 L 86 178 Z" fill="#fbf6ee" {st}/>',
        f'  <rect x="88" y="122" width="24" height="26" rx="8" fill="{skin}" {st}/>',
        f'  <path d="M 84 150 L 100 158 L 84 166 Z M 116 150 L 100 158 L 116 166 Z" fill="{t["accent"]}" {st}/>',
        f'  <ellipse cx="100" cy="96" rx="36" ry="40" fill="{skin}" {st}/>',
        f'  <path d="M 64 90 Q 62 56 100 56 Q 138 56 136 90 Q 120 74 100 78 Q 80 74 64 90 Z" fill="{hair}" {st}/>',
        f'  <path d="M 70 94 L 130 94 L 126 108 Q 114 112 104 104 L 96 104 Q 86 112 74 108 Z" fill="{INK}"/>',
        '  <path d="M 78 98 L 88 98" stroke="#ffffff" stroke-width="3" stroke-linecap="round" stroke-opacity="0.7"/>',
        f'  <path d="M 88 118 Q 100 126 112 118" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>',
        f'  <path d="M 76 52 L 80 26 L 92 40 L 100 20 L 108 40 L 120 26 L 124 52 Z" fill="#f0c24a" {st}/>',
        '  <circle cx="100" cy="44" r="4" fill="#c8423b"/>',
        '</svg>', ""])


# Flags, simplified: a rounded cloth on a short pole.
FLAGS = {
    "newyork": ["stripes", "#c0392b", "#fbf6ee", "#2b3f6b"],
    "tokyo": ["disc", "#fbf6ee", "#c8423b"],
    "london": ["union", "#2f4f86", "#fbf6ee", "#c0392b"],
    "shanghai": ["star", "#c8423b", "#f2c53d"],
    "moscow": ["bands", "#fbf6ee", "#2f4f86", "#c0392b"],
    "rome": ["columns", "#3f8a4f", "#fbf6ee", "#c0392b"],
    "paris": ["columns", "#2f4f86", "#fbf6ee", "#c0392b"],
}


def flag(town):
    kind, *c = FLAGS[town]
    st = f'stroke="{INK}" stroke-width="4" stroke-linejoin="round"'
    x, y, w, h = 30, 24, 140, 96
    inner = []
    if kind == "columns":
        inner = [f'<rect x="{x + i * w / 3:.1f}" y="{y}" width="{w / 3 + 0.5:.1f}" height="{h}" fill="{col}"/>' for i, col in enumerate(c)]
    elif kind == "bands":
        inner = [f'<rect x="{x}" y="{y + i * h / 3:.1f}" width="{w}" height="{h / 3 + 0.5:.1f}" fill="{col}"/>' for i, col in enumerate(c)]
    elif kind == "disc":
        inner = [f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{c[0]}"/>', f'<circle cx="{x + w / 2}" cy="{y + h / 2}" r="28" fill="{c[1]}"/>']
    elif kind == "stripes":
        inner = [f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{c[1]}"/>']
        inner += [f'<rect x="{x}" y="{y + i * h / 7:.1f}" width="{w}" height="{h / 14 + 0.3:.1f}" fill="{c[0]}"/>' for i in range(0, 7)]
        inner += [f'<rect x="{x}" y="{y}" width="60" height="{h / 2:.0f}" fill="{c[2]}"/>']
        inner += [f'<circle cx="{x + 10 + i * 13}" cy="{y + 10 + j * 14}" r="3" fill="#fbf6ee"/>' for i in range(4) for j in range(3)]
    elif kind == "union":
        inner = [f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{c[0]}"/>',
                 f'<path d="M {x} {y} L {x + w} {y + h} M {x + w} {y} L {x} {y + h}" stroke="{c[1]}" stroke-width="18"/>',
                 f'<path d="M {x} {y} L {x + w} {y + h} M {x + w} {y} L {x} {y + h}" stroke="{c[2]}" stroke-width="6"/>',
                 f'<path d="M {x + w / 2} {y} L {x + w / 2} {y + h} M {x} {y + h / 2} L {x + w} {y + h / 2}" stroke="{c[1]}" stroke-width="28"/>',
                 f'<path d="M {x + w / 2} {y} L {x + w / 2} {y + h} M {x} {y + h / 2} L {x + w} {y + h / 2}" stroke="{c[2]}" stroke-width="14"/>']
    elif kind == "star":
        pts = " ".join(f"{62 + r * math.sin(math.radians(a * 36)):.1f},{56 - r * math.cos(math.radians(a * 36)):.1f}"
                       for a, r in zip(range(10), [20, 8] * 5))
        inner = [f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{c[0]}"/>', f'<polygon points="{pts}" fill="{c[1]}"/>']
        inner += [f'<circle cx="{cx}" cy="{cy}" r="4" fill="{c[1]}"/>' for cx, cy in [(92, 36), (100, 48), (100, 64), (92, 76)]]
    return "\n".join([
        '<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">',
        f'  <!-- {town}\'s flag. -->',
        f'  <rect x="{x + 6}" y="{y + 8}" width="{w}" height="{h}" rx="3" fill="{INK}" fill-opacity="0.22"/>',
        '  ' + "".join(inner),
        f'  <rect x="{x}" y="{y}" width="{w}" height="{h}" rx="3" fill="none" {st}/>',
        f'  <rect x="{x - 14}" y="{y - 8}" width="12" height="168" rx="6" fill="#b58a5a" {st}/>',
        f'  <circle cx="{x - 8}" cy="{y - 10}" r="9" fill="#f0c24a" {st}/>',
        '</svg>', ""])


def map_button(town):
    """The town's button in the map's list: a wide rounded plate in the town's colour."""
    t = TOWNS[town]
    st = f'stroke="{INK}" stroke-width="5" stroke-linejoin="round"'
    return "\n".join([
        '<svg xmlns="http://www.w3.org/2000/svg" width="560" height="160" viewBox="0 0 560 160">',
        f'  <!-- {town}\'s button in the map\'s town list. -->',
        f'  <rect x="10" y="16" width="540" height="136" rx="40" fill="{INK}" fill-opacity="0.22"/>',
        f'  <rect x="4" y="6" width="540" height="136" rx="40" fill="{t["accent"]}" {st}/>',
        '  <rect x="20" y="18" width="508" height="52" rx="26" fill="#ffffff" fill-opacity="0.22"/>',
        f'  <circle cx="74" cy="74" r="46" fill="{shade(t["accent"], 0.18)}" {st}/>',
        f'  <circle cx="74" cy="74" r="30" fill="{t["accent2"]}" stroke="#fbf6ee" stroke-width="5"/>',
        '</svg>', ""])


# ---- the room's sides: wall and floor going on past the room's art on screens wider than 9:16 ----
SIDE_W = 480  # six planks, eight wall stripes, four wainscot panels: copies join without a seam
PLANKS = ["#c98a58", "#c28252", "#cf9361", "#bf7e4e"]


def room_side(side):
    """One strip of plain room for the left or right of the art: the floor's light runs from the top left
    to the bottom right of the room, so each side takes the shade of the room's edge it continues."""
    rnd = (7 if side == "left" else 13)

    def next_rnd():
        nonlocal rnd
        rnd = (rnd * 1103515245 + 12345) % 2147483648
        return rnd
    light = ('<stop offset="0" stop-color="#ffffff" stop-opacity="0.16"/><stop offset="1" stop-color="#ffffff" '
             'stop-opacity="0.02"/>') if side == "left" else (
             '<stop offset="0" stop-color="#ffffff" stop-opacity="0.02"/><stop offset="0.1" stop-color="#ffffff" '
             'stop-opacity="0"/><stop offset="1" stop-color="#3b2a20" stop-opacity="0.18"/>')
    wall = WALL[0] if side == "left" else WALL[1]
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIDE_W}" height="2560" viewBox="0 0 {SIDE_W} 2560">',
           f'  <!-- The café room going on to the {side} of its art: wall and floor with no furniture. -->',
           '  <defs>',
           f'    <linearGradient id="floorlight" x1="0" y1="0" x2="0" y2="1">{light}</linearGradient>',
           '    <radialGradient id="lamp" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff3c4" '
           'stop-opacity="0.5"/><stop offset="1" stop-color="#fff3c4" stop-opacity="0"/></radialGradient>',
           '  </defs>',
           f'  <rect x="0" y="660" width="{SIDE_W}" height="1900" fill="#c58655"/>']
    for k in range(SIDE_W // 80):
        x = k * 80
        out.append(f'  <rect x="{x}" y="660" width="80" height="1900" fill="{PLANKS[(k + (2 if side == "left" else 0)) % 4]}"/>')
        out.append(f'  <path d="M {x} 660 L {x} 2560" stroke="#8a5434" stroke-width="3"/>')
        out.append(f'  <path d="M {x + 8} 660 L {x + 8} 2560" stroke="#e0a877" stroke-opacity="0.45" stroke-width="3"/>')
        y = 660 + next_rnd() % 160
        while y < 2540:
            out.append(f'  <path d="M {x} {y} L {x + 80} {y}" stroke="#8a5434" stroke-width="3"/>')
            if next_rnd() % 3 == 0:
                out.append(f'  <ellipse cx="{x + 20 + next_rnd() % 40}" cy="{y + 40 + next_rnd() % 80}" rx="7" ry="4" '
                           'fill="none" stroke="#a8643e" stroke-width="2.5"/>')
            y += 300 + next_rnd() % 160
    out += [f'  <rect x="0" y="660" width="{SIDE_W}" height="1900" fill="url(#floorlight)"/>',
            f'  <rect x="0" y="0" width="{SIDE_W}" height="660" fill="{wall}"/>',
            f'  <rect x="0" y="0" width="{SIDE_W}" height="150" fill="#6b4330"/>',
            f'  <rect x="-4" y="150" width="{SIDE_W + 8}" height="22" fill="#8a5434" stroke="#3b2a20" stroke-width="4" stroke-linejoin="round"/>',
            f'  <rect x="0" y="172" width="{SIDE_W}" height="14" fill="#3b2a20" fill-opacity="0.15"/>']
    out += [f'  <rect x="{30 + 60 * k}" y="186" width="20" height="334" fill="#e3c39c" fill-opacity="0.35"/>'
            for k in range(SIDE_W // 60)]
    out += [f'  <rect x="0" y="520" width="{SIDE_W}" height="140" fill="#9a5e3a"/>',
            f'  <rect x="-4" y="512" width="{SIDE_W + 8}" height="16" fill="#b5744a" stroke="#3b2a20" stroke-width="4" stroke-linejoin="round"/>']
    out += [f'  <rect x="{20 + 120 * k}" y="546" width="96" height="88" rx="8" fill="#a8683f" stroke="#6b4330" stroke-width="3"/>'
            for k in range(SIDE_W // 120)]
    out += [f'  <rect x="0" y="644" width="{SIDE_W}" height="16" fill="#5a3d2b"/>',
            f'  <path d="M 0 660 L {SIDE_W} 660" stroke="#3b2a20" stroke-width="4"/>',
            f'  <rect x="0" y="660" width="{SIDE_W}" height="24" fill="#3b2a20" fill-opacity="0.18"/>',
            # a lamp in the middle of each strip, in step with the room's own
            '  <ellipse cx="240" cy="300" rx="150" ry="120" fill="url(#lamp)"/>',
            '  <path d="M 240 0 L 240 220" stroke="#3b2a20" stroke-width="4"/>',
            '  <path d="M 200 262 Q 202 222 240 218 Q 278 222 280 262 Z" fill="#2f8a7e" stroke="#3b2a20" stroke-width="4" stroke-linejoin="round"/>',
            '  <path d="M 218 236 Q 226 226 238 226" stroke="#ffffff" stroke-opacity="0.4" stroke-width="5" fill="none" stroke-linecap="round"/>',
            '  <ellipse cx="240" cy="264" rx="18" ry="8" fill="#fff3c4" stroke="#3b2a20" stroke-width="4" stroke-linejoin="round"/>',
            f'  <rect x="0" y="2440" width="{SIDE_W}" height="120" fill="#3b2a20" fill-opacity="0.08"/>',
            '</svg>', '']
    return "\n".join(out)


def sides_template(sprite_of):
    """Four strips to each side of the room (local units of the room object): enough for 16:9 landscape.
    Each overlaps its neighbour by two units, so no seam of background shows between them."""
    strips = []
    step = SIDE_W / 100 - 0.02
    for side, sign in (("left", -1), ("right", 1)):
        for k in range(4):
            x = sign * (7.2 + SIDE_W / 200 - 0.02 + k * step)
            strips.append({"name": f"{side.capitalize()}{k}", "transform": {"position": [round(x, 2), 0, 0]},
                           "components": [{"type": "SpriteRenderer", "fields": {"sprite": sprite_of(side), "sortingLayer": -10}}]})
    return {"name": "Model", "children": strips}


def write(rel, text):
    generated.write_text(rel, text)


def dump(rel, obj):
    write(rel, json.dumps(obj, indent=1) + "\n")


def main():
    for side in ("left", "right"):
        write(f"sprites/floor/room_side_{side}.svg", room_side(side))
    for town in TOWNS:
        d = f"sprites/towns/{town}/"
        write(d + "room.svg", room(town))
        for side in ("left", "right"):
            write(d + f"room_side_{side}.svg", recolour(room_side(side), town))
        dump(f"prefabs/towns/{town}_sides.json", sides_template(lambda side: d + f"room_side_{side}.svg"))
        for name, base in [("table", "table_round"), ("chair", "chair_left"), ("bar", "bar_counter"),
                           ("cup_full", "cup_full"), ("cup_empty", "cup_empty"), ("cup_tray", "cup_tray")]:
            write(d + name + ".svg", recolour(open(os.path.join(BASE, base + ".svg")).read(), town))
        write(d + "coin.svg", coin(town))
        write(d + "coin2d.svg", coin(town, shadow=False))
        write(d + "coin2d_grey.svg", coin(town, grey=True, shadow=False))
        write(d + "coin_stack.svg", coin_stack(town))
        write(d + "manager.svg", avatar(town))
        write(d + "manager_upgraded.svg", upgraded(town))
        write(d + "manager_locked.svg", locked(town))
        write(d + "vip.svg", vip(town))
        write(d + "flag.svg", flag(town))
        write(d + "map_button.svg", map_button(town))
        for name in SIDE:
            write(d + name + ".svg", side_business(name, town))
        # Templates for the places that take a child: a table and a chair standing on their feet.
        for name in ("table", "chair"):
            dump(f"prefabs/towns/{town}_{name}.json", {"name": "Model", "components": [
                {"type": "SpriteRenderer", "fields": {"sprite": d + name + ".svg", "pivot": [0.5, 0.05]}}]})


def check_scene():
    """content/scenes/town-looks.json: every town's sprites straight on (./play --scene town-looks)."""
    objs = [{"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
             "components": [{"type": "Camera", "fields": {"orthographicSize": 13.6, "backgroundColor": "#F3E3CBFF"}}]}]
    towns = list(TOWNS)

    def sprite(name, path, x, y, s):
        return {"name": name, "transform": {"position": [x, y, 0], "scale": [s, s, 1]},
                "components": [{"type": "SpriteRenderer", "fields": {"sprite": path}}]}
    for i, town in enumerate(towns):
        row, col = divmod(i, 4)
        objs.append(sprite(town + " room", f"sprites/towns/{town}/room.svg", -5.4 + col * 3.6 + row * 1.8, 9.6 - row * 6.5, 0.245))
        x = -6.3 + i * 2.1
        for k, (name, s) in enumerate([("manager", 0.9), ("manager_upgraded", 0.9), ("manager_locked", 0.9),
                                       ("vip", 0.9), ("flag", 0.9), ("coin", 1.2), ("coin_stack", 1.6),
                                       ("table", 1.2), ("chair", 1.1), ("cup_full", 1.5), ("bar", 0.42)]):
            objs.append(sprite(f"{town} {name}", f"sprites/towns/{town}/{name}.svg", x, -0.9 - k * 1.05, s * 0.55))
        # The side businesses share the last row, side by side.
        for name, dx, s in [("cake_shop", -0.5, 0.6), ("coffee_to_go", 0.5, 0.65)]:
            objs.append(sprite(f"{town} {name}", f"sprites/towns/{town}/{name}.svg", x + dx, -0.9 - 11 * 1.05, s * 0.55))
    dump("scenes/town-looks.json", {"objects": objs})



if __name__ == "__main__":
    main()
    check_scene()
