#!/usr/bin/env python3
"""The layout checker finds each kind of fault in a small dump, and passes a dump that keeps the rules."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layout  # noqa: E402

SIZES = {"UI0/Button OK": (320, 140), "Looks": (640, 440)}
SAFE = [0, 80, 1080, 2200]  # pixels on a 1080 x 2400 screen: canvas scale 1.25, safe y 64..1824 units


def obj(path, x, y, w, h, components=(), children=(), active=True):
    return {"name": path.split("/")[-1], "path": path, "active": active, "rect": {"x": x, "y": y, "width": w, "height": h},
            "components": list(components), "children": list(children)}


def button():
    return {"type": "ShrinkButton", "enabled": True, "fields": {}, "state": {"interactable": True}}


def image(sprite, preserve=True):
    return {"type": "Image", "enabled": True, "fields": {"sprite": sprite, "preserveAspect": preserve},
            "state": {"sprite": sprite.split("/")[-1]}}


def label():
    return {"type": "Text", "enabled": True, "fields": {}, "state": {"text": "Hi"}}


def dump(*roots):
    return {"screen": {"width": 1080, "height": 2400, "canvasScale": 1.25}, "scenes": [{"name": "S", "objects": list(roots)}]}


class CheckLayoutTest(unittest.TestCase):
    def faults(self, *roots):
        return check_layout.check(dump(*roots), SIZES, SAFE)

    def test_a_screen_that_keeps_the_rules_passes(self):
        ok = obj("Card/Ok", 100, 100, 320, 140, [image("UI0/Button OK"), button()])
        other = obj("Card/No", 500, 100, 160, 160, [button()])
        self.assertEqual(self.faults(obj("Card", 0, 64, 864, 1760, [], [ok, other, obj("Card/Text", 0, 300, 800, 100, [label()])])), [])

    def test_controls_and_labels_under_the_notch_or_off_screen_fail_with_their_paths(self):
        cases = [
            ("a button in the notch band", obj("Pause", 700, 1700, 160, 160, [button()]), "Pause is not inside"),
            ("a label below the safe area", obj("Version", 0, 20, 400, 70, [label()]), "Version is not inside"),
            ("a button off the side", obj("Close", 800, 500, 160, 160, [button()]), "Close is not inside"),
        ]
        for what, o, expected in cases:
            faults = self.faults(o)
            self.assertEqual(len(faults), 1, what)
            self.assertIn(expected, faults[0], what)

    def test_inactive_objects_and_plain_pictures_are_not_checked(self):
        hidden = obj("Wheel Spin", 800, 1800, 220, 220, [button()], active=False)
        picture = obj("Background", -100, 0, 1080, 1920, [image("UI0/Button OK", preserve=False)])
        self.assertEqual(self.faults(hidden, picture), [])

    def test_overlapping_controls_of_one_screen_fail_but_a_panel_over_a_scene_does_not(self):
        a = obj("Mode Select/Looks", 100, 800, 600, 400, [button()])
        b = obj("Mode Select/Events", 100, 1100, 600, 400, [button()])
        faults = self.faults(obj("Mode Select", 0, 64, 864, 1760, [], [a, b]))
        self.assertEqual(len(faults), 1)
        self.assertIn("overlap by 600 x 100", faults[0])
        touching = obj("Mode Select/Events", 100, 400, 600, 400, [button()])
        self.assertEqual(self.faults(obj("Mode Select", 0, 64, 864, 1760, [], [a, touching])), [], "edges may touch")
        panel = obj("Pause", 0, 64, 864, 1760, [{"type": "CanvasGroup", "enabled": True, "fields": {}, "state": {"interactable": True}}],
                    [obj("Pause/Close", 100, 800, 180, 180, [button()])])
        self.assertEqual(self.faults(obj("Mode Select", 0, 64, 864, 1760, [], [a]), panel), [])

    def test_controls_under_a_mask_are_checked_for_the_part_that_shows(self):
        mask = {"type": "RectMask", "enabled": True, "fields": {}, "state": {}}
        off_page = obj("Pager/Content/Page 2/Level 3", 900, 600, 400, 300, [button()])
        half = obj("Pager/Content/Page 1/Level 2", 500, 600, 400, 300, [button()])
        pager = obj("Pager", 0, 500, 864, 600, [mask], [obj("Pager/Content", -2000, 500, 4000, 600, [], [off_page, half])])
        self.assertEqual(self.faults(pager), [], "a page not shown is not on screen, and the shown part is inside")
        wide = obj("Wide", 0, 500, 1000, 600, [mask], [obj("Wide/Button", 700, 600, 250, 160, [button()])])
        faults = self.faults(wide)
        self.assertEqual(len(faults), 1)
        self.assertIn("Wide/Button is not inside", faults[0])

    def test_a_marked_image_drawn_off_its_sprites_shape_fails(self):
        fitter = {"type": "AspectRatioFitter", "enabled": True, "fields": {"aspectMode": "FitInAnchors"}}
        cases = [
            ("stretched 10 %", obj("Ok", 100, 100, 352, 140, [image("UI0/Button OK"), button()]), "10.0 % off"),
            ("a fitted button put on at run time by name", obj("Looks", 100, 600, 640, 300, [image("Looks", False), fitter]), "Looks is drawn"),
            ("a sprite no sheet has", obj("Star", 100, 100, 100, 100, [image("UI0/Star")]), "which no sheet lists"),
        ]
        for what, o, expected in cases:
            faults = self.faults(o)
            self.assertEqual(len(faults), 1, what)
            self.assertIn(expected, faults[0], what)
        self.assertEqual(self.faults(obj("Ok", 100, 100, 325, 140, [image("UI0/Button OK"), button()])), [], "within 2 %")


if __name__ == "__main__":
    unittest.main()
