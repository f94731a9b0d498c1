#!/usr/bin/env python3
# Writes the settings screen (prefabs/cafe/popups/settings) and the café's settings button
# (prefabs/cafe/settings_button). Run scripts/regen after changing them here.
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated
UI = "sprites/ui/"
INK = "#3B2A20FF"
NATIVE = ["Polski", "English", "Deutsch", "العربية", "Français", "Español", "日本語", "Português", "Русский", "Türkçe", "Italiano"]


# The drop-down shows each language by its own name, the same in every language.
LITERAL = {"type": "LiteralText"}

def rt(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(amin), "anchorMax": list(amax),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}}


def img(sprite, border=None, raycast=True):
    f = {"sprite": UI + sprite}
    if border: f.update({"imageType": 1, "border": [border] * 4})
    if not raycast: f["raycastTarget"] = False
    return {"type": "Image", "fields": f}


def text(s, size, align=4, term=None, color=INK, **more):
    f = {"text": s, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}
    f.update(more)
    comps = [{"type": "Text", "fields": f}]
    if term: comps.append({"type": "LocalizedText", "fields": {"term": term}})
    return comps


def node(name, comps, children=(), active=True, id=None):
    n = {"name": name, "components": comps}
    if not active: n["active"] = False
    if id: n["id"] = id
    if children: n["children"] = list(children)
    return n


def press(method):
    return {"type": "Button", "fields": {"onClick": [{"target": "Screens/PopUps/Settings", "method": method}]}}


def switch_row(key, label_term, label, y, method):
    # The slider only shows the state (0 on, 1 off); the row's button flips it.
    handle = f"set_{key}Handle"
    return node(key.capitalize(), [rt((0, 1), (1, 1), (0, y), (-120, 170), (0.5, 1)), img("panel_inset.svg", 48), press(method)], [
        node("Label", [rt((0, 0), (1, 1), (50, 0), (-420, 0), (0, 0.5))] + text(f"<b>{label}</b>", 64, 3, label_term)),
        node("Switch", [rt((1, 0.5), (1, 0.5), (-40, 0), (220, 110), (1, 0.5)), img("switch_track.svg", raycast=False),
                        {"type": "Slider", "fields": {"value": 0, "handleRect": "#" + handle, "interactable": False, "transition": 0}},
                        ], [
            node("Handle Area", [rt((0, 0), (1, 1), (0, 0), (-110, 0))], [
                node("Handle", [rt((0, 0), (0, 1), (0, 0), (110, 0)), img("switch_on.svg", raycast=False)], id=handle)])]),
    ])


def language_row(y):
    items = node("Template", [rt((0, 0), (1, 0), (0, -12), (0, 200), (0.5, 1)), img("panel.svg", 72),
                              {"type": "VerticalLayoutGroup", "fields": {"padding": {"left": 24, "right": 24, "top": 24, "bottom": 36},
                               "spacing": 4, "childControlWidth": True, "fitContent": True}}], [
        node("Item", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (500, 92)), {"type": "Toggle", "fields": {"graphic": "#set_langCheck", "transition": 0}}], [
            node("Background", [rt((0, 0), (1, 1)), img("button_cream.svg", 46)]),
            node("Check", [rt((0, 0.5), (0, 0.5), (56, 3), (60, 60)), img("icon_check.svg", raycast=False)], id="set_langCheck"),
            node("Item Label", [rt((0, 0), (1, 1), (50, 4), (-140, 0))] + text("Option", 48, 3) + [LITERAL], id="set_langItemText"),
        ])], active=False, id="set_langTemplate")
    drop = node("Dropdown", [rt((1, 0.5), (1, 0.5), (-40, 0), (470, 120), (1, 0.5)), img("button_cream.svg", 60),
                             {"type": "Dropdown", "fields": {"template": "#set_langTemplate", "captionText": "#set_langCaption",
                              "itemText": "#set_langItemText", "options": [{"text": t} for t in NATIVE], "value": 1}},
                             {"type": "SettingsDropDownScript", "fields": {"m_Dropdown": "#set_langDropdown"}}], [
        node("Caption", [rt((0, 0), (1, 1), (-30, 6), (-120, 0))] + text("English", 54, 3) + [LITERAL], id="set_langCaption"),
        node("Arrow", [rt((1, 0.5), (1, 0.5), (-56, 4), (60, 60)), img("icon_arrow_down.svg", raycast=False)]),
        items], id="set_langDropdown")
    return node("Language", [rt((0, 1), (1, 1), (0, y), (-120, 170), (0.5, 1)), img("panel_inset.svg", 48)], [
        node("Label", [rt((0, 0), (1, 1), (50, 0), (-560, 0), (0, 0.5))] + text("<b>Language</b>", 64, 3, "SETTINGS_LANGUAGE")),
        drop])


