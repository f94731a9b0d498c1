#!/usr/bin/env python3
"""The boosts: their art (sprites/boosts), the boost controller with its definitions, roads, bar and
vignette (prefabs/cafe/boosts), the bar icons (prefabs/boosts), the walking VIP (prefabs/cafe/vip_walker),
the tap-charged button and the time gauge (prefabs/boosts), and the boost and VIP offers
(prefabs/cafe/popups/boost, vip). Run scripts/regen after changing them here."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated
from ui_parts import INK, BROWN, WHITE, UI, rect, fill, image, text, term, outline, button, call, obj, \
    close_button, title

dump = generated.write_json
B = "sprites/boosts/"
P = "sprites/pickups/"
LINE = "#3b2a20"


# ---- art ----
def svg(path, w, h, note, body):
    generated.write_text(B + path, f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                                   f'viewBox="0 0 {w} {h}">\n  <!-- {note} -->\n{body}</svg>\n')


def badge(fill, ring, inner):
    # A round bar icon: soft shadow, coloured disc with a thin dark outline, a light rim, the symbol.
    return (f'  <ellipse cx="62" cy="66" rx="54" ry="54" fill="{LINE}" fill-opacity="0.22"/>\n'
            f'  <circle cx="60" cy="60" r="54" fill="{fill}" stroke="{LINE}" stroke-width="4"/>\n'
            f'  <circle cx="60" cy="60" r="42" fill="{ring}" fill-opacity="0.55"/>\n{inner}')


svg("icon_time.svg", 120, 120, "Bar icon: a faster café (a stopwatch with speed lines).", badge("#5aa9e6", "#cfe8fb",
    f'  <circle cx="62" cy="64" r="24" fill="#fbf6ee" stroke="{LINE}" stroke-width="4"/>\n'
    f'  <rect x="55" y="30" width="14" height="9" rx="3" fill="#fbf6ee" stroke="{LINE}" stroke-width="3"/>\n'
    f'  <path d="M 62 64 L 62 48 M 62 64 L 73 70" stroke="{LINE}" stroke-width="4" stroke-linecap="round" fill="none"/>\n'
    f'  <path d="M 22 54 H 34 M 18 66 H 32 M 24 78 H 36" stroke="{LINE}" stroke-width="4" stroke-linecap="round"/>\n'))
svg("icon_profits.svg", 120, 120, "Bar icon: double profits (a coin marked x2).", badge("#e9a93c", "#fff1c9",
    f'  <circle cx="60" cy="60" r="28" fill="#f7cf72" stroke="{LINE}" stroke-width="4"/>\n'
    f'  <path d="M 44 50 L 58 70 M 58 50 L 44 70" stroke="{LINE}" stroke-width="5" stroke-linecap="round"/>\n'
    f'  <path d="M 63 52 Q 70 44 76 52 Q 78 58 64 70 H 78" stroke="{LINE}" stroke-width="5" fill="none" '
    f'stroke-linecap="round" stroke-linejoin="round"/>\n'))
svg("icon_profits3.svg", 120, 120, "Bar icon: triple profits (a coin marked x3).", badge("#d9663b", "#ffd8b8",
    f'  <circle cx="60" cy="60" r="28" fill="#f7cf72" stroke="{LINE}" stroke-width="4"/>\n'
    f'  <path d="M 44 50 L 58 70 M 58 50 L 44 70" stroke="{LINE}" stroke-width="5" stroke-linecap="round"/>\n'
    f'  <path d="M 63 50 H 77 L 68 59 Q 78 59 78 65 Q 76 72 64 70" stroke="{LINE}" stroke-width="5" fill="none" '
    f'stroke-linecap="round" stroke-linejoin="round"/>\n'))
svg("icon_vip.svg", 120, 120, "Bar icon: a VIP guest (a crown).", badge("#8a5cc2", "#e6d6f7",
    f'  <path d="M 32 76 L 28 42 L 46 56 L 60 34 L 74 56 L 92 42 L 88 76 Z" fill="#f0c24a" stroke="{LINE}" '
    f'stroke-width="4" stroke-linejoin="round"/>\n'
    f'  <rect x="32" y="76" width="56" height="10" rx="4" fill="#e9a93c" stroke="{LINE}" stroke-width="4"/>\n'))
svg("icon_advert.svg", 120, 120, "The advert button's sign: a screen with a play mark.",
    f'  <rect x="14" y="26" width="92" height="68" rx="14" fill="#fbf6ee" stroke="{LINE}" stroke-width="5"/>\n'
    f'  <path d="M 50 44 L 76 60 L 50 76 Z" fill="#7cb518" stroke="{LINE}" stroke-width="4" stroke-linejoin="round"/>\n')
# The vignette: the screen's edges glow warm gold while a boost runs; the middle stays clear.
svg("vignette.svg", 720, 1280, "Glow at the screen's edges while a boost runs.",
    '  <defs>\n    <radialGradient id="g" cx="50%" cy="50%" r="75%">\n'
    '      <stop offset="0.55" stop-color="#ffd36b" stop-opacity="0"/>\n'
    '      <stop offset="0.85" stop-color="#ffb72e" stop-opacity="0.35"/>\n'
    '      <stop offset="1" stop-color="#ff9a1f" stop-opacity="0.7"/>\n    </radialGradient>\n  </defs>\n'
    '  <rect x="0" y="0" width="720" height="1280" fill="url(#g)"/>\n')
svg("bar_back.svg", 200, 120, "Backdrop of the running boost's bar; nine-slice with 56-unit margins.",
    f'  <rect x="6" y="14" width="190" height="100" rx="50" fill="{LINE}" fill-opacity="0.22"/>\n'
    f'  <rect x="4" y="6" width="190" height="100" rx="50" fill="#fff3d6" stroke="{LINE}" stroke-width="4"/>\n'
    f'  <rect x="30" y="16" width="140" height="12" rx="6" fill="#ffffff" fill-opacity="0.6"/>\n')
svg("gauge_dial.svg", 240, 240, "The time gauge's dial: green to red round the face.",
    f'  <ellipse cx="124" cy="128" rx="112" ry="112" fill="{LINE}" fill-opacity="0.22"/>\n'
    f'  <circle cx="120" cy="120" r="112" fill="#fbf6ee" stroke="{LINE}" stroke-width="5"/>\n'
    f'  <path d="M 120 30 A 90 90 0 1 1 42 165" stroke="#7cb518" stroke-width="18" fill="none"/>\n'
    f'  <path d="M 42 165 A 90 90 0 0 1 58 55" stroke="#e9a93c" stroke-width="18" fill="none"/>\n'
    f'  <path d="M 58 55 A 90 90 0 0 1 120 30" stroke="#d9663b" stroke-width="18" fill="none"/>\n'
    f'  <circle cx="120" cy="120" r="16" fill="{LINE}"/>\n')
svg("gauge_pointer.svg", 40, 200, "The time gauge's pointer; it turns about its foot.",
    f'  <path d="M 20 8 L 30 100 L 20 110 L 10 100 Z" fill="#d9663b" stroke="{LINE}" stroke-width="4" stroke-linejoin="round"/>\n')
svg("pickup_profits3.svg", 100, 100, "Flying boost: triple profits (a stack of coins with a plus).",
    f'  <ellipse cx="50" cy="93" rx="28" ry="5" fill="{LINE}" fill-opacity="0.22"/>\n'
    f'  <circle cx="50" cy="46" r="38" fill="#d9663b" stroke="{LINE}" stroke-width="3"/>\n'
    f'  <ellipse cx="50" cy="60" rx="22" ry="8" fill="#e9a93c" stroke="{LINE}" stroke-width="2.5"/>\n'
    f'  <ellipse cx="50" cy="50" rx="22" ry="8" fill="#f7cf72" stroke="{LINE}" stroke-width="2.5"/>\n'
    f'  <ellipse cx="50" cy="40" rx="22" ry="8" fill="#f7cf72" stroke="{LINE}" stroke-width="2.5"/>\n'
    f'  <path d="M 46 18 H 54 V 24 H 60 V 32 H 54 V 38 H 46 V 32 H 40 V 24 H 46 Z" fill="#fff6e0" stroke="{LINE}" '
    f'stroke-width="2.5" stroke-linejoin="round"/>\n')


# ---- UI helpers ----
def controller(path, params, states, transitions):
    dump(f"assets/boosts/{path}.json", {"type": "AnimatorController", "fields": {
        "parameters": params, "states": states, "transitions": transitions}})


def clip(path, tracks, loop=False, duration=0):
    f = {"loop": loop, "tracks": tracks}
    if duration:
        f["duration"] = duration
    dump(f"assets/boosts/{path}.json", {"type": "AnimationClip", "fields": f})


# ---- the vignette's looks: clear, and a slow warm pulse while running ----
clip("vignette_off", [{"path": "", "component": "CanvasGroup", "property": "alpha", "keys": [[0, 0]]}], duration=0.1)
clip("vignette_running", [{"path": "", "component": "CanvasGroup", "property": "alpha", "interpolation": "smooth",
                           "keys": [[0, 0.55], [0.9, 1], [1.8, 0.55]]}], loop=True, duration=1.8)
controller("vignette", [{"name": "Running", "type": "bool"}],
           [{"name": "Off", "motion": "asset:boosts/vignette_off"},
            {"name": "Running", "motion": "asset:boosts/vignette_running"}],
           [{"from": "Off", "to": "Running", "conditions": [{"parameter": "Running", "mode": "if"}]},
            {"from": "Running", "to": "Off", "conditions": [{"parameter": "Running", "mode": "ifNot"}]}])

# ---- the definitions and their bar icons ----
DEFS = [  # name, kind, amount, min, max, pickup look, bar icon, terms' stem
    ("Time", 2, 2, 30, 45, "prefab:pickups/boost_speed", "time", "BOOST_TIME", P + "boost_speed.svg"),
    ("DoubleProfits", 1, 2, 30, 45, "prefab:pickups/boost_profits", "profits", "BOOST_PROFITS", P + "boost_profits.svg"),
    ("VIP", 3, 1, 20, 20, "prefab:pickups/boost_vip", "vip", "BOOST_VIP", P + "boost_vip.svg"),
    ("TripleProfits", 1, 3, 20, 30, "prefab:pickups/boost_profits3", "profits3", "BOOST_PROFITS3", B + "pickup_profits3.svg"),
]
for _, _, _, _, _, _, icon, _, _ in DEFS:
    dump(f"prefabs/boosts/icon_{icon}.json", obj(f"Icon_{icon}", [rect((0.5, 0.5), size=(150, 150)),
                                                                  image(B + f"icon_{icon}.svg")]))
stats = [{"BoostName_": n, "LocalizedBoostTitleName_": t + "_TITLE", "BoostIconTemplate": f"prefab:boosts/icon_{i}",
          "BoostAppearanceTemplate": look, "BoostType_": kind, "BoostDescriptionLocString_": t + "_DESCRIPTION",
          "BoostNameLocString_": t + "_NAME", "BoostAmount_": amount, "BoostDurationMin_": lo, "BoostDurationMax_": hi,
          "BoostIcon_": pic} for n, kind, amount, lo, hi, look, i, t, pic in DEFS]


# ---- the roads over the café: one bundle per screen shape, each a gentle arc across ----
def road(name, pts):
    return obj(name, [{"type": "PathSpline", "fields": {"points": pts}}])


C = "Features/BoostController"
ROADS = {
    "Short": [[[-7, 3, 1], [-3, 6, 0], [3, 2, -1], [7, 5, -2]], [[7, 5, 2], [3, 2, 1], [-3, 6, -1], [-7, 3, -2]]],
    "Medium": [[[-9, 4, 2], [-4, 6, 0], [3, 3, -2], [9, 5, -3]], [[9, 3, 2], [4, 6, 0], [-3, 2, -2], [-9, 5, -3]]],
    "Long": [[[-12, 4, 2], [-5, 7, 0], [4, 3, -2], [12, 5, -3]], [[12, 3, 2], [5, 7, 0], [-4, 2, -2], [-12, 5, -3]]],
}
roads = [road(f"{k}{i}", p) for k, ps in ROADS.items() for i, p in enumerate(ps)]
fields = {"BoostBar_": C + "/Bar/Panel", "BoostLifetime_": 30, "IconParent_": C + "/Bar/Panel/Icons",
          "Message_": C + "/Bar/Panel/Title", "FillDurationAmount_": C + "/Bar/Panel/Track/Fill", "BoostsStats_": stats,
          "FirstBoostDelay_": 20, "TutorialRoad_": C + "/Roads/Medium0", "Vignette_": C + "/Glow/Vignette",
          # A new player sees a pickup every minute or so; later ones come less often.
          "TimeBetweenBoostsCurve_": {"keys": [[0, 60], [60, 90], [240, 150], [600, 180]], "tangents": "linear"}}
for k, ps in ROADS.items():
    fields[k + "Roads_"] = [f"{C}/Roads/{k}{i}" for i in range(len(ps))]

bar = obj("Bar", [rect((0, 0), (1, 1)), {"type": "Canvas", "fields": {"sortingOrder": 2}}], [
    obj("Panel", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -300), size=(860, 170)), {"type": "CanvasGroup"},
                  image(B + "bar_back.svg", 56)], [
        obj("Icons", [rect((0, 0.5), pos=(95, 6), size=(150, 150))]),
        obj("Title", [rect((0, 1), (1, 1), (0.5, 1), (85, -22), (-250, 70)), text("", 56, INK, True, best=30),
                      term("BOOST_TIME_TITLE")]),
        obj("Track", [rect((0, 0), (1, 0), (0.5, 0), (85, 30), (-270, 48)), image("bar_track.svg", 24)], [
            obj("Fill", [fill(), image("bar_fill.svg", filled=0)])]),
    ]),
])
glow = obj("Glow", [rect((0, 0), (1, 1)), {"type": "Canvas", "fields": {"sortingOrder": 0}}], [
    obj("Vignette", [fill(), {"type": "CanvasGroup", "fields": {"alpha": 0, "blocksRaycasts": False}}, image(B + "vignette.svg"),
                     {"type": "Animator", "fields": {"controller": "asset:boosts/vignette"}}])])
dump("prefabs/cafe/boosts.json", obj("BoostController", [{"type": "BoostController", "fields": fields}],
                                     [obj("Roads", [], roads), bar, glow]))

# ---- the walking VIP: the VIP customer's own look, strolling from right to left ----
F = "sprites/floor/"
clip("vip_walk", [{"path": "Visual", "component": "SpriteRenderer", "property": "sprite",
                   "keys": [[0, F + "customer_vip_walk1.svg"], [0.22, F + "customer_vip_walk2.svg"], [0.44, F + "customer_vip_walk1.svg"]]}],
     loop=True, duration=0.44)
clip("vip_happy", [{"path": "Visual", "property": "localScale", "interpolation": "smooth",
                    "keys": [[0, [1, 1, 1]], [0.2, [1.12, 0.9, 1]], [0.4, [1, 1, 1]]]},
                   {"path": "Visual", "component": "SpriteRenderer", "property": "sprite", "keys": [[0, F + "customer_vip_sit.svg"]]}],
     duration=0.5)
controller("vip_walker", [{"name": "Happy", "type": "trigger"}, {"name": "Walking", "type": "trigger"}],
           [{"name": "Happy", "motion": "asset:boosts/vip_happy"}, {"name": "Walking", "motion": "asset:boosts/vip_walk"}],
           [{"from": "*", "to": "Happy", "conditions": [{"parameter": "Happy", "mode": "if"}]},
            {"from": "*", "to": "Walking", "conditions": [{"parameter": "Walking", "mode": "if"}]}])
Z_WALK = -4.4
W = "Floor/IgnoredVIP"
dump("prefabs/cafe/vip_walker.json", obj("IgnoredVIP", [
    {"type": "IgnoredVIP", "fields": {"Speed_": 2.2, "animation_": W, "StartPosRect_": W + "/Start", "EndPosRect_": W + "/End",
                                      "RotationCurve_": {"keys": [[0, 0], [1, 0]]}}},
    {"type": "Animator", "fields": {"controller": "asset:boosts/vip_walker"}},
    {"type": "BoxCollider", "fields": {"center": [0, 1.3, 0], "size": [1.8, 2.8, 1.2]}}], [
    obj("Visual", [{"type": "SpriteRenderer", "fields": {"sprite": F + "customer_vip_walk1.svg", "pivot": [0.5, 0.05],
                                                          "sortingOrder": 5}}], active=False,
        transform={"scale": [1.15, 1.15, 1]}),
    obj("Start", [], transform={"position": [0, 0, 0]}),
    obj("End", [], transform={"position": [-19, 0, 0]}),
], layer=10, transform={"position": [9.5, 0, Z_WALK]}))


# ---- the offers ----
def price_button(name, sprite, calls, children, blocker=None):
    comps = [rect((0.5, 0.5), size=(440, 190)), image(sprite, 60, True), button(calls)]
    if blocker:
        comps.append(ad_blocker(blocker))
        children = children + [spinner()]
    return obj(name, comps, children)


# A watch-advert button waits, with its spinner, until an advert is ready.
def ad_blocker(path):
    return {"type": "AdButtonBlocker", "fields": {"Loading_": path + "/Spinner", "Rewarded_": True}}


def spinner():
    return obj("Spinner", [rect((1, 1), pos=(-20, -20), size=(84, 84)), image("spinner.svg"),
                           {"type": "Animation", "fields": {"clip": "asset:adverts/spinner_turn"}}], active=False)


O = "Screens/PopUps/Boost"
ad_button = price_button("BoostForAd", "button_green.svg", [call(O, "BoostPopup.BoostForAd")], [
    obj("Icon", [rect((0, 0.5), pos=(95, 8), size=(120, 120)), image(B + "icon_advert.svg")]),
    obj("Label", [fill((200, 40), pos=(70, 10)), text("Watch", 64, WHITE, True, best=30), outline(), term("BOOST_FOR_AD")])],
    blocker=O + "/Window/Buttons/BoostForAd")
gem_button = price_button("BoostForGems", "button_orange.svg", [call(O, "BoostPopup.BoostForGems")], [
    obj("Icon", [rect((0, 0.5), pos=(105, 8), size=(110, 110)), image("hud_gem.svg")]),
    obj("Price", [fill((200, 40), pos=(70, 10)), text("5", 84, WHITE, True, best=40), outline()])])
boost = obj("Boost", [fill(), {"type": "CanvasGroup"}, {"type": "BoostPopup", "fields": {
    "BoostForAdButton": O + "/Window/Buttons/BoostForAd", "BoostForGemsButton": O + "/Window/Buttons/BoostForGems",
    "GemValues": [O + "/Window/Buttons/BoostForGems/Price"], "BoostImage": O + "/Window/Picture",
    "BoostNameText": O + "/Window/Name", "BoostDescriptionText": O + "/Window/Description",
    "SequenceAd": [1], "SequenceGems": [0]}}], [
    obj("Window", [rect((0.5, 0.5), pos=(0, -40), size=(1160, 1420)), image("panel.svg", 72, True)], [
        title("Boost", "POPUP_BOOST", y=-70, width=-260, height=130),
        obj("Halo", [rect((0.5, 1), pos=(0, -420), size=(520, 520)), image("ring.svg", color="#FFE7A8FF")]),
        obj("Picture", [rect((0.5, 1), pos=(0, -420), size=(380, 380)), image(P + "boost_profits.svg")]),
        obj("Name", [rect((0, 1), (1, 1), (0.5, 1), (0, -690), (-180, 120)), text("", 80, INK, True, best=40),
                     term("BOOST_PROFITS_NAME")]),
        obj("Description", [rect((0, 1), (1, 1), (0.5, 1), (0, -820), (-200, 230)), text("", 54, BROWN, best=28),
                            term("BOOST_PROFITS_DESCRIPTION")]),
        obj("Buttons", [rect((0, 0), (1, 0), (0.5, 0), (0, 110), (-120, 200)),
                        {"type": "HorizontalLayoutGroup", "fields": {"childAlignment": 4, "spacing": 60}}],
            [ad_button, gem_button]),
        close_button(O, "BoostPopup.Close"),
    ]),
], active=False)
dump("prefabs/cafe/popups/boost.json", boost)

V = "Screens/PopUps/Vip"
vip = obj("Vip", [fill(), {"type": "CanvasGroup"}, {"type": "VipPopUp", "fields": {
    "VIPAvatar_": V + "/Window/Portrait", "GemsAmount_": V + "/Window/Pay/Value"}}], [
    obj("Window", [rect((0.5, 0.5), pos=(0, -40), size=(1160, 1420)), image("panel.svg", 72, True)], [
        title("VIP guest", "POPUP_VIP", y=-70, width=-260, height=130),
        obj("Halo", [rect((0.5, 1), pos=(0, -420), size=(520, 520)), image("ring.svg", color="#E6D6F7FF")]),
        obj("Portrait", [rect((0.5, 1), pos=(0, -420), size=(400, 400)), image("sprites/towns/newyork/vip.svg")]),
        obj("Description", [rect((0, 1), (1, 1), (0.5, 1), (0, -700), (-200, 200)), text("", 54, BROWN, best=28),
                            term("VIP_POPUP_DESCRIPTION")]),
        obj("Pay", [rect((0.5, 1), pos=(0, -900), size=(480, 150)), image("panel_inset.svg", 48)], [
            obj("Icon", [rect((0, 0.5), pos=(100, 4), size=(110, 110)), image("hud_gem.svg")]),
            obj("Value", [fill((240, 0), pos=(60, 4)), text("5", 84, INK, True, 3, 40)])]),
        obj("Invite", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 110), size=(560, 190)), image("button_green.svg", 60, True),
                       button([call(V, "VipPopUp.BoostForAd")]), ad_blocker(V + "/Window/Invite")], [
            obj("Icon", [rect((0, 0.5), pos=(95, 8), size=(120, 120)), image(B + "icon_advert.svg")]),
            obj("Label", [fill((200, 40), pos=(70, 10)), text("Invite", 64, WHITE, True, best=30), outline(),
                          term("VIP_FOR_AD")]), spinner()]),
        close_button(V, "VipPopUp.Close"),
    ]),
], active=False)
dump("prefabs/cafe/popups/vip.json", vip)

# ---- the tap-charged button and the time gauge: ready for a scene that carries them ----
T = "BoostGameButton"
dump("prefabs/boosts/boost_game_button.json", obj(T, [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 420), size=(260, 260)),
                                                      image("button_circle.svg", raycast=True),
                                                      {"type": "Button", "fields": {"onClick": [call(T, "BoostGameButton.Evt_ButtonDown")]}},
                                                      {"type": "BoostGameButton", "fields": {
    "FillChargeAmount_": T + "/Charge", "Icon_": T + "/Icon", "Value_": T + "/Value", "Message_": T + "/Message",
    "FillDurationAmount_": T + "/Duration", "IdleDuration_": 5,
    "BoostsStats_": [{"BoostName_": "x2", "BoostIcon_": B + "icon_profits.svg", "BoostType_": 1, "BoostAmount_": 2,
                      "BoostDurationMin_": 10, "BoostDurationMax_": 15, "BoostChancePercentage_": 30},
                     {"BoostName_": "x2", "BoostIcon_": B + "icon_time.svg", "BoostType_": 2, "BoostAmount_": 2,
                      "BoostDurationMin_": 10, "BoostDurationMax_": 15, "BoostChancePercentage_": 50}],
    "DefaultBoost_": {"BoostName_": "x3", "BoostIcon_": B + "icon_profits3.svg", "BoostType_": 1, "BoostAmount_": 3,
                      "BoostDurationMin_": 8, "BoostDurationMax_": 10}}}], [
    obj("Charge", [fill((30, 30)), image("ring.svg", color="#7CB518FF", filled=0)]),
    obj("Duration", [fill((30, 30)), image("ring.svg", color="#E9A93CFF", filled=0)]),
    obj("Icon", [fill((80, 80)), image(B + "icon_profits.svg")]),
    obj("Value", [rect((0.5, 0), pivot=(0.5, 1), pos=(0, 10), size=(260, 90)), text("", 64, WHITE, True), outline()]),
    obj("Message", [rect((0.5, 1), pivot=(0.5, 0), pos=(0, 0), size=(400, 80)), text("", 52, WHITE, True), outline()]),
]))
G = "TimeGauge"
dump("prefabs/boosts/time_gauge.json", obj(G, [rect((1, 0), pivot=(1, 0), pos=(-40, 420), size=(240, 240)),
                                                image(B + "gauge_dial.svg", raycast=True),
                                                {"type": "Button", "fields": {"onClick": [call(G, "TimeSpeedUp.Evt_InputSpeed")]}},
                                                {"type": "TimeSpeedUp", "fields": {
    "CoffeePointerImage_": G + "/Pointer", "BoostTextTransform_": G}}], [
    obj("Pointer", [rect((0.5, 0.5), pivot=(0.5, 0.45), size=(40, 200)), image(B + "gauge_pointer.svg")])]))
