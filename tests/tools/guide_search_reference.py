"""The guide's search, snippets and key caps written again in Python, for the oracle check
(test_guide_search_icu.py) and the benchmark (bench/compare.sh guide-search): the word test as NFD
with the marks dropped and full case folding (unicodedata, str.casefold), sentences and
user-perceived characters from ICU (python3-icu, root locale), the two key patterns with Python's
re (Unicode \\w and \\b, look-behind); every offset in UTF-16 units. `entries` are the lists of
`nevoscan-probe guide-manifest --texts`."""
import re
import unicodedata

import icu

WHITE = set(chr(c) for c in [*range(0x09, 0x0E), 0x20, 0x85, 0xA0, 0x1680, *range(0x2000, 0x200B),
                             0x2028, 0x2029, 0x202F, 0x205F, 0x3000])
GLYPHS = [("⌃", "Control Meta "), ("⌥", "Option Alt "), ("⇧", "Shift "), ("⌘", "Command Ctrl "),
          ("⌫", "Delete Backspace"), ("↩", "Return"), ("⇥", "Tab"), ("⇞", "Page Up PgUp"),
          ("⇟", "Page Down PgDown"), ("←", "Left arrow"), ("→", "Right arrow"), ("↑", "Up arrow"),
          ("↓", "Down arrow"), ("↖", "Home"), ("↘", "End"), (" esc", " Escape")]


def units(ch):
    return 2 if ord(ch) > 0xFFFF else 1


def fold(text):
    """The folded text and, per folded character, the UTF-16 range of the character it came from."""
    out, starts, ends, offset = [], [], [], 0
    for ch in text:
        bare = "".join(d for d in unicodedata.normalize("NFD", ch) if unicodedata.category(d) != "Mn")
        for e in bare.casefold():
            for f in unicodedata.normalize("NFD", e):
                if unicodedata.category(f) != "Mn":
                    out.append(f)
                    starts.append(offset)
                    ends.append(offset + units(ch))
        offset += units(ch)
    return "".join(out), starts, ends


def folded(text):
    return fold(text)[0]


def occurs(word, text):
    w = folded(word)
    return w == "" or w in folded(text)


def query_words(query):
    words, word = [], ""
    for ch in query:
        if ch in WHITE:
            if word:
                words.append(word)
            word = ""
        else:
            word += ch
    if word:
        words.append(word)
    return words


def search_text(entry):
    parts = [entry["title"], entry["summary"]]
    for section in entry["sections"]:
        parts.append(section["title"])
        parts.extend(section["pointTexts"])
    joined = "\n".join(parts)
    copy = joined
    for glyph, name in GLYPHS:
        copy = copy.replace(glyph, name)
    return joined if copy == joined else joined + "\n" + copy


def utf16_slices(text, bounds):
    data = text.encode("utf-16-le")
    return [data[2 * a:2 * b].decode("utf-16-le") for a, b in zip(bounds, bounds[1:])]


def boundaries(iterator, text):
    iterator.setText(text)
    out = [iterator.first()]
    while True:
        b = iterator.nextBoundary()
        if b == icu.BreakIterator.DONE or b < 0:
            break
        out.append(b)
    return out


SENTENCES = icu.BreakIterator.createSentenceInstance(icu.Locale.getRoot())
CHARACTERS = icu.BreakIterator.createCharacterInstance(icu.Locale.getRoot())


def sentences(text):
    return utf16_slices(text, boundaries(SENTENCES, text)) if text else []


def graphemes(text):
    return utf16_slices(text, boundaries(CHARACTERS, text)) if text else []


def trim(text):
    start, end = 0, len(text)
    while start < end and text[start] in WHITE:
        start += 1
    while end > start and text[end - 1] in WHITE:
        end -= 1
    return text[start:end]


def find_word(text, word):
    """The first occurrence as a UTF-16 range, or None."""
    f, starts, ends = fold(text)
    w = folded(word)
    if w == "":
        return (0, 0)
    at = f.find(w)
    return None if at < 0 else (starts[at], ends[at + len(w) - 1])


