"""The guide's search, snippets and key caps against a Python reimplementation: the word test as
NFD with the marks dropped and full case folding (unicodedata, str.casefold), sentences and
user-perceived characters from ICU (python3-icu, root locale), the two key patterns with Python's
re (Unicode \\w and \\b, look-behind), every offset in UTF-16 units. The hits of a table of queries
over the shipped guide (nevoscan-probe guide-manifest --texts gives its entries), the snippet
windows of constructed sentences and the runs of the key-cap cases are compared."""
import oracle

oracle.require("icu")
from guide_search_reference import (CHARACTER_LIMIT, WORD_LIMIT, distinct_word_count, occurs,  # noqa: E402
                                    query_words, rich_runs, search, snippet_window)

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
           "é", "x" * 300, "ＩＣＡ", "a " * 5000, " ".join(f"w{i}" for i in range(40)),
           "Band band BAND power " * 20 + "filter"]
if section_only:
    queries.append(section_only)
for query in queries:
    ours = oracle.reply(probe, "guide-search", query)
    theirs = search(entries, catalogue, query)
    failures.equal(f"search {query[:30]!r}: hit count", len(ours), len(theirs))
    for a, b in zip(ours, theirs):
        if not failures.equal(f"search {query[:30]!r}: {b['id']}", a, b):
            break

# What the search reads of a long query: its first characters, and words up to the last different
# one taken; the heading shows the start of the query only.
for query in ["a " * 5000, " ".join(f"w{i}" for i in range(40)), "x" * 300, "ICA ica Ica résumé resume"]:
    ours = oracle.reply(probe, "guide-query-words", query)
    words = query_words(query)
    failures.equal(f"words of {query[:30]!r}", ours["words"], words)
    failures.equal(f"different words of {query[:30]!r}", ours["distinct"], distinct_word_count(words))
    failures.check(f"{query[:30]!r}: at most {WORD_LIMIT} different words", ours["distinct"] <= WORD_LIMIT)
    failures.check(f"{query[:30]!r}: at most {CHARACTER_LIMIT} characters read",
                   sum(len(w) for w in ours["words"]) + len(ours["words"]) - 1 <= CHARACTER_LIMIT)
    failures.check(f"{query[:30]!r}: the heading is short", len(ours["heading"]) < 100)
failures.equal("a long query: one word, 128 times", (oracle.reply(probe, "guide-query-words", "a " * 5000)["distinct"],
                                                     len(oracle.reply(probe, "guide-query-words", "a " * 5000)["words"])),
               (1, 128))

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
