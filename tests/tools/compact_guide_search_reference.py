"""The narrow guide's search written again in Python, for the benchmark (bench/compare.sh
compact-guide): the entries of `nevoscan-probe compact-guide-catalogue` in catalogue order, each
entry's searchable text (the shared entry text, then the step texts of its sections' figures
without their "**" marks), every word required, the tiers title / summary / elsewhere, sorted by
tier then position, the shared snippet, at most 60 rows plus the total. The word test, folding
and snippet are the shared guide's (guide_search_reference.py)."""
import guide_search_reference as shared


def search_text(entry, steps):
    parts = [shared.search_text(entry)]
    for section in entry["sections"]:
        kind = section.get("figure")
        if kind:
            parts.extend(step.replace("**", "") for step in steps[kind])
    return "\n".join(parts)


def search(catalogue, query, rows=60):
    """[(mode, title, snippet, isNew)] of the first `rows` hits, and the total."""
    words = shared.query_words(query)
    if not words:
        return [], 0
    kept = []
    different = list(dict.fromkeys(words))
    for position, entry in enumerate(catalogue["entries"]):
        text = search_text(entry, catalogue["steps"])
        if not all(shared.occurs(w, text) for w in different):
            continue
        if all(shared.occurs(w, entry["title"]) for w in different):
            tier = 0
        elif all(shared.occurs(w, entry["summary"]) for w in different):
            tier = 1
        else:
            tier = 2
        kept.append((tier, position, entry))
    kept.sort(key=lambda k: (k[0], k[1]))
    hits = [(e["mode"], e["title"], shared.snippet(e, words), e["isNew"]) for _, _, e in kept[:rows]]
    return hits, len(kept)
