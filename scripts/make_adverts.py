#!/usr/bin/env python3
"""The first-run consent and age panels (prefabs/cafe/agreements), the consent popup the advert SDK may
ask for (prefabs/adverts/gdpr_popup) and the advert popup with its loading and no-internet overlays
(prefabs/cafe/adverts). Run scripts/regen after changing them here."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated

from ui_parts import rect, fill, image, text, term, outline, call, button, obj, title, body, wide_button, window, INK, BROWN, WHITE, DIM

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
            window((1160, 1140), [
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
