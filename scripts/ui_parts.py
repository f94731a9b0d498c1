"""The building blocks that the screen generators (make_hud.py, make_daily.py, make_achievements.py)
share: rect transforms, images, texts and terms, buttons, objects, the close button and the town's
look. Each returns the JSON the content loader reads; a change here changes every screen that uses
it, so run scripts/regen afterwards."""

INK = "#3B2A20FF"
BROWN = "#5C3B28FF"
WHITE = "#FFFFFFFF"
UI = "sprites/ui/"


def rect(amin, amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(amin), "anchorMax": list(amax or amin),
                                                "pivot": list(pivot), "anchoredPosition": list(pos),
                                                "sizeDelta": list(size)}}


def fill(inset=(0, 0), pos=(0, 0)):
    return rect((0, 0), (1, 1), pos=pos, size=(-inset[0], -inset[1]))


def image(sprite, sliced=None, raycast=False, color=None, **extra):
    """A UI image: a name from the UI kit (sprites/ui/), or a full sprite path."""
    f = {"sprite": sprite if sprite.startswith("sprites/") else UI + sprite, "raycastTarget": raycast}
    if sliced:
        f.update({"imageType": 1, "border": [sliced] * 4})
    if color:
        f["color"] = color
    f.update(extra)
    return {"type": "Image", "fields": f}


def text(value, size, color=INK, bold=False, align=4, best=None):
    f = {"text": value, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}
    if bold:
        f["fontStyle"] = 1
    if best:
        f.update({"resizeTextForBestFit": True, "resizeTextMinSize": best, "resizeTextMaxSize": size})
    return {"type": "Text", "fields": f}


def term(name):
    return {"type": "LocalizedText", "fields": {"term": name}}


def outline():
    return {"type": "Outline", "fields": {"effectColor": INK, "effectDistance": [3, -3]}}


def button(calls):
    return {"type": "Button", "fields": {"onClick": calls}}


def call(target, method):
    return {"target": target, "method": method}


def obj(name, components, children=None, active=True):
    o = {"name": name, "components": components}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def close_button(target, method):
    return obj("Close", [rect((1, 1), pos=(-40, -40), size=(130, 130)), image("hud_round.svg", raycast=True),
                         button([call(target, method)])],
               [obj("Icon", [fill((50, 50), pos=(0, 6)), image("icon_close.svg")])])


# ---- the town's look: colours and images that each town changes ----
def child(o, path):
    """The object at `path` ("Window/Header") below `o`."""
    for name in path.split("/"):
        o = next(c for c in o["children"] if c["name"] == name)
    return o


def colour(name, **target):
    return {"type": "ChangeableColor", "fields": dict({"NameOfVariableColor": name}, **target)}


def images(kind):
    return {"type": "ChangeableImages", "fields": {"imageType_": kind}}
