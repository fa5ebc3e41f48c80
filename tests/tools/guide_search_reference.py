"""The guide's search, snippets and key caps written again in Python, for the oracle check
(test_guide_search_icu.py) and the benchmark (bench/compare.sh guide-search): the word test as NFD
with the marks dropped and full case folding (unicodedata, str.casefold), sentences and
user-perceived characters from ICU (python3-icu, root locale), the two key patterns with Python's
re (Unicode \\w and \\b, look-behind); every offset in UTF-16 units. `entries` are the lists of
`nevoscan-probe guide-manifest --texts`."""
import re
import unicodedata
from collections import Counter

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


def may_hold_keys(text):
    return any(0x2180 <= ord(c) <= 0x21FF or 0x2300 <= ord(c) <= 0x233F for c in text) or \
        "esc" in text or "Space" in text or "Command-" in text


KEY_NAMES = {"⌫": "Backspace", "↩": "Return", "⇥": "Tab", "←": "Left", "→": "Right", "↑": "Up", "↓": "Down",
             "⇞": "PgUp", "⇟": "PgDown", "↖": "Home", "↘": "End", "esc": "Esc", "Space": "Space", "−": "-",
             "RETURN": "Return", "SPACE": "Space", "DELETE": "Del", "TAB": "Tab", "ESCAPE": "Esc", "ESC": "Esc",
             "UP": "Up", "DOWN": "Down", "LEFT": "Left", "RIGHT": "Right", "HOME": "Home", "END": "End"}


def portable_key(label):
    """A key cap as the guide prints it: Command is Ctrl, Control Meta, Option Alt ("⇧⌘F" is Ctrl+Shift+F)."""
    i = 0
    while i < len(label) and label[i] in "⌃⌥⇧⌘":
        i += 1
    mods, key = label[:i], label[i:]
    prefix = ("Ctrl+" if "⌘" in mods else "") + ("Meta+" if "⌃" in mods else "") + \
        ("Alt+" if "⌥" in mods else "") + ("Shift+" if "⇧" in mods else "")
    if key in KEY_NAMES:
        return prefix + KEY_NAMES[key]
    if len(key) == 1 and (key.isascii() and (key.isupper() or key.isdigit()) or key in "?=-+[]/,."):
        return prefix + key
    if 2 <= len(key) <= 3 and key[0] == "F" and key[1:].isdigit():
        return prefix + key
    return ""


def fold_keys(text):
    """fold() with each key cap folded as the guide prints it, every unit from the whole cap."""
    if not may_hold_keys(text):
        return fold(text)
    out, starts, ends = [], [], []
    for run in rich_runs(text):
        if run["key"]:
            printed = portable_key(run["text"]) or run["text"]
            f = fold(printed)[0]
            out.append(f)
            starts += [run["start"]] * len(f)
            ends += [run["start"] + run["length"]] * len(f)
        else:
            f, s, e = fold(run["text"])
            out.append(f)
            starts += [run["start"] + x for x in s]
            ends += [run["start"] + x for x in e]
    return "".join(out), starts, ends


def folded(text):
    return fold_keys(text)[0]


def with_breaks(f):
    """Punctuation or a symbol between two letters or digits read as a word break."""
    chars = list(f)
    for i in range(1, len(chars) - 1):
        c = chars[i]
        if c.isalnum() or c in WHITE or c.isspace():
            continue
        if chars[i - 1].isalnum() and chars[i + 1].isalnum():
            chars[i] = " "
    return "".join(chars)


def occurs(word, text):
    w = folded(word)
    if w == "":
        return True
    t = folded(text)
    return w in t or with_breaks(w) in with_breaks(t)


CHARACTER_LIMIT = 256
WORD_LIMIT = 32


def query_words(query):
    """The words of the query's first 256 characters, up to the 32nd different one (by folding):
    the first word past them ends the list."""
    words, distinct = [], []

    def take(word):
        f = folded(word)
        if f not in distinct:
            if len(distinct) == WORD_LIMIT:
                return False
            distinct.append(f)
        words.append(word)
        return True

    word = ""
    for ch in query[:CHARACTER_LIMIT]:
        if ch in WHITE:
            if word and not take(word):
                return words
            word = ""
        else:
            word += ch
    if word:
        take(word)
    return words


def distinct_word_count(words):
    return len({folded(w) for w in words})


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
    f, starts, ends = fold_keys(text)
    w = folded(word)
    if w == "":
        return (0, 0)
    at = f.find(w)
    if at < 0:
        at = with_breaks(f).find(with_breaks(w))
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
    listed = Counter(words)  # a word typed twice counts twice
    best, best_count = None, 0
    for text in candidates:
        done = False
        for sentence in sentences(text):
            count = sum(n for w, n in listed.items() if occurs(w, sentence))
            if (best is None and count >= 1) or count > best_count:
                best, best_count = trim(sentence), count
            if best is not None and best_count == len(words):
                done = True
                break
        if done:
            break
    return entry["summary"] if best is None else snippet_window(best, words[0])


def ranges(text, words):
    f, starts, ends = fold_keys(text)
    out, found = [], {}
    for word in words:
        w = folded(word)
        if not w:
            continue
        if w not in found:
            found[w] = []
            hay, needle = (f, w) if w in f else (with_breaks(f), with_breaks(w))
            at = hay.find(needle)
            while at >= 0:
                found[w].append([starts[at], ends[at + len(w) - 1]])
                at = hay.find(needle, at + len(needle))
        out += found[w]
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
    different = list(dict.fromkeys(words))  # a repeated word holds wherever it holds once
    for mode in ("Guide", "Topics", "Tasks"):
        for entry in entries[mode]:
            position += 1
            text = search_text(entry)
            if not all(occurs(w, text) for w in different):
                continue
            rank = 0 if all(occurs(w, entry["title"]) for w in different) else \
                1 if all(occurs(w, entry["summary"]) for w in different) else 2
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
