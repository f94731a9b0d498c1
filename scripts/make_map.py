#!/usr/bin/env python3
"""Writes the town map of the café scene, each part a prefab under content/prefabs/cafe: the camera on
its rig (camera_rig), the "Map" object (map: the globe's parent, moved with the camera, with the
turning globe, its seven pins, the sky, the plane and the balloon), the map screen (map_ui: clouds,
the town list and its entry template, the next-town button, the close button) and the café's map
button (map_button), and the map screen's animator. Run scripts/regen after changing a number. The
map's art comes from scripts/make_globe.py."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated

# The camera's local heights are the game's fixed numbers (café 18.8, map 58.8); the rig keeps the
# café view where it was authored (world y 9).
CAMERA_LOCAL = [0, 18.8, -12]
RIG_Y = 9 - 18.8
MAP_Y_ON_MAP = 69.8
MAP_Y_IN_CAFE = 29.8
PITCH = 35
GLOBE_SCALE = 12        # the sphere's radius is 0.5
VIEW_DISTANCE = 30      # from the camera along its view to the globe's centre
GLOBE_UP = 4.6          # the globe sits above the screen's middle, the list below it


def globe_local():
    """The globe's place under "Map" that centres it in the map view."""
    s, c = math.sin(math.radians(PITCH)), math.cos(math.radians(PITCH))
    cam = [0, RIG_Y + 58.8, CAMERA_LOCAL[2]]
    fwd, up = [0, -s, c], [0, c, s]
    centre = [cam[i] + VIEW_DISTANCE * fwd[i] + GLOBE_UP * up[i] for i in range(3)]
    return [0, round(centre[1] - MAP_Y_ON_MAP, 3), round(centre[2], 3)], fwd


def toward_camera(p, fwd, d):
    return [round(p[i] - d * fwd[i], 3) for i in range(3)]


def rect(anchor_min, anchor_max, pivot, pos, size):
    return {"type": "RectTransform", "fields": {"anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
                                                 "anchoredPosition": pos, "sizeDelta": size}}


def text(value, size, colour="#FBF6EEFF", align=4, bold=True):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "fontStyle": 1 if bold else 0, "alignment": align,
                                       "horizontalOverflow": 1, "raycastTarget": False, "color": colour}}


def button(name, sprite, pos, size, label, on_click=None, icon=None):
    comps = [rect([1, 0.5], [1, 0.5], [1, 0.5], pos, size),
             {"type": "Image", "fields": {"sprite": sprite, "imageType": 1, "border": [60, 60, 60, 60]}},
             {"type": "Button", "fields": {"onClick": on_click or []}}]
    children = []
    if icon:
        children.append({"name": "Icon", "components": [rect([0, 0.5], [0, 0.5], [0.5, 0.5], [58, 4], [70, 70]),
                                                       {"type": "Image", "fields": {"sprite": icon, "raycastTarget": False}}]})
    children.append({"name": "Text", "components": [rect([0, 0], [1, 1], [0.5, 0.5], [36 if icon else 0, 4], [-100 if icon else -20, 0]),
                                                   text(label, 44)]})
    return {"name": name, "components": comps, "children": children}


def map_object():
    local, fwd = globe_local()
    pins = [{"name": "Pin%d" % w, "components": [{"type": "GlobePin"}]} for w in range(1, 8)]
    circlers = [
        {"name": "PlaneOrbit", "transform": {"rotation": [70, 60, 0]},
         "components": [{"type": "MovingObjectAroundEarth", "fields": {"Speed_": 3, "RandomPosition_": False}}],
         "children": [{"name": "Plane", "transform": {"position": [0, 0, -7.4]},
                       "components": [{"type": "SpriteRenderer", "fields": {"sprite": "sprites/map/plane.svg", "sortingOrder": 2}}]}]},
        {"name": "BalloonOrbit", "transform": {"rotation": [140, -50, 0]},
         "components": [{"type": "MovingObjectAroundEarth", "fields": {"Speed_": 1.6, "RandomDirection_": True}}],
         "children": [{"name": "Balloon", "transform": {"position": [0, 0, -7.0]},
                       "components": [{"type": "SpriteRenderer", "fields": {"sprite": "sprites/map/balloon.svg", "sortingOrder": 2}}]}]},
    ]
    globe = {"name": "Globe", "active": False, "transform": {"position": local},
             "components": [{"type": "GlobeController", "fields": {"globePinList_": ["Map/Globe/Pins/Pin%d" % w for w in range(1, 8)]}}],
             "children": [
                 {"name": "Sky", "transform": {"position": [round(30 * fwd[i], 3) for i in range(3)]},
                  "components": [{"type": "SpriteRenderer", "fields": {"sprite": "sprites/map/sky.svg", "size": [26, 46], "sortingLayer": -2}}]},
                 {"name": "Axis", "transform": {"rotation": [PITCH - 18, 0, 12]}, "children": [
                     {"name": "Earth", "transform": {"scale": GLOBE_SCALE}, "components": [
                         {"type": "MeshRenderer", "fields": {"mesh": "Sphere", "material": {"mainTexture": "sprites/map/globe_map.svg"}}},
                         {"type": "Turntable", "fields": {"axis": [0, 1, 0], "degreesPerSecond": 8}}]}]},
                 {"name": "Shade", "transform": {"position": toward_camera([0, 0, 0], fwd, 6.5)},
                  "components": [{"type": "SpriteRenderer", "fields": {"sprite": "sprites/map/globe_shade.svg", "sortingOrder": 1}}]},
                 {"name": "SpinningGlobe", "components": [{"type": "spinningGlobe"}]},
                 {"name": "Pins", "children": pins},
             ] + circlers}
    return {"name": "Map", "transform": {"position": [0, MAP_Y_IN_CAFE, 0]}, "children": [globe]}


