#!/usr/bin/env python3
"""The first-run consent and age panels (prefabs/cafe/agreements), the consent popup the advert SDK may
ask for (prefabs/adverts/gdpr_popup) and the advert popup with its loading and no-internet overlays
(prefabs/cafe/adverts). Run scripts/regen after changing them here."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated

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


# ---- the first-run panels: consent, then age ----
A = "Agreements"
check = lambda: obj("Check", [rect((0, 0.5), pos=(90, 10), size=(90, 90)), image("icon_check.svg")])
agreements = obj(A, [rect((0, 0), (1, 1)), {"type": "Canvas", "fields": {"sortingOrder": 20}},
                     {"type": "Agreements", "fields": {"PopUp_": A + "/PopUp", "AcceptPopUp_": A + "/PopUp/Accept",
                                                       "AgeVerificationPopUp_": A + "/PopUp/Age"}}], [
    obj("PopUp", [fill(), image(color=DIM, raycast=True)], [
        obj("Accept", [fill()], [
            window((1160, 1560), [
                title("Before you play", "CONSENT_TITLE"),
                obj("Art", [rect((0.5, 1), pos=(0, -400), size=(330, 308)), image("consent_cup.svg")]),
                body("The game is free thanks to adverts.", "CONSENT_BODY", -600, 520),
                wide_button("Agree", "I agree", "CONSENT_ACCEPT", [call(A, "Agreements.GiveUserConsent")], 120),
            ]),
        ], active=False),
        obj("Age", [fill(), {"type": "AgeVerification", "fields": {
            "AdultOptionToggle_": A + "/PopUp/Age/Window/Adult/Check",
            "KidOptionToggle_": A + "/PopUp/Age/Window/Kid/Check"}}], [
            window((1160, 1340), [
                title("How old are you?", "AGE_TITLE"),
                body("We ask so that the adverts suit your age.", "AGE_BODY", -260, 260),
                wide_button("Adult", "16 or older", "AGE_ADULT", [call(A + "/PopUp/Age", "AgeVerification.VerifyUserAge",
                                                                        False)], 370, children=[check()]),
                wide_button("Kid", "Under 16", "AGE_KID", [call(A + "/PopUp/Age", "AgeVerification.VerifyUserAge", True)],
                            120, sprite="button_cream.svg", color=INK, children=[check()]),
            ]),
        ], active=False),
    ], active=False),
])
generated.write_json("prefabs/cafe/agreements.json", agreements)

# ---- the consent popup the advert SDK asks for (a template the advert facade copies) ----
gdpr = obj("GDPRPopUp", [fill(), image(color=DIM, raycast=True), {"type": "GDPRPopUp"}], [
    window((1160, 1560), [
        title("Before you play", "CONSENT_TITLE"),
        obj("Art", [rect((0.5, 1), pos=(0, -400), size=(330, 308)), image("consent_cup.svg")]),
        body("The game is free thanks to adverts.", "CONSENT_BODY", -600, 520),
        wide_button("Agree", "I agree", "CONSENT_ACCEPT", [call("#gdpr", "GDPRPopUp.Accept")], 120),
    ]),
], oid="gdpr")
generated.write_json("prefabs/adverts/gdpr_popup.json", gdpr)

# ---- the advert popup: a shield while an advert is on screen, the loading and no-internet overlays ----
P = "Adverts UI"
beans = [obj("Bean%d" % (i + 1), [rect((0.5, 0.5), pos=(x, 0), size=(80, 100)),
                                   image("sprites/shell/loading_bean.svg", color=WHITE)])
         for i, x in enumerate((-130, 0, 130))]
adverts = obj(P, [rect((0, 0), (1, 1)), {"type": "Canvas", "fields": {"sortingOrder": 45}}], [
    obj("AdvertPopup", [fill(), {"type": "AdvertPopup", "fields": {"loadingPopup_": P + "/Loading",
                                                                   "noInternetPopup_": P + "/NoInternet"}}], [
        obj("Shield", [fill(), image(color="#000000E6", raycast=True)]),
    ]),
    obj("Loading", [fill(), image(color=DIM, raycast=True), {"type": "AdLoadingPopup"}], [
        obj("Panel", [rect((0.5, 0.5), size=(820, 520)), image("panel.svg", 72)], [
            obj("Beans", [rect((0.5, 1), pos=(0, -190), size=(500, 200)),
                          {"type": "Animation", "fields": {"clip": "asset:shell/beans_hop"}}], beans),
            obj("Text", [rect((0, 0), (1, 0), (0.5, 0), (0, 70), (-120, 140)), text("Loading the advert…", 60, INK, True,
                                                                                       best=32), term("ADVERT_LOADING")]),
        ]),
    ], active=False),
    obj("NoInternet", [fill(), image(color=DIM, raycast=True)], [
        window((1100, 1180), [
            title("No internet", "NO_INTERNET_TITLE"),
            obj("Art", [rect((0.5, 1), pos=(0, -350), size=(264, 240)), image("icon_no_internet.svg")]),
            body("The advert could not load.", "NO_INTERNET_BODY", -520, 300),
            wide_button("Ok", "OK", "OK", [call(P + "/AdvertPopup", "AdvertPopup.HideNoInternetPopup")], 110),
        ]),
    ], active=False),
])
generated.write_json("prefabs/cafe/adverts.json", adverts)
