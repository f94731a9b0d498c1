#!/usr/bin/env python3
"""Writes the flying boost pickup: the pool template (pool 9), one appearance per boost kind and the
appearances' clips and controller. Their "Ending" clip calls the relay's Evt_BoostDisappear, then
Evt_BoostStart, which ends the pickup. The output is committed; run scripts/regen after a change."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated
dump = generated.write_json

PICKUP_LAYER = 10
dump('assets/pickups/appearance_fly.json', {"type": "AnimationClip", "fields": {"loop": True, "duration": 1.2, "tracks": [
    {"path": "", "property": "localPosition", "interpolation": "smooth",
     "keys": [[0, [0, 0, 0]], [0.6, [0, 0.25, 0]], [1.2, [0, 0, 0]]]}]}})
dump('assets/pickups/appearance_ending.json', {"type": "AnimationClip", "fields": {"duration": 0.45, "tracks": [
    {"path": "", "property": "localScale", "interpolation": "smooth",
     "keys": [[0, [1, 1, 1]], [0.15, [1.3, 1.3, 1]], [0.4, [0.05, 0.05, 1]]]}],
    "events": [{"time": 0.3, "functionName": "Evt_BoostDisappear"}, {"time": 0.42, "functionName": "Evt_BoostStart"}]}})
dump('assets/pickups/appearance.json', {"type": "AnimatorController", "fields": {
    "parameters": [{"name": "Ending", "type": "trigger"}],
    "states": [{"name": "Fly", "motion": "asset:pickups/appearance_fly"}, {"name": "Ending", "motion": "asset:pickups/appearance_ending"}],
    "transitions": [{"from": "Fly", "to": "Ending", "conditions": [{"parameter": "Ending", "mode": "if"}]}]}})
# The triple-profits look is drawn with the other boost art (scripts/make_boosts.py).
LOOKS = {'profits': 'sprites/pickups/boost_profits.svg', 'speed': 'sprites/pickups/boost_speed.svg',
         'vip': 'sprites/pickups/boost_vip.svg', 'profits3': 'sprites/boosts/pickup_profits3.svg'}
for kind, sprite in LOOKS.items():
    dump(f'prefabs/pickups/boost_{kind}.json', {"name": f"Boost_{kind}", "transform": {"scale": [2.2, 2.2, 1]}, "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": sprite, "sortingOrder": 20}},
        {"type": "Animator", "fields": {"controller": "asset:pickups/appearance"}},
        {"type": "BoostAppearance"}]})
dump('prefabs/pools/boost_pickup.json', {"name": "BoostPickup", "active": False, "components": [
    {"type": "PickupItem", "fields": {"AppearanceParent_": "BoostPickup/Appearance", "SplineWalker_": "BoostPickup", "lifetime_": 5}},
    {"type": "BoostWalker", "fields": {"duration": 9, "mode": 3}}],
    "children": [
        {"name": "Appearance"},
        {"name": "Hitbox", "layer": PICKUP_LAYER, "components": [
            {"type": "SphereCollider", "fields": {"radius": 1.2}},
            {"type": "PickupItemHitbox", "fields": {"Target_": "BoostPickup"}}]}]})
dump('assets/pools/boost_pickup.json', {"type": "PoolAsset", "fields": {
    "SceneObjectToPool_": ["prefab:pools/boost_pickup"], "NumberOfCopies_": 3, "Component_": "PickupItem"}})
