"""Building blocks of the UI generators' screens: rect transforms, images, texts, terms, buttons and
objects in the shared kit's look. Not a generator: it writes nothing."""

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


def image(sprite=None, sliced=None, raycast=False, color=None):
    f = {"raycastTarget": raycast}
    if sprite:
        f["sprite"] = sprite if sprite.startswith("sprites/") else UI + sprite
    if sliced:
        f.update({"imageType": 1, "border": [sliced] * 4})
    if color:
        f["color"] = color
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


def call(target, method, arg=None):
    c = {"target": target, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def button(calls):
    return {"type": "Button", "fields": {"onClick": calls}}


def obj(name, components, children=None, active=True, oid=None):
    o = {"name": name}
    if oid:
        o["id"] = oid
    o["components"] = components
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def title(label, key, y=-80):
    return obj("Title", [rect((0, 1), (1, 1), (0.5, 1), (0, y), (-140, 140)), text(label, 84, INK, True, best=40),
                         term(key)])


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