def snippet_window(sentence, word):
    g = graphemes(sentence)
    n = len(g)
    if n <= 190:
        return sentence
    found = find_word(sentence, word)
    if found is None:
        return sentence
    starts, offset = [], 0
    for cluster in g:
        starts.append(offset)
        offset += sum(units(c) for c in cluster)
    starts.append(offset)
    p = max(i for i in range(n) if starts[i] <= found[0])
    match_end = min(i for i in range(n + 1) if starts[i] >= found[1])
    c = p - 70
    start = max(c, 0)
    computed_end = min(start + 190, n)
    end = computed_end
    if c > 0:
        for i in range(start, n):
            if g[i] == " ":
                if i < p:
                    start = i + 1
                break
    if end < n:
        for i in range(end - 1, -1, -1):
            if g[i] == " ":
                if i >= match_end:
                    end = i
                break
    return ("…" if c > 0 else "") + "".join(g[start:max(start, end)]) + ("…" if computed_end < n else "")


def snippet(entry, words):
    candidates = [entry["summary"]] + [p for s in entry["sections"] for p in s["pointTexts"]]
    best, best_count = None, 0
    for text in candidates:
        done = False
        for sentence in sentences(text):
            count = sum(1 for w in words if occurs(w, sentence))
            if (best is None and count >= 1) or count > best_count:
                best, best_count = trim(sentence), count
            if best is not None and best_count == len(words):
                done = True
                break
        if done:
            break
    return entry["summary"] if best is None else snippet_window(best, words[0])


def ranges(text, words):
    f, starts, ends = fold(text)
    out = []
    for word in words:
        w = folded(word)
        if not w:
            continue
        at = f.find(w)
        while at >= 0:
            out.append([starts[at], ends[at + len(w) - 1]])
            at = f.find(w, at + len(w))
    return out


def search(entries, catalogue, query):
    words = query_words(query)
    if not words:
        return []
    area_of = {}
    for area, modes in catalogue.items():
        for mode, titles in modes.items():
            for title in titles:
                area_of[(mode, title)] = area
    hits = []
    position = 0
    for mode in ("Guide", "Topics", "Tasks"):
        for entry in entries[mode]:
            position += 1
            text = search_text(entry)
            if not all(occurs(w, text) for w in words):
                continue
            rank = 0 if all(occurs(w, entry["title"]) for w in words) else \
                1 if all(occurs(w, entry["summary"]) for w in words) else 2
            s = snippet(entry, words)
            hits.append((rank, position, {"id": f"{mode}:{entry['title']}", "rank": rank,
                                          "area": area_of.get((mode, entry["title"])), "snippet": s,
                                          "ranges": ranges(s, words)}))
    hits.sort(key=lambda h: (h[0], h[1]))
    return [h[2] for h in hits]


SHORTCUT = re.compile(r"\b((?:(?:Option|Shift|Control)-)*)Command-([A-Za-z0-9]+|\[|\]|/|,|\.)")
GLYPH = re.compile(r"[⌃⌥⇧⌘]+(?:[A-Z0-9?]|[=\-−+\[\]/,.]|⌫|↩|⇥|←|→|↑|↓)|(?<![\w])(?:esc|↩|⇥|⌫|⇞|⇟|←|→|↑|↓|↖|↘|Space)(?![\w])")


def utf16_index(text, i):
    return sum(units(c) for c in text[:i])


def rich_runs(text):
    matches = []
    for m in SHORTCUT.finditer(text):
        label = ("⌃" if "Control" in m.group(1) else "") + ("⌥" if "Option" in m.group(1) else "") + \
                ("⇧" if "Shift" in m.group(1) else "") + "⌘" + m.group(2).upper()
        matches.append((m.start(), m.end(), label))
    for m in GLYPH.finditer(text):
        if not any(m.start() < e and s < m.end() for s, e, _ in matches):
            matches.append((m.start(), m.end(), m.group(0)))
    matches.sort(key=lambda t: t[0])
    runs, cursor = [], 0
    for s, e, label in matches:
        if s > cursor:
            runs.append({"text": text[cursor:s], "key": False, "start": utf16_index(text, cursor),
                         "length": utf16_index(text, s) - utf16_index(text, cursor)})
        runs.append({"text": label, "key": True, "start": utf16_index(text, s),
                     "length": utf16_index(text, e) - utf16_index(text, s)})
        cursor = e
    if cursor < len(text):
        runs.append({"text": text[cursor:], "key": False, "start": utf16_index(text, cursor),
                     "length": utf16_index(text, len(text)) - utf16_index(text, cursor)})
    return runs
