"""The guide's search, snippets and key caps against a Python reimplementation: the word test as
NFD with the marks dropped and full case folding (unicodedata, str.casefold), sentences and
user-perceived characters from ICU (python3-icu, root locale), the two key patterns with Python's
re (Unicode \\w and \\b, look-behind), every offset in UTF-16 units. The hits of a table of queries
over the shipped guide (nevoscan-probe guide-manifest --texts gives its entries), the snippet
windows of constructed sentences and the runs of the key-cap cases are compared."""
import re
import unicodedata

import oracle

icu = oracle.require("icu")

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


probe = oracle.program("nevoscan-probe")
failures = oracle.Failures()

# Search over the shipped guide.
manifest = oracle.reply(probe, "guide-manifest", "--texts")
entries, catalogue = manifest["lists"], manifest["catalogue"]
section_only = None
for entry in entries["Topics"] + entries["Tasks"]:
    for section in entry["sections"]:
        for word in section["title"].split():
            if len(word) > 5 and all(not occurs(word, t) for e in entries.values() for x in e
                                     for t in [x["title"], x["summary"]] + [p for s in x["sections"] for p in s["pointTexts"]]):
                section_only = word
                break
        if section_only:
            break
    if section_only:
        break
queries = [" \t\n ", "ICA", "ica", "résumé", "resume", "band power", "command f", "ctrl f", "escape",
           "band band", "power band power", "the", "(", "*", "\\", "Recording Overview", "filt notch",
           "é", "x" * 300, "ＩＣＡ"]
if section_only:
    queries.append(section_only)
for query in queries:
    ours = oracle.reply(probe, "guide-search", query)
    theirs = search(entries, catalogue, query)
    failures.equal(f"search {query[:30]!r}: hit count", len(ours), len(theirs))
    for a, b in zip(ours, theirs):
        if not failures.equal(f"search {query[:30]!r}: {b['id']}", a, b):
            break

# Snippet windows.
s300 = "".join("abcdefghi " for _ in range(30))
s300 = s300[:200] + "WORD" + s300[204:]
s191 = "x" * 10 + "WORD" + "y" * 86 + " " + "y" * 89 + "z"
windows = [(s300, "word"), (s191, "word"), ("x" * 10 + "WORD" + "y" * 177, "word"), (s300, "absent"),
           ("short sentence", "word"), ("é" * 100 + " " + "e\u0301" * 100 + " word " + "z " * 60, "word"),
           ("\U0001F600 " * 150 + "target " + "q " * 80, "target"), ("a " * 150 + "Résumé " + "b " * 100, "resume")]
for sentence, word in windows:
    failures.equal(f"window {sentence[:20]!r}… ({len(sentence)}) around {word!r}",
                   oracle.reply(probe, "guide-snippet", sentence, word), snippet_window(sentence, word))

# Key caps.
points = ["Press Command-F to search.", "Shift-Option-Command-s", "Option-Shift-Command-S", "Control-Command-F",
          "Control-F and command-f", "Command-Return", "Command-[, Command-], Command-/, Command-, and Command-.",
          "⇧⌘F, ⌘?, ⌘− and ⌘↩; ⌘f", "esc and Space alone", "Escape, escape, descend and space",
          "Command-Space", "Command-Z undoes, Shift-Command-Z redoes", "é ⌘F \U0001F600 esc", "x_esc esc_x ⌥⌘",
          "A & B <b>", "Control-Option-Shift-Shift-Command-K"]
for text in points:
    failures.equal(f"rich text {text!r}", oracle.reply(probe, "guide-rich-text", text), rich_runs(text))

failures.finish(f"guide search, snippets and key caps agree with Python and ICU ({len(queries)} queries, "
                f"{sum(len(v) for v in entries.values())} entries)")