def settings_screen():
    panel = node("Panel", [rt((0.5, 0.5), (0.5, 0.5), (0, 40), (1160, 1300)), img("panel.svg", 72)], [
        node("Title", [rt((0, 1), (1, 1), (0, -70), (-240, 140), (0.5, 1))] + text("<b>Settings</b>", 84, 4, "SETTINGS_TITLE")),
        language_row(-250),
        switch_row("music", "SETTINGS_MUSIC", "Music", -450, "GameSettings.OnMusicButtonPressed"),
        switch_row("sounds", "SETTINGS_SOUNDS", "Sounds", -650, "GameSettings.OnSoundsButtonPressed"),
        switch_row("notifications", "SETTINGS_NOTIFICATIONS", "Notifications", -850, "GameSettings.OnNotificationsButtonPressed"),
        node("DebugConsole", [rt((0.5, 0), (0.5, 0), (0, 110), (620, 150), (0.5, 0)), img("button_grey.svg", 60),
                              press("GameSettings.OpenDebugConsole")], [
            node("Label", [rt((0, 0), (1, 1), (0, 8), (-60, 0))] + text("<b>Debug panel</b>", 56, 4, "SETTINGS_DEBUG"))],
             id="set_debugButton"),
        # The build's version, for players' reports.
        node("Version", [rt((0, 0), (1, 0), (0, 30), (-120, 60), (0.5, 0))] +
             text("", 36, 5, None, "#3B2A2099") + [{"type": "GetVersion", "fields": {}}]),
        # The build's code name, under the panel; debug builds only (the label hides itself elsewhere).
        node("CodeName", [rt((0, 0), (1, 0), (0, -30), (0, 70), (0.5, 1))] +
             text("", 44, 4, None, "#FFFFFFDD") + [LITERAL, {"type": "RandomCodeName", "fields": {"Text_": "#set_codeName"}}],
             id="set_codeName"),
        node("Close", [rt((1, 1), (1, 1), (-40, -40), (130, 130)), img("icon_close.svg"),
                       {"type": "Button", "fields": {"onClick": [{"target": "Screens/PopUps/Settings", "method": "PopUpWidget.Close"}]}}]),
    ])
    screen = {"name": "Settings", "active": False, "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "GameSettings", "fields": {
            "musicSlider_": "Screens/PopUps/Settings/Panel/Music/Switch",
            "soundsSlider_": "Screens/PopUps/Settings/Panel/Sounds/Switch",
            "notificationsSlider_": "Screens/PopUps/Settings/Panel/Notifications/Switch",
            "ActiveSettings_": UI + "switch_on.svg", "InActiveSettings_": UI + "switch_off.svg",
            "MusicHandle_": "#set_musicHandle", "SoundsHandle_": "#set_soundsHandle",
            "NotificationHandle_": "#set_notificationsHandle", "DebugConsoleButton_": "#set_debugButton",
            "BasicFont_": "asset:font_japanese", "SpecialFont_": "asset:font_special"}}],
        "children": [panel]}
    return screen


def settings_button():
    # Its own canvas under the screens; the cog keeps to the safe area and makes room for a banner.
    return node("SettingsButton", [rt((0, 0), (1, 1)), {"type": "Canvas", "fields": {"sortingOrder": 8}}], [
        node("SafeArea", [rt((0, 0), (1, 1)), {"type": "ScaleCanvasToIPhoneX", "fields": {"UIContainer_": "SettingsButton"}}], [
            # The banner layout moves an element by its room from an anchored y of 0: the cog sits at 0
            # in a holder that places it.
            node("CogHolder", [rt((1, 1), (1, 1), (-46, -600), (150, 150), (1, 1))], [
                node("Cog", [rt((0, 0), (1, 1), (0, 0), (0, 0)), img("icon_gear.svg"),
                             {"type": "Button", "fields": {"onClick": [{"target": "SettingsButton/SafeArea/CogHolder/Cog", "method": "SettingsButton.OpenSettings"}]}},
                             {"type": "SettingsButton", "fields": {}},
                             {"type": "ScaleThisForBaner", "fields": {"TopPos_": True, "AsRect_": True}}])])])])


generated.write_json("prefabs/cafe/popups/settings.json", settings_screen())
generated.write_json("prefabs/cafe/settings_button.json", settings_button())
