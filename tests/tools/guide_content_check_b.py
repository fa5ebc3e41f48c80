#!/usr/bin/python3
"""Checks the user guide's content files against the hand-checked manifest.

For every manifest file in tests/fixtures/guide-manifest/ that names a content file in
src/guide/content/ (same file name), the content must have the manifest's records in order with
the same titles, symbols, release tags, section titles, point counts, figures, shared sections and
related links (the tabs topic's as the built list derives them) and summaries where the manifest
gives one, and hold every quoted point verbatim. Every point must be a non-empty paragraph
without leading or trailing white space. Each content file must be written as this checker would
write it (2-space indent, one point per line).

Usage: guide_content_check_b.py [repository root]   (exit 0 when everything holds)
"""
import json
import os
import re
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
CONTENT = os.path.join(ROOT, "src", "guide", "content")
MANIFEST = os.path.join(ROOT, "tests", "fixtures", "guide-manifest")
PLACEHOLDER = re.compile(r"\b(TODO|TBD|FIXME|XXX|lorem ipsum)\b|\?\?\?", re.IGNORECASE)
FIGURES = {"badChannels", "icaSteps", "icaDetail", "cleanFlow", "cleanedSignal", "placeElectrodes",
           "exportSegment", "handoffRange", "handoffSource", "batchSetup", "batchCheck",
           "startAnalysis", "electrodeColour", "annotationMode", "windows", "drawing"}
errors = []


def fail(where, message):
    errors.append("%s: %s" % (where, message))


def load(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    data = json.loads(text)
    if json.dumps(data, ensure_ascii=False, indent=2) + "\n" != text:
        fail(os.path.basename(path), "not written with a 2-space indent and one point per line")
    return data


def check_points(where, points):
    if not isinstance(points, list) or not points:
        fail(where, "a section needs points")
        return
    for p in points:
        if not isinstance(p, str) or not p.strip():
            fail(where, "empty point")
        elif p != p.strip() or "  " in p:
            fail(where, "point with stray white space: %r" % p[:60])
        elif PLACEHOLDER.search(p):
            fail(where, "placeholder in point: %r" % p[:60])


def check_section(where, want, got, shared):
    if "shared" in want or "shared" in got:
        if want.get("shared") != got.get("shared"):
            fail(where, "shared section %r, want %r" % (got.get("shared"), want.get("shared")))
            return []
        if got["shared"] not in shared:
            fail(where, "unknown shared section %r" % got["shared"])
            return []
        got = shared[got["shared"]]
    if got.get("title") != want["title"]:
        fail(where, "section title %r, want %r" % (got.get("title"), want["title"]))
    where = "%s / %s" % (where, want["title"])
    points = got.get("points", [])
    if len(points) != want["points"]:
        fail(where, "%d points, want %d" % (len(points), want["points"]))
    for key in ("newIn", "figure"):
        if got.get(key) != want.get(key):
            fail(where, "%s %r, want %r" % (key, got.get(key), want.get(key)))
    if "figure" in got and got["figure"] not in FIGURES:
        fail(where, "unknown figure %r" % got["figure"])
    extra = set(got) - {"title", "points", "newIn", "figure", "shared"}
    if extra:
        fail(where, "unknown keys %s" % sorted(extra))
    check_points(where, points)
    return points


TABS_LIST = "UserGuideTopic.tabsKeyboardPointer"


def derived_tabs_links(own):
    """The tabs topic's links as the built list has them: its own links (the export topic), then
    one link to every topic of the iPad and Mac list, the website copy's topic first."""
    titles = []
    for name in ("UserGuideTopic.websiteApp.json", "UserGuideTopic.iPadAndMac.json"):
        path = os.path.join(CONTENT, name)
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                titles += [r["title"] for r in json.load(f)["records"]]
    return own + ["topics:" + t for t in titles]


def check_list(name, shared):
    want = load(os.path.join(MANIFEST, name))
    got = load(os.path.join(CONTENT, name))
    if got.get("list") != want["list"] or want["list"] + ".json" != name:
        fail(name, "list name %r, want %r" % (got.get("list"), want["list"]))
    wr, gr = want["records"], got.get("records", [])
    if [r["title"] for r in wr] != [r.get("title") for r in gr]:
        fail(name, "record titles differ: %s" % sorted(set(r["title"] for r in wr) ^ set(r.get("title") for r in gr)))
        return
    for w, g in zip(wr, gr):
        where = "%s: %s" % (name, w["title"])
        if g.get("systemImage") != w["symbol"]:
            fail(where, "symbol %r, want %r" % (g.get("systemImage"), w["symbol"]))
        if g.get("newIn") != w.get("newIn"):
            fail(where, "newIn %r, want %r" % (g.get("newIn"), w.get("newIn")))
        summary = g.get("summary")
        if not isinstance(summary, str) or not summary.strip() or summary != summary.strip():
            fail(where, "summary missing or with stray white space")
        elif "summary" in w and summary != w["summary"]:
            fail(where, "summary %r, want %r" % (summary[:60], w["summary"][:60]))
        if len(g.get("sections", [])) != len(w["sections"]):
            fail(where, "%d sections, want %d" % (len(g.get("sections", [])), len(w["sections"])))
            continue
        points = []
        for ws, gs in zip(w["sections"], g["sections"]):
            points += check_section(where, ws, gs, shared)
        for q in w.get("quoted", []):
            if q not in points:
                fail(where, "quoted point missing: %r" % q[:70])
        related = ["%s:%s" % (r.get("destination"), r.get("title")) for r in g.get("related", [])]
        if want["list"] == TABS_LIST:
            related = derived_tabs_links(related)
        if related != w.get("related", []):
            fail(where, "related %s, want %s" % (related, w.get("related", [])))
        extra = set(g) - {"title", "systemImage", "summary", "newIn", "sections", "related"}
        if extra:
            fail(where, "unknown keys %s" % sorted(extra))


def main():
    shared = {}
    shared_path = os.path.join(CONTENT, "shared-sections.json")
    if os.path.exists(shared_path):
        shared = load(shared_path)["sections"]
    shared_manifest = os.path.join(MANIFEST, "shared-sections.json")
    if os.path.exists(shared_manifest):
        for key, want in load(shared_manifest)["sections"].items():
            if key not in shared:
                fail("shared-sections.json", "missing section %r" % key)
                continue
            points = check_section("shared " + key, want, shared[key], shared)
            for q in want.get("quoted", []):
                if q not in points:
                    fail("shared " + key, "quoted point missing: %r" % q[:70])
    names = sorted(n for n in os.listdir(MANIFEST)
                   if n.endswith(".json") and n != "shared-sections.json"
                   and os.path.exists(os.path.join(CONTENT, n)))
    for name in names:
        check_list(name, shared)
    total = 0
    for name in names:
        for r in json.load(open(os.path.join(CONTENT, name), encoding="utf-8"))["records"]:
            for s in r["sections"]:
                total += len(shared[s["shared"]]["points"]) if "shared" in s else len(s["points"])
    for e in errors:
        print(e)
    print("%d lists checked, %d points, %d errors" % (len(names), total, len(errors)))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
