"""The building blocks that every screen generator shares: rect transforms, images, texts and terms,
buttons, objects, titles, bodies, windows, the close button and the town's look. Each returns the JSON the content loader reads; a change here changes every screen that uses
it, so run scripts/regen afterwards."""

INK = "#3B2A20FF"
BROWN = "#5C3B28FF"
WHITE = "#FFFFFFFF"
DIM = "#2A1A10CC"
UI = "sprites/ui/"


def rect(amin, amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(amin), "anchorMax": list(amax or amin),
                                                "pivot": list(pivot), "anchoredPosition": list(pos),
                                                "sizeDelta": list(size)}}


def fill(inset=(0, 0), pos=(0, 0)):
    return rect((0, 0), (1, 1), pos=pos, size=(-inset[0], -inset[1]))


def image(sprite=None, sliced=None, raycast=False, color=None, filled=None, **extra):
    """A UI image: a name from the UI kit (sprites/ui/), a full sprite path, or none (a plain colour).
    `filled` makes it a horizontal fill from that origin."""
    f = {}
    if sprite:
        f["sprite"] = sprite if sprite.startswith("sprites/") else UI + sprite
    f["raycastTarget"] = raycast
    if sliced:
        f.update({"imageType": 1, "border": [sliced] * 4})
    if filled is not None:
        f.update({"imageType": 2, "fillMethod": 0, "fillOrigin": filled})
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


def button(calls, interactable=True):
    f = {"onClick": calls}
    if not interactable:
        f["interactable"] = False
    return {"type": "Button", "fields": f}


def call(target, method, arg=None):
    c = {"target": target, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def obj(name, components, children=None, active=True, oid=None, **extra):
    o = {"name": name}
    if oid:
        o["id"] = oid
    o["components"] = components
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    o.update(extra)
    return o


def close_button(target, method):
    return obj("Close", [rect((1, 1), pos=(-40, -40), size=(130, 130)), image("hud_round.svg", raycast=True),
                         button([call(target, method)])],
               [obj("Icon", [fill((50, 50), pos=(0, 6)), image("icon_close.svg")])])


def title(label, key, y=-80, width=-140, height=140):
    return obj("Title", [rect((0, 1), (1, 1), (0.5, 1), (0, y), (width, height)),
                         text(label, 84, INK, True, best=40), term(key)])


def body(label, key, y, height):
    return obj("Body", [rect((0, 1), (1, 1), (0.5, 1), (0, y), (-180, height)), text(label, 56, BROWN, best=30),
                        term(key)])


def wide_button(name, label, key, calls, y, sprite="button_green.svg", color=WHITE, children=()):
    return obj(name, [rect((0.5, 0), pivot=(0.5, 0), pos=(0, y), size=(760, 190)), image(sprite, 60, True),
                      button(calls)],
               [obj("Label", [fill((60, 0), pos=(0, 10)), text(label, 70, color, True, best=36)] +
                    ([outline()] if color == WHITE else []) + [term(key)])] + list(children))


def window(size, children, pos=(0, 0)):
    return obj("Window", [rect((0.5, 0.5), pos=pos, size=size), image("panel.svg", 72, True)], children)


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
