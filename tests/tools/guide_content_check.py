#!/usr/bin/python3
"""Checks the user guide's content files against their hand-checked manifests.

For every manifest in tests/fixtures/guide-manifest/<list>.json (except catalogue.json) the
content file src/guide/content/<list>.json must hold the same records in the same order: titles,
symbols, the summary where the manifest gives one, section titles with their point counts, release
tags and figures, every quoted text verbatim inside one point of its record, and the related links.
Shared sections ({"shared": key}) are read from src/guide/content/shared-sections.json; while that
file or key is missing the section is reported and counted by its manifest entry only.

Every related link must name an entry that exists: a title of a content file of its mode, or of
catalogue.json when present, or of a titles file given with --titles (lines "mode:Title").
Points may not be empty, start or end with white space, or hold placeholder text.

Usage: guide_content_check.py [--root DIR] [--titles FILE] [--strict-shared]
Exit status 0 when everything holds, 1 otherwise (each fault printed on its own line).
"""
import argparse
import glob
import json
import os
import sys

MODE_OF_TYPE = {'UserGuideWorkflowEntry': 'guide', 'UserGuideTopic': 'topics', 'UserGuideTask': 'tasks'}
PLACEHOLDERS = ('TODO', 'TBD', 'FIXME', 'XXX', 'lorem', '…TBD')
FORBIDDEN = ('specification', 'Part 37.', 'Part 0.')


def load(path):
    with open(path, encoding='utf-8') as f:
        return json.load(f)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--root', default=os.path.join(os.path.dirname(__file__), '..', '..'))
    ap.add_argument('--titles')
    ap.add_argument('--strict-shared', action='store_true')
    args = ap.parse_args()
    root = os.path.abspath(args.root)
    content_dir = os.path.join(root, 'src', 'guide', 'content')
    manifest_dir = os.path.join(root, 'tests', 'fixtures', 'guide-manifest')
    faults = []

    def fault(where, text):
        faults.append('%s: %s' % (where, text))

    shared_path = os.path.join(content_dir, 'shared-sections.json')
    shared = load(shared_path)['sections'] if os.path.exists(shared_path) else {}

    known = {'guide': set(), 'topics': set(), 'tasks': set()}
    contents = {}
    for path in sorted(glob.glob(os.path.join(content_dir, 'UserGuide*.json'))):
        name = os.path.basename(path)[:-5]
        with open(path, encoding='utf-8') as f:
            raw = f.read()
        try:
            data = json.loads(raw)
        except ValueError as e:
            fault(name, 'does not parse: %s' % e)
            continue
        if data.get('list') != name:
            fault(name, 'list is %r, not the file name' % data.get('list'))
        mode = MODE_OF_TYPE.get(name.split('.')[0])
        for r in data.get('records', []):
            known[mode].add(r.get('title'))
        contents[name] = data
        for word in FORBIDDEN:
            if word in raw:
                fault(name, 'mentions %r' % word)
    catalogue = os.path.join(manifest_dir, 'catalogue.json')
    if os.path.exists(catalogue):
        # {"areas": {area: {"Guide" | "Topics" | "Tasks": [title or null, ...]}}}
        for modes in load(catalogue).get('areas', {}).values():
            for m, titles in modes.items():
                if m.lower() in known:
                    known[m.lower()].update(t for t in titles if isinstance(t, str))
    if args.titles:
        with open(args.titles, encoding='utf-8') as f:
            for line in f:
                line = line.rstrip('\n')
                if line:
                    m, _, t = line.partition(':')
                    known[m].add(t)

    manifests = sorted(p for p in glob.glob(os.path.join(manifest_dir, 'UserGuide*.json')))
    for mpath in manifests:
        name = os.path.basename(mpath)[:-5]
        man = load(mpath)
        data = contents.get(name)
        if data is None:
            fault(name, 'no content file')
            continue
        mrecs, crecs = man['records'], data.get('records', [])
        if [r['title'] for r in mrecs] != [r.get('title') for r in crecs]:
            fault(name, 'titles differ: %s / %s' % ([r['title'] for r in mrecs], [r.get('title') for r in crecs]))
            continue
        for m, c in zip(mrecs, crecs):
            where = '%s: %s' % (name, m['title'])
            if c.get('systemImage') != m['symbol']:
                fault(where, 'symbol %r, manifest %r' % (c.get('systemImage'), m['symbol']))
            summary = c.get('summary', '')
            if 'summary' in m and summary != m['summary']:
                fault(where, 'summary %r, manifest %r' % (summary, m['summary']))
            if not summary.strip() or summary != summary.strip():
                fault(where, 'empty or padded summary')
            if c.get('newIn') != m.get('newIn'):
                fault(where, 'newIn %r, manifest %r' % (c.get('newIn'), m.get('newIn')))
            csecs = c.get('sections', [])
            if len(csecs) != len(m['sections']):
                fault(where, '%d sections, manifest %d' % (len(csecs), len(m['sections'])))
                continue
            points = []
            for ms, cs in zip(m['sections'], csecs):
                if 'shared' in cs:
                    if ms.get('shared') != cs['shared']:
                        fault(where, 'shared section %r, manifest %r' % (cs['shared'], ms.get('shared')))
                    if cs['shared'] not in shared:
                        if args.strict_shared:
                            fault(where, 'shared section %r not written yet' % cs['shared'])
                        else:
                            print('note: %s: shared section %r not written yet' % (where, cs['shared']))
                        continue
                    cs = shared[cs['shared']]
                elif 'shared' in ms:
                    fault(where, 'section %r should be the shared %r' % (ms['title'], ms['shared']))
                sw = '%s / %s' % (where, ms['title'])
                if cs.get('title') != ms['title']:
                    fault(where, 'section %r, manifest %r' % (cs.get('title'), ms['title']))
                pts = cs.get('points', [])
                if len(pts) != ms['points']:
                    fault(sw, '%d points, manifest %d' % (len(pts), ms['points']))
                for key in ('newIn', 'figure'):
                    if cs.get(key) != ms.get(key):
                        fault(sw, '%s %r, manifest %r' % (key, cs.get(key), ms.get(key)))
                for p in pts:
                    if not isinstance(p, str) or not p.strip() or p != p.strip():
                        fault(sw, 'empty or padded point %r' % p)
                    elif any(x in p for x in PLACEHOLDERS):
                        fault(sw, 'placeholder in %r' % p)
                points += pts
            for q in m.get('quoted', []):
                if not any(q in p for p in points):
                    fault(where, 'quoted text missing: %r' % q)
            rel = ['%s:%s' % (r.get('destination'), r.get('title')) for r in c.get('related', [])]
            if rel != m.get('related', []):
                fault(where, 'related %s, manifest %s' % (rel, m.get('related', [])))
    for name, data in contents.items():
        for r in data.get('records', []):
            for ref in r.get('related', []):
                if ref.get('title') not in known.get(ref.get('destination'), ()):
                    fault('%s: %s' % (name, r.get('title')), 'related %s:%s names no entry' % (ref.get('destination'), ref.get('title')))
    for f in faults:
        print(f)
    checked = len([m for m in manifests if os.path.basename(m)[:-5] in contents])
    print('%d manifest(s) checked, %d fault(s)' % (checked, len(faults)))
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