def map_ui():
    # Each cloud sits in a band of its own height, which it keeps filling as it drifts.
    clouds = []
    for i, (y, speed, scale, alpha) in enumerate([(-330, 14, 1.0, 0.95), (-760, -9, 0.8, 0.85), (-1280, 6, 0.7, 0.75)]):
        w, h = int(1400 * scale), int(210 * scale)
        clouds.append({"name": "CloudBand%d" % i, "components": [rect([0, 1], [1, 1], [0.5, 1], [0, y], [0, h])], "children": [
            {"name": "Cloud", "components": [
                rect([0.5, 1], [0.5, 1], [0.5, 1], [0, 0], [w, h]),
                {"type": "Image", "fields": {"sprite": "sprites/map/cloud_band.svg", "raycastTarget": False, "color": "#FFFFFF%02X" % int(alpha * 255)}},
                {"type": "MovingCloud", "fields": {"Speed_": abs(speed), "LastSide_": 1 if speed > 0 else -1, "ChangeDirectionSpeed_": 1.5}}]}]})
    entry_buttons = [
        button("Enter", "sprites/ui/button_green.svg", [-24, 0], [440, 104], "0 ", [], "sprites/ui/icon_coin.svg"),
        button("Locked", "sprites/ui/button_cream.svg", [-24, 0], [440, 104], "0", [], "sprites/map/padlock.svg"),
        button("Buy", "sprites/ui/button_orange.svg", [-24, 0], [440, 104], "0", [], "sprites/ui/icon_coin.svg"),
    ]
    for b in entry_buttons[1:2]:
        b["children"][-1]["components"][1]["fields"]["color"] = "#3B2A20FF"
    template = {"name": "TownEntry", "active": False, "components": [
        rect([0, 1], [0, 1], [0, 1], [0, 0], [1320, 124]),
        {"type": "Image", "fields": {"sprite": "sprites/map/town_entry.svg", "imageType": 1, "border": [50, 50, 50, 50], "raycastTarget": False}}],
        "children": [{"name": "Name", "components": [rect([0, 0], [1, 1], [0, 0.5], [44, 6], [-540, 0]), text("", 52, align=3)]}] + entry_buttons}
    next_button = {"name": "NextTown", "components": [
        rect([1, 1], [1, 1], [1, 1], [-40, -200], [220, 170]),
        {"type": "Image", "fields": {"sprite": "sprites/ui/button_cream.svg", "imageType": 1, "border": [60, 60, 60, 60]}},
        {"type": "ChangeShopButton", "fields": {"LockImage_": "Map UI/NextTown/Lock", "ArrowImage_": "Map UI/NextTown/Arrow",
                                                "PriceText_": "Map UI/NextTown/Price", "InactiveImage_": "Map UI/NextTown/Inactive"}},
        {"type": "Button", "fields": {"onClick": [{"target": "Map UI/NextTown", "method": "ChangeShopButton.Click"}]}}],
        "children": [
            {"name": "Lock", "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 20], [64, 64]),
                                            {"type": "Image", "fields": {"sprite": "sprites/map/padlock.svg", "raycastTarget": False}}]},
            {"name": "Arrow", "active": False, "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 8], [84, 84]),
                                                               {"type": "Image", "fields": {"sprite": "sprites/ui/icon_arrow_down.svg", "raycastTarget": False}}],
             "transform": {"rotation": [0, 0, 90]}},
            {"name": "Price", "components": [rect([0, 0], [1, 0], [0.5, 0], [0, 14], [0, 50]), text("", 38, "#3B2A20FF")]},
            # Over the rest while the next town's price is out of reach.
            {"name": "Inactive", "active": False, "components": [
                rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                {"type": "Image", "fields": {"sprite": "sprites/ui/button_veil.svg", "imageType": 1, "border": [60, 60, 60, 60],
                                             "raycastTarget": False}}]}]}
    ui = {"name": "Map UI", "active": False, "components": [
        # Over the café's panels and floaters (5), under the popups (10) and the overlays.
        {"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 6}}, {"type": "CanvasGroup"},
        {"type": "Animator", "fields": {"controller": "asset:map/map_ui"}}],
        "children": clouds + [
            {"name": "Title", "components": [rect([0, 1], [1, 1], [0.5, 1], [0, -60], [0, 120]), text("", 84, "#7A4F35FF"),
                                             {"type": "LocalizedText", "fields": {"term": "MAP_TITLE"}}]},
            {"name": "Close", "components": [
                rect([1, 1], [1, 1], [1, 1], [-40, -40], [140, 140]),
                {"type": "Image", "fields": {"sprite": "sprites/ui/button_cream.svg", "imageType": 1, "border": [60, 60, 60, 60]}},
                {"type": "Button", "fields": {"onClick": [{"target": "GameManager", "method": "GameManager.CloseMap"}]}}],
             "children": [{"name": "Icon", "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 6], [80, 80]),
                                                          {"type": "Image", "fields": {"sprite": "sprites/ui/icon_close.svg", "raycastTarget": False}}]}]},
            next_button,
            {"name": "Towns", "components": [
                rect([0, 0], [1, 0], [0.5, 0], [0, 0], [0, 1120]),
                # The panel takes the taps that miss a button, so none reaches the café's controls below.
                {"type": "Image", "fields": {"sprite": "sprites/ui/panel.svg", "imageType": 1, "border": [60, 60, 60, 60]}}],
             "children": [
                 {"name": "Caption", "components": [rect([0, 1], [1, 1], [0.5, 1], [0, -24], [0, 80]), text("", 54, "#7A4F35FF"),
                                                    {"type": "LocalizedText", "fields": {"term": "MAP_TOWNS"}}]},
                 {"name": "List", "components": [rect([0, 1], [1, 1], [0.5, 1], [0, -110], [-120, 960]),
                                                 {"type": "VerticalLayoutGroup", "fields": {"spacing": 12}}]},
                 template]},
        ]}
    return ui


