#!/usr/bin/env python3
"""Checks one dump of the object tree (the script command `dump`) against the layout rules.

Fails, naming each object, when an interactive object (button, toggle, slider, drop-down, scroll view) or
a label is not fully inside the safe area, when two interactive objects of one panel or scene overlap, or
when an image marked to keep its proportions (preserveAspect, or an aspect-ratio fitter on its object) is
drawn more than 2 % off its sprite's shape. Sprite sizes come from the baked sheets' descriptors.

usage: check_layout.py DUMP.json SHEETS_DIR SAFE_X,SAFE_Y,SAFE_W,SAFE_H (pixels, y up)
"""
import glob
import json
import os
import sys
import xml.etree.ElementTree as ET

ASPECT_TOLERANCE = 0.02
EDGE_TOLERANCE = 0.5  # design units: rounding of anchors and scales, not a real overhang
INTERACTIVE_TYPES = {"ScrollView"}  # plus every component that reports "interactable" (Selectable), below
NOT_INTERACTIVE = {"CanvasGroup"}
LABEL_TYPES = {"Text", "RichText"}
GROUP_TYPES = {"CanvasGroup", "Canvas"}


def sprite_sizes(sheets_dir):
    sizes = {}
    for path in glob.glob(os.path.join(sheets_dir, "*.sprites.xml")):
        sheet = os.path.basename(path)[: -len(".sprites.xml")]
        for s in ET.parse(path).getroot().iter("Sprite"):
            size = (float(s.get("w")), float(s.get("h")))
            sizes[sheet + "/" + s.get("name")] = size
            sizes.setdefault(s.get("name"), size)  # sprites put on at run time are dumped by name only
    return sizes


def walk(obj, group, out, clip=None):
    """Every active object with its group and the rectangle its masks leave it (None: unclipped)."""
    if not obj["active"]:
        return
    types = {c["type"] for c in obj["components"]}
    if types & GROUP_TYPES:
        group = obj["path"]
    out.append((obj, group, clip))
    if any(c["type"] == "RectMask" and c["enabled"] for c in obj["components"]):
        clip = intersect(clip, rect(obj))
    for child in obj["children"]:
        walk(child, group, out, clip)


def intersect(a, b):
    if a is None:
        return b
    return max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3])


def seen(obj, clip):
    """What of the object shows and takes touches: all of it, the part inside its masks, or None."""
    r = rect(obj)
    if clip is None:
        return r
    x0, y0, x1, y1 = intersect(clip, r)
    if x1 - x0 <= EDGE_TOLERANCE or y1 - y0 <= EDGE_TOLERANCE:
        return None
    return x0, y0, x1, y1


def rect(obj):
    r = obj["rect"]
    return r["x"], r["y"], r["x"] + r["width"], r["y"] + r["height"]


def is_interactive(obj):
    for c in obj["components"]:
        if not c["enabled"] or c["type"] in NOT_INTERACTIVE:
            continue
        if c["type"] in INTERACTIVE_TYPES or "interactable" in c.get("state", {}):
            return True
    return False


def is_label(obj):
    return any(c["type"] in LABEL_TYPES and c["enabled"] for c in obj["components"])


def marked_sprite(obj):
    """The sprite name of an image that must keep its proportions, or None."""
    image = next((c for c in obj["components"] if c["type"] == "Image" and c["enabled"]), None)
    if not image:
        return None
    fitted = any(c["type"] == "AspectRatioFitter" and c["enabled"] and c["fields"].get("aspectMode") != "None"
                 for c in obj["components"])
    if not (image["fields"].get("preserveAspect") or fitted):
        return None
    return image["fields"].get("sprite") or image.get("state", {}).get("sprite") or None


def check(dump, sizes, safe_px):
    scale = dump["screen"]["canvasScale"]
    sx0, sy0 = safe_px[0] / scale, safe_px[1] / scale
    sx1, sy1 = sx0 + safe_px[2] / scale, sy0 + safe_px[3] / scale
    objects = []
    for scene in dump["scenes"]:
        for root in scene["objects"]:
            walk(root, root["path"], objects)
    faults = []
    interactive = []
    for obj, group, clip in objects:
        shown = seen(obj, clip)
        if shown is None:
            continue  # wholly under a mask: a page not shown, a list scrolled away
        x0, y0, x1, y1 = shown
        if is_interactive(obj):
            interactive.append((obj, group, shown))
        if is_interactive(obj) or is_label(obj):
            if x0 < sx0 - EDGE_TOLERANCE or y0 < sy0 - EDGE_TOLERANCE or x1 > sx1 + EDGE_TOLERANCE or y1 > sy1 + EDGE_TOLERANCE:
                faults.append("%s is not inside the safe area: (%.0f, %.0f)-(%.0f, %.0f) against (%.0f, %.0f)-(%.0f, %.0f)"
                              % (obj["path"], x0, y0, x1, y1, sx0, sy0, sx1, sy1))
        sprite = marked_sprite(obj)
        if sprite:
            x0, y0, x1, y1 = rect(obj)  # a mask cuts what is drawn, not its proportions
            size = sizes.get(sprite)
            if size is None:
                faults.append("%s shows %s, which no sheet lists" % (obj["path"], sprite))
            elif x1 - x0 > 0 and y1 - y0 > 0:
                drawn, wanted = (x1 - x0) / (y1 - y0), size[0] / size[1]
                if abs(drawn / wanted - 1) > ASPECT_TOLERANCE:
                    faults.append("%s is drawn at %.3f:1 where its sprite %s is %.3f:1 (%.1f %% off)"
                                  % (obj["path"], drawn, sprite, wanted, abs(drawn / wanted - 1) * 100))
    for i, (a, ga, ra) in enumerate(interactive):
        for b, gb, rb in interactive[i + 1:]:
            if ga != gb:
                continue
            ax0, ay0, ax1, ay1 = ra
            bx0, by0, bx1, by1 = rb
            w = min(ax1, bx1) - max(ax0, bx0)
            h = min(ay1, by1) - max(ay0, by0)
            if w > EDGE_TOLERANCE and h > EDGE_TOLERANCE:
                faults.append("%s and %s overlap by %.0f x %.0f" % (a["path"], b["path"], w, h))
    return faults


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    with open(argv[1]) as f:
        dump = json.load(f)
    safe = [float(v) for v in argv[3].split(",")]
    faults = check(dump, sprite_sizes(argv[2]), safe)
    for fault in faults:
        print("layout: " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
