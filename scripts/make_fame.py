#!/usr/bin/env python3
"""The star screen (prefabs/cafe/popups/prestige), the path of fame with its seven town cards and its
city card (prefabs/cafe/popups/path_of_fame), their art under sprites/fame and the star's blink
(assets/fame). Run scripts/regen after changing them here."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated
from ui_parts import INK, BROWN, WHITE, UI, rect, fill, image, text, term, outline, button, call, obj, \
    close_button, colour

RED = "#C0562FFF"
FAME = "sprites/fame/"

# World number, asset key, name term: the cards follow the towns catalogue (scripts/make_towns.py).
TOWNS = [(1, "newyork"), (2, "tokyo"), (3, "london"), (4, "shanghai"), (5, "moscow"), (6, "rome"), (7, "paris")]
# The built-in play order of world numbers: the cards are written in it (the game sorts them anew).
PLAY_ORDER = [6, 3, 4, 5, 7, 2, 1]


def wide_button(name, sprite, label, label_term, calls, pos, size=(640, 190), anchor=(0.5, 0), interactable=True,
                icon=None):
    children = [obj("Label", [fill((60, 0), pos=(40 if icon else 0, 10)), text(label, 70, WHITE, True, best=36),
                              outline(), term(label_term)])]
    if icon:
        children.insert(0, obj("Icon", [rect((0, 0.5), pos=(90, 10), size=(100, 100)), image(icon)]))
    return obj(name, [rect(anchor, pivot=(0.5, 0.5), pos=pos, size=size), image(sprite, 60, True),
                      button(calls, interactable)], children)


def dark():
    # A plain colour over the whole screen that takes every tap.
    return {"type": "Image", "fields": {"color": "#1A120DB0", "raycastTarget": True}}


# ---- art ----
STAR = "M 0 -44 L 12 -14 L 44 -13 L 19 7 L 28 40 L 0 22 L -28 40 L -19 7 L -44 -13 L -12 -14 Z"


def svg(w, h, comment, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            "  <!-- %s -->\n%s</svg>\n" % (w, h, w, h, comment, body))


def star_svg(earned):
    fill_colour, rim = ("#f7c948", "#e09a1d") if earned else ("#d9c2a3", "#b89b7a")
    shine = '    <path d="M 0 -30 L 7 -13 L 0 -15 Z" fill="#ffffff" fill-opacity="0.7"/>\n' if earned else ""
    return svg(200, 200, "A prestige star, %s." % ("earned" if earned else "still to earn"),
               '  <ellipse cx="100" cy="184" rx="58" ry="10" fill="#3b2a20" fill-opacity="0.22"/>\n'
               '  <g transform="translate(100 96) scale(2)">\n'
               '    <path d="%s" fill="%s" stroke="#3b2a20" stroke-width="3" stroke-linejoin="round"/>\n'
               '    <path d="M 0 -30 L 8 -10 L 30 -9 L 13 5 L 19 27 L 0 15 L -19 27 L -13 5 L -30 -9 L -8 -10 Z" '
               'fill="none" stroke="%s" stroke-width="2" stroke-linejoin="round"/>\n%s'
               "  </g>\n" % (STAR, fill_colour, rim, shine))


def padlock_svg(kind):
    body = {"closed": "#c98a3a", "open": "#7cb518", "checked": "#7cb518"}[kind]
    shackle = ('M 34 52 L 34 36 A 26 26 0 0 1 86 36 L 86 52' if kind == "closed"
               else 'M 34 52 L 34 36 A 26 26 0 0 1 86 36 L 86 30' if kind == "checked"
               else 'M 34 52 L 34 20 A 26 26 0 0 1 86 20 L 86 30')
    mark = ('  <path d="M 44 84 L 56 96 L 78 72" fill="none" stroke="#ffffff" stroke-width="9" '
            'stroke-linecap="round" stroke-linejoin="round"/>\n' if kind == "checked"
            else '  <circle cx="60" cy="80" r="8" fill="#3b2a20"/>\n  <rect x="56" y="82" width="8" height="16" rx="3" fill="#3b2a20"/>\n')
    shackle_tf = ""
    return svg(120, 130, "Padlock of a path-of-fame card: %s." % kind,
               '  <ellipse cx="60" cy="122" rx="40" ry="7" fill="#3b2a20" fill-opacity="0.22"/>\n'
               '  <path d="%s" fill="none" stroke="#3b2a20" stroke-width="16" stroke-linecap="round"%s/>\n'
               '  <path d="%s" fill="none" stroke="#b8b8b8" stroke-width="8" stroke-linecap="round"%s/>\n'
               '  <rect x="18" y="50" width="84" height="64" rx="16" fill="%s" stroke="#3b2a20" stroke-width="4"/>\n'
               '  <rect x="26" y="56" width="68" height="12" rx="6" fill="#ffffff" fill-opacity="0.35"/>\n%s'
               % (shackle, shackle_tf, shackle, shackle_tf, body, mark))


def card_svg(unlocked):
    top, bottom = ("#fff3dc", "#f2d7a9") if unlocked else ("#e4ddd5", "#c9beb2")
    return svg(240, 400, "Path-of-fame card, %s; nine-slice with 60-unit margins." % ("open" if unlocked else "locked"),
               '  <rect x="8" y="20" width="228" height="376" rx="44" fill="#3b2a20" fill-opacity="0.22"/>\n'
               '  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">\n'
               '    <stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>\n'
               '  </linearGradient></defs>\n'
               '  <rect x="4" y="4" width="232" height="384" rx="44" fill="url(#g)" stroke="#3b2a20" stroke-width="4"/>\n'
               '  <rect x="20" y="16" width="200" height="18" rx="9" fill="#ffffff" fill-opacity="0.5"/>\n'
               % (top, bottom))


def track_svg():
    return svg(120, 60, "The likes track under the cards; nine-slice with 28-unit margins.",
               '  <rect x="2" y="6" width="116" height="48" rx="24" fill="#e8d3b5" stroke="#3b2a20" stroke-width="4"/>\n'
               '  <rect x="12" y="14" width="96" height="10" rx="5" fill="#3b2a20" fill-opacity="0.12"/>\n')


def track_fill_svg():
    return svg(120, 60, "The likes reached along the track; nine-slice with 28-unit margins.",
               '  <rect x="2" y="6" width="116" height="48" rx="24" fill="#e65f7b" stroke="#3b2a20" stroke-width="4"/>\n'
               '  <rect x="14" y="14" width="92" height="10" rx="5" fill="#ffffff" fill-opacity="0.45"/>\n')


def write_art():
    generated.write_text(FAME + "star.svg", star_svg(True))
    generated.write_text(FAME + "star_empty.svg", star_svg(False))
    for kind in ("closed", "open", "checked"):
        generated.write_text(FAME + "padlock_%s.svg" % kind, padlock_svg(kind))
    generated.write_text(FAME + "card.svg", card_svg(True))
    generated.write_text(FAME + "card_locked.svg", card_svg(False))
    generated.write_text(FAME + "track.svg", track_svg())
    generated.write_text(FAME + "track_fill.svg", track_fill_svg())
    # The next star to take: a slow, repeating swell.
    generated.write_json("assets/fame/star_blink.json", {"type": "AnimationClip", "fields": {
        "duration": 1.0, "loop": True, "tracks": [{"path": "", "property": "localScale", "interpolation": "smooth",
                                                   "keys": [[0, [1, 1, 1]], [0.5, [1.3, 1.3, 1]], [1.0, [1, 1, 1]]]}]}})


# ---- the star screen ----
P = "Screens/PopUps/Prestige"
B = P + "/Background"
WIN = B + "/Window"


def prestige_screen():
    stars = [obj("Star%d" % (i + 1), [rect((0.5, 0.5), pos=(-300 + 300 * i, 30 if i == 1 else 0),
                                           size=(260, 260) if i == 1 else (220, 220)), image(FAME + "star_empty.svg")])
             for i in range(3)]
    warning = obj("Warning", [rect((0.5, 0.5), pos=(0, -40), size=(1000, 1000)), image("panel.svg", 72, True)], [
        obj("Title", [rect((0, 1), (1, 1), (0.5, 1), (0, -70), (-160, 120)), text("Take the star?", 76, INK, True, best=40),
                      term("PRESTIGE_WARNING_TITLE")]),
        obj("Message", [rect((0, 0), (1, 1), pos=(0, 60), size=(-140, -460)), image("panel_inset.svg", 48)],
            [obj("Text", [fill((70, 50)), text("", 54, BROWN, best=28), term("PRESTIGE_WARNING")])]),
        wide_button("Yes", "button_green.svg", "Take it", "PRESTIGE_CONFIRM", [call(P, "Prestige.Evt_GetStar")],
                    (240, 130), size=(420, 170)),
        wide_button("No", "button_grey.svg", "Not yet", "PRESTIGE_CANCEL", [call(P, "Prestige.BackButtonClose")],
                    (-240, 130), size=(420, 170)),
    ], active=False)
    window = obj("Window", [rect((0.5, 0.5), pos=(0, 0), size=(1160, 1860)), image("panel.svg", 72, True)], [
        obj("Header", [rect((0.5, 1), pos=(0, 20), size=(900, 180)), image("ribbon.svg", 60),
                       colour("ribbon_mask", Image_=WIN + "/Header")],
            [obj("Title", [fill((80, 20), pos=(0, 10)), text("Prestige", 84, WHITE, True, best=40), outline(),
                           term("POPUP_PRESTIGE")])]),
        # The avatar stands where the screen of the town of index 2 puts it, so every town looks alike.
        obj("AvatarSpot", [rect((0.5, 0.5), pos=(386 - 300, 708 + 520), size=(0, 0))],
            [obj("Avatar", [rect((0.5, 0.5), pos=(-386, -708), size=(400, 400)), image("avatar_manager.svg")])]),
        obj("Info", [rect((0.5, 0.5), pos=(210, 520), size=(600, 380)), image("panel_inset.svg", 48)],
            [obj("Text", [fill((60, 50)), text("", 50, BROWN, best=26), term("PRESTIGE_INFO")])]),
        obj("Stars", [rect((0.5, 0.5), pos=(0, 170), size=(900, 300))], stars),
        obj("Progress", [rect((0.5, 0.5), pos=(0, -90), size=(940, 80)), image(FAME + "track.svg", 28),
                         {"type": "Slider", "fields": {"fillRect": WIN + "/Progress/FillArea/Fill", "minValue": 0,
                                                       "maxValue": 3, "value": 0, "interactable": False,
                                                       "transition": 0}}],
            [obj("FillArea", [fill((16, 0))], [obj("Fill", [rect((0, 0), (0, 1)), image("bar_fill.svg", 24)])]),
             obj("Marks", [fill()], [obj("Mark%d" % i, [rect((i / 3.0, 0.5), size=(12, 70)),
                                                        image("disc.svg", color="#3B2A2080")]) for i in (1, 2)])]),
        obj("Experience", [rect((0.5, 0.5), pos=(0, -210), size=(900, 110)),
                           text("0 / 0", 72, INK, True, best=36)]),
        obj("Fame", [rect((0.5, 0.5), pos=(0, -320), size=(960, 100))], [
            obj("Icon", [rect((0, 0.5), pos=(80, 0), size=(96, 96)), image("hud_like.svg")]),
            obj("Text", [fill((200, 0), pos=(60, 0)), text("", 50, BROWN, align=3, best=26), term("PRESTIGE_FAME")])]),
        wide_button("GetStar", "button_green.svg", "Get a star", "PRESTIGE_GET_STAR", [call(P, "Prestige.OpenWarningPopUp")],
                    (0, 200), size=(720, 200), interactable=False, icon=FAME + "star.svg"),
        close_button(P, "PopUpWidget.Close"),
    ])
    return obj("Prestige", [fill(), {"type": "Prestige", "fields": {
        "LockingBackground": B + "/Locking", "WarningPopUp": B + "/Warning",
        "prestigeSlider_": WIN + "/Progress", "numberOfExperience_": WIN + "/Experience",
        "FameText_": WIN + "/Fame/Text", "getStarButton_": WIN + "/GetStar", "getStarText_": WIN + "/GetStar/Label",
        "Background_": B, "Star1_": WIN + "/Stars/Star1", "Star2_": WIN + "/Stars/Star2",
        "Star3_": WIN + "/Stars/Star3", "ActiveStarImage_": FAME + "star.svg",
        "InActiveStarImage_": FAME + "star_empty.svg", "Avatar_": WIN + "/AvatarSpot/Avatar"}}], [
        obj("Background", [fill()], [window, obj("Locking", [fill(), dark()], active=False), warning], active=False)])


# ---- the path of fame ----
F = "Screens/PopUps/PathOfFame"
FB = F + "/Background"
FW = FB + "/Window"
TRACK = FW + "/Track"
CONTENT = TRACK + "/Viewport/Content"
CARD_W, CARD_GAP, FIRST = 440, 120, 320  # card width, gap, first card's centre in the content
STEP = CARD_W + CARD_GAP
CONTENT_W = FIRST + 7 * STEP + 80


def card(number, key):
    C = CONTENT + "/Cards/" + key
    d = "sprites/towns/%s/" % key
    name = lambda: obj("Name", [rect((0, 1), (1, 1), (0.5, 1), (0, -40), (-40, 90)),
                                text("", 56, INK, True, best=28), term("CITY_NAME_" + key.upper())])
    locked = obj("InActiveCity", [fill(), image(FAME + "card_locked.svg", 60)], [
        name(), obj("Portrait", [rect((0.5, 1), pos=(0, -270), size=(280, 280)), image(d + "manager_locked.svg")])])
    unlocked = obj("ActiveCity", [fill(), image(FAME + "card.svg", 60)], [
        name(), obj("Portrait", [rect((0.5, 1), pos=(0, -270), size=(280, 280)), image(d + "manager.svg")])],
        active=False)

    def small_button(bname, sprite, label, label_term, calls=None, active=False):
        return obj(bname, [rect((0.5, 0), pos=(0, 130), size=(360, 150)), image(sprite, 60, True), button(calls or [])],
                   [obj("Label", [fill((40, 0), pos=(0, 8)), text(label, 56, WHITE, True, best=28), outline(),
                                  term(label_term)])], active)

    return obj(key, [rect((0, 0.5), size=(CARD_W, 880)), {"type": "PathOfFameManagerScript", "fields": {
        "Manager": number, "StarContainer_": C + "/Stars", "LikesAmountContainer_": C + "/Likes",
        "RequiredLikesText_": C + "/Likes/Amount", "CommingSoonContainer_": C + "/ComingSoon",
        "ClaimCityContainer_": C + "/Claim", "TransferToCityContainer_": C + "/Go",
        "ShowMapCityPopUpContainer_": C + "/Info", "InActiveCity": C + "/InActiveCity", "ActiveCity": C + "/ActiveCity",
        "PadlockImage_": C + "/Padlock"}}], [
        locked, unlocked,
        obj("Padlock", [rect((0.5, 1), pos=(0, 30), size=(120, 130)), image(FAME + "padlock_closed.svg")]),
        obj("Stars", [rect((0.5, 1), pos=(0, -500), size=(360, 110)), image("disc.svg", color="#00000000", raycast=True),
                      button([]), {"type": "HorizontalLayoutGroup", "fields": {
                          "spacing": 10, "childAlignment": 4, "padding": {"left": 10, "right": 10, "top": 5, "bottom": 5}}}]),
        obj("Likes", [rect((0.5, 1), pos=(0, -600), size=(380, 110)), image("panel_inset.svg", 40)], [
            obj("Icon", [rect((0, 0.5), pos=(60, 0), size=(80, 80)), image("hud_like.svg")]),
            obj("Amount", [fill((120, 0), pos=(40, 0)), text("0", 56, INK, True, best=28)])]),
        obj("ComingSoon", [rect((0.5, 0), pos=(0, 130), size=(380, 150))],
            [obj("Text", [fill(), text("", 48, BROWN, True, best=24), term("COMING_SOON")])], active=False),
        small_button("Claim", "button_green.svg", "Claim", "POF_CLAIM", [call(C, "PathOfFameManagerScript.Evt_ClaimNewCity")]),
        small_button("Go", "button_green.svg", "Go", "POF_GO"),
        small_button("Info", "button_orange.svg", "Details", "POF_DETAILS"),
    ])


def city_card():
    M = FB + "/CityCard"
    not_bought = [M + "/Window/Price", M + "/Window/Buy"]
    return obj("CityCard", [fill(), {"type": "MapCityPOF", "fields": {
        "CityName_": M + "/Window/Header/Name", "CityDescription_": M + "/Window/Description/Text",
        "TownProfits_": M + "/Window/Profit/Value", "CityGreetings_": M + "/Window/Greeting/Text",
        "CityWelcome_": M + "/Window/Welcome/Text", "CityAvatar_": M + "/Window/Avatar",
        "TownCostGems_": M + "/Window/Price/Amount", "ShowWhenTownNotBought_": not_bought}}], [
        obj("Window", [rect((0.5, 0.5), pos=(0, -20), size=(1100, 1900)), image("panel.svg", 72, True)], [
            obj("Header", [rect((0.5, 1), pos=(0, 20), size=(880, 180)), image("ribbon.svg", 60),
                           colour("ribbon_mask", Image_=M + "/Window/Header")],
                [obj("Name", [fill((80, 20), pos=(0, 10)), text("", 84, WHITE, True, best=40), outline(),
                              {"type": "LiteralText"}])]),
            obj("Avatar", [rect((0.5, 1), pos=(-300, -390), size=(340, 340)), image("avatar_manager.svg")]),
            obj("Description", [rect((0.5, 1), pos=(170, -390), size=(560, 300))],
                [obj("Text", [fill(), text("", 48, BROWN, best=22), {"type": "LiteralText"}])]),
            obj("Greeting", [rect((0.5, 1), pos=(0, -720), size=(960, 240)), image("panel_inset.svg", 48)],
                [obj("Text", [fill((60, 40)), text("", 48, RED, True, best=22), {"type": "LiteralText"}])]),
            obj("Welcome", [rect((0.5, 1), pos=(0, -1030), size=(960, 340)), image("panel_inset.svg", 48)],
                [obj("Text", [fill((70, 50)), text("", 44, BROWN, best=20), {"type": "LiteralText"}])]),
            obj("Profit", [rect((0.5, 1), pos=(0, -1310), size=(900, 160)), image("panel_inset.svg", 48)], [
                obj("Label", [rect((0, 0.5), pos=(190, 0), size=(340, 100)), text("Profit", 48, BROWN, align=5),
                              term("MENU_PROFIT")]),
                obj("Coin", [rect((0.5, 0.5), pos=(-40, 0), size=(100, 100)), image("hud_coin.svg")]),
                obj("Value", [rect((0.5, 0.5), pos=(220, 0), size=(400, 110)), text("", 66, INK, True, 3, 32)])]),
            obj("Price", [rect((0.5, 0), pos=(0, 330), size=(600, 130))], [
                obj("Icon", [rect((0.5, 0.5), pos=(-100, 0), size=(110, 110)), image("hud_gem.svg")]),
                obj("Amount", [rect((0.5, 0.5), pos=(80, 0), size=(260, 120)), text("0", 80, INK, True, 3, 40)])]),
            wide_button("Buy", "button_green.svg", "Buy", "POF_BUY", [call(M, "MapCityPOF.BuyTownByGems")], (0, 150),
                        size=(560, 180), icon="icon_gem.svg"),
        ]),
    ], active=False)


def path_of_fame_screen():
    cards = [card(n, dict(TOWNS)[n]) for n in PLAY_ORDER]
    slider_len = 7 * STEP
    track = obj("Track", [rect((0.5, 0.5), pos=(0, -120), size=(1240, 1240)), image("panel_inset.svg", 48),
                          {"type": "ScrollRect", "fields": {"content": CONTENT, "viewport": TRACK + "/Viewport",
                                                            "horizontal": True, "vertical": False}}], [
        obj("Viewport", [fill((30, 30))], [
            obj("Content", [rect((0, 0), (0, 1), (0, 0.5), size=(CONTENT_W, 0))], [
                obj("Likes", [rect((0, 0), pos=(FIRST + slider_len / 2.0, 110), size=(slider_len, 70)),
                              image(FAME + "track.svg", 28),
                              {"type": "Slider", "fields": {"fillRect": CONTENT + "/Likes/FillArea/Fill",
                                                            "minValue": 0, "maxValue": 35000, "value": 0,
                                                            "interactable": False, "transition": 0}}],
                    [obj("FillArea", [fill((16, 0))], [obj("Fill", [rect((0, 0), (0, 1)), image(FAME + "track_fill.svg", 28)])])]
                    + [obj("Mark%d" % i, [rect((i / 7.0, 0.5), size=(64, 64)), image("hud_like.svg")]) for i in range(1, 7)]),
                obj("Cards", [rect((0, 0), (1, 1), pos=(0, 60), size=(0, -120)),
                              {"type": "HorizontalLayoutGroup", "fields": {
                                  "spacing": CARD_GAP, "childAlignment": 3,
                                  "padding": {"left": FIRST - CARD_W / 2.0, "right": 0, "top": 0, "bottom": 0}}}],
                    cards),
            ]),
        ]),
    ])
    window = obj("Window", [rect((0.5, 0.5), pos=(0, 0), size=(1320, 2000)), image("panel.svg", 72, True)], [
        obj("Header", [rect((0.5, 1), pos=(0, 20), size=(960, 180)), image("ribbon.svg", 60),
                       colour("ribbon_mask", Image_=FW + "/Header")],
            [obj("Title", [fill((80, 20), pos=(0, 10)), text("Path of fame", 84, WHITE, True, best=40), outline(),
                           term("POPUP_PATH_OF_FAME")])]),
        obj("Score", [rect((0.5, 1), pos=(-220, -260), size=(560, 150)), image("panel_inset.svg", 48)], [
            obj("Icon", [rect((0, 0.5), pos=(70, 4), size=(130, 130)), image("hud_like.svg"),
                         {"type": "Animation", "fields": {"clip": "asset:feedback/icon_pulse",
                                                          "playAutomatically": False}}]),
            obj("Value", [fill((170, 0), pos=(60, 4)), text("0", 72, INK, True, best=36)])]),
        obj("Multiplier", [rect((0.5, 1), pos=(330, -260), size=(420, 150))], [
            obj("Star", [rect((0, 0.5), pos=(60, 10), size=(120, 120)), image(FAME + "star.svg")]),
            obj("Value", [rect((0, 0.5), pos=(250, 20), size=(250, 90)), text("", 66, INK, True, best=30)]),
            obj("Stars", [rect((0, 0), pos=(250, 20), size=(240, 36)), image("bar_track.svg", 18),
                          {"type": "Slider", "fields": {"fillRect": FW + "/Multiplier/Stars/FillArea/Fill",
                                                        "minValue": 0, "maxValue": 21, "value": 0,
                                                        "interactable": False, "transition": 0}}],
                [obj("FillArea", [fill((8, 0))], [obj("Fill", [rect((0, 0), (0, 1)), image("bar_fill.svg", 18)])])])]),
        track,
        obj("Rewind", [rect((0, 0), pos=(140, 130), size=(150, 150)), image("hud_round.svg", raycast=True),
                       button([call(F, "PathOfFame.Rewind")])],
            [obj("Icon", [fill((50, 50), pos=(0, 6)), image("icon_arrow_left.svg")])]),
        obj("ToEnd", [rect((1, 0), pos=(-140, 130), size=(150, 150)), image("hud_round.svg", raycast=True)],
            [obj("Icon", [fill((50, 50), pos=(0, 6)), image("icon_arrow_right.svg")])], active=False),
        close_button(F, "PopUpWidget.Close"),
    ])
    star_active = obj("StarActive", [rect((0.5, 0.5), size=(100, 100)), image(FAME + "star.svg"),
                                     {"type": "Animation", "fields": {"clip": "asset:fame/star_blink",
                                                                      "playAutomatically": False}}], active=False)
    star_inactive = obj("StarInactive", [rect((0.5, 0.5), size=(100, 100)), image(FAME + "star_empty.svg"),
                                         {"type": "Animation", "fields": {"clip": "asset:fame/star_blink",
                                                                          "playAutomatically": False}}], active=False)
    return obj("PathOfFame", [fill(), {"type": "PathOfFame", "fields": {
        "Background_": FB, "LockingBackground_": FB + "/Locking", "ClosePopUpButton_": FW + "/Close",
        "CloseMapPopUpButton_": FB + "/CloseCityCard", "PathOfFameSlider_": CONTENT + "/Likes",
        "PathOfFameMultiplierSlider_": FW + "/Multiplier/Stars", "POFScrollBar_": TRACK,
        "ScrollBarCurveToStart_": {"easeInOut": [0, 1, 1, 0]}, "ScoreText_": FW + "/Score/Value",
        "StarMultiplierText_": FW + "/Multiplier/Value", "StarActive_": FB + "/Templates/StarActive",
        "StarInactive_": FB + "/Templates/StarInactive", "PadlockClosed_": FAME + "padlock_closed.svg",
        "PadlockOpen_": FAME + "padlock_open.svg", "PadlockChecked_": FAME + "padlock_checked.svg",
        "EarnLikeAnimation_": FW + "/Score/Icon", "ArrowToStart_": FW + "/Rewind", "ArrowToEnd_": FW + "/ToEnd",
        "NotificationPOF_": "HUD/Counters/Like/Badge", "NotificationCounter_": "HUD/Counters/Like/Badge/Count",
        "managerList": [CONTENT + "/Cards/" + dict(TOWNS)[n] for n in PLAY_ORDER],
        "MapCityPopUp_": FB + "/CityCard", "ManagerGO_": CONTENT + "/Cards"}}], [
        obj("Background", [fill()], [
            window,
            obj("Templates", [fill()], [star_active, star_inactive]),
            obj("Locking", [fill(), dark()], active=False),
            city_card(),
            obj("CloseCityCard", [rect((0.5, 0.5), pos=(510, 880), size=(130, 130)), image("hud_round.svg", raycast=True),
                                  button([call(F, "PathOfFame.CloseMapPopUp")])],
                [obj("Icon", [fill((50, 50), pos=(0, 6)), image("icon_close.svg")])], active=False),
        ], active=False)])


def main():
    write_art()
    generated.write_json("prefabs/cafe/popups/prestige.json", prestige_screen(), ensure_ascii=False)
    generated.write_json("prefabs/cafe/popups/path_of_fame.json", path_of_fame_screen(), ensure_ascii=False)


if __name__ == "__main__":
    main()