def animator():
    clip = {"type": "AnimationClip", "fields": {"duration": 0.35, "tracks": [
        {"path": "", "component": "CanvasGroup", "property": "alpha", "interpolation": "linear", "keys": [[0, 0], [0.35, 1]]}]}}
    controller = {"type": "AnimatorController", "fields": {
        "states": [{"name": "Idle"}, {"name": "ShowMapUI", "motion": "asset:map/show_map_ui"}], "entryState": "Idle",
        "transitions": []}}  # the shown state holds the clip's end
    generated.write_json("assets/map/show_map_ui.json", clip)
    generated.write_json("assets/map/map_ui.json", controller)


def map_button():
    return {"name": "MapButton", "components": [
        {"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 1}}], "children": [
        {"name": "Button", "components": [
            rect([0, 0], [0, 0], [0, 0], [36, 430], [170, 170]),
            {"type": "Image", "fields": {"sprite": "sprites/map/map_button.svg"}},
            {"type": "Button", "fields": {"onClick": [{"target": "GameManager", "method": "GameManager.OpenMap"}]}}]}]}


def camera_rig():
    camera = {"name": "Main Camera", "id": "camera", "tag": "MainCamera",
              "transform": {"position": CAMERA_LOCAL, "rotation": [PITCH, 0, 0]},
              "components": [{"type": "Camera", "fields": {"orthographicSize": 13.6, "backgroundColor": "#F3E3CBFF"}}]}
    return {"name": "CameraRig", "transform": {"position": [0, round(RIG_Y, 3), 0]}, "children": [camera]}


def main():
    animator()
    generated.write_json("prefabs/cafe/camera_rig.json", camera_rig())
    generated.write_json("prefabs/cafe/map.json", map_object())
    generated.write_json("prefabs/cafe/map_ui.json", map_ui())
    generated.write_json("prefabs/cafe/map_button.json", map_button())


if __name__ == "__main__":
    main()
