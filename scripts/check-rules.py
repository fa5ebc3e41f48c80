#!/usr/bin/env python3
"""Checks the code rules docs/ARCHITECTURE.md states that the configure step does not (the layer
order, the Qt folders' order and the Qt includes are checked there, in cmake/Layers.cmake and
cmake/Core.cmake). Run by scripts/check-format.sh; prints each breach with its file and line and
exits 1 when there is any. Standard library only, so any python3 runs it.

  scripts/check-rules.py         checks the files git knows of
"""

import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The one executor that implements the main-thread and thread-pool side of base/Executor.h.
EXECUTOR = {"src/kit/ui/GuiThreadExecutor.h", "src/kit/ui/GuiThreadExecutor.cpp"}
# The one header of the conversions between core and Qt values.
CONVERSIONS = "src/kit/ui/QtConversions.h"
# The attached types walking up their items, and the return-key filter reading its text field:
# the only reads of a QObject's property by name.
PROPERTY_BY_NAME = {"src/kit/ui/KitEnvironment.cpp", "src/app/ui/AppEnvironment.cpp",
                    "src/compact/ui/kit/CompactEnvironment.cpp", "src/library/ui/IntakeReturnKey.cpp"}
# The shared helper threads: the one process-wide object core code may reach for.
SHARED_IN_CORE = {"FramePool"}
# Headers whose templates read or write JSON, besides the coders (…Json.h): the only headers that
# include the whole JSON library; every other header declares its coding with JsonFwd.h.
JSON_HEADERS = {"src/export/engine/JsonExportRecords.h", "src/store/RecordingDeletionJournalStore.h",
                "src/store/VerifiedDocuments.h"}
# View-models whose properties all change at once (a theme switch recolours everything): the
# only ones with more than a dozen or so properties on one NOTIFY signal.
NOTIFY_TOGETHER = {"PhonePaletteObject"}
# The most properties one NOTIFY signal may carry ("about a dozen").
NOTIFY_MOST = 14
# Test folders that mirror no folder of src/.
TEST_SUPPORT = {"fixtures", "fuzz", "support", "tools"}

breaches = []


def breach(path, line, text):
    breaches.append(f"{path}:{line}: {text}")


def tracked(*patterns):
    out = subprocess.run(["git", "ls-files", "-z", "--", *patterns], cwd=ROOT, check=True,
                         capture_output=True).stdout.decode()
    return sorted(p for p in out.split("\0") if p and os.path.exists(os.path.join(ROOT, p)))


def read(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        return f.read()


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def without_comments(text):
    """The text with // and /* */ comments and string literals blanked, lines kept."""
    def blank(m):
        return re.sub(r"[^\n]", " ", m.group(0))
    return re.sub(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"', blank, text, flags=re.S)


sources = tracked("src/*.cpp", "src/*.h")
texts = {p: read(p) for p in sources}
code = {p: without_comments(t) for p, t in texts.items()}


def is_qt(path):
    return "/ui/" in path or path.startswith("src/updater-plugin/")


# ---- a Qt source whose header declares Q_OBJECT or Q_GADGET ends with its moc include -----------

for header in sources:
    if not header.endswith(".h") or not re.search(r"^\s*(Q_OBJECT|Q_GADGET)\b", code[header], re.M):
        continue
    stem = os.path.basename(header)[:-2]
    moc = f'#include "moc_{stem}.cpp"'
    source = header[:-2] + ".cpp"
    if source in texts:
        lines = [l for l in texts[source].splitlines() if l.strip()]
        if not lines or lines[-1].strip() != moc:
            breach(source, len(texts[source].splitlines()),
                   f"its header declares Q_OBJECT or Q_GADGET: the file ends with {moc}")
    else:
        folder = os.path.dirname(header)
        if not any(os.path.dirname(p) == folder and p.endswith(".cpp") and moc in texts[p] for p in sources):
            breach(header, 1, f"a header-only Qt class: a source of its folder includes moc_{stem}.cpp")

# ---- background work: no hand-made pair, no thread pool of Qt's, no std::async ---------------

for path in sources:
    if path.startswith("src/base/"):
        continue
    c = code[path]
    if path not in EXECUTOR:
        for m in re.finditer(r"\bpostToMain\s*\(", c):
            breach(path, line_of(c, m.start()),
                   "postToMain outside src/base: work that comes back is a BackgroundTask "
                   "(a call the background side waits for is runOnMainAndWait)")
        for m in re.finditer(r"\b(QThreadPool|QtConcurrent|QFuture)\b", c):
            breach(path, line_of(c, m.start()),
                   f"{m.group(1)}: background work goes through the injected Executor")
    for m in re.finditer(r"\bstd::async\b", c):
        breach(path, line_of(c, m.start()), "std::async: background work goes through the injected Executor")

# ---- recording ids cross into QML as QUuid ----------------------------------------------------


def split_top(params):
    depth, current, out = 0, "", []
    for ch in params:
        if ch in "(<{[":
            depth += 1
        elif ch in ")>}]":
            depth -= 1
        if ch == "," and depth == 0:
            out.append(current)
            current = ""
        else:
            current += ch
    if current.strip():
        out.append(current)
    return out


for path in sources:
    if not (path.endswith(".h") and is_qt(path)):
        continue
    c = code[path]
    for m in re.finditer(r"\bQ_INVOKABLE\b[^(;]*?\b(\w+)\s*\(", c):
        depth, i = 1, m.end()
        while i < len(c) and depth:
            depth += {"(": 1, ")": -1}.get(c[i], 0)
            i += 1
        for param in split_top(c[m.end():i - 1]):
            declared = param.split("=")[0].strip()
            name = re.search(r"(\w+)\s*$", declared)
            if name and re.fullmatch(r"(\w*[a-z])?[rR]ecordingI[dD]s?", name.group(1)) and "QUuid" not in declared:
                breach(path, line_of(c, m.start()),
                       f"{m.group(1)}: the recording id `{name.group(1)}` crosses into QML as a QUuid")

# ---- conversions between core and Qt values live in kit/ui/QtConversions.h only ---------------

QT_VALUE = r"(?:QString|QUuid|QVariant|QStringList|QVariantList|QList<QUuid>)"
CORE_VALUE = (r"(?:std::string|std::string_view|const char\s*\*|char const\s*\*|std::optional<std::string>|"
              r"(?:nevo::)?Uuid|std::optional<(?:nevo::)?Uuid>|std::vector<std::string>|std::set<std::string>|"
              r"std::vector<(?:nevo::)?Uuid>|(?:nevo::)?Timestamp|std::filesystem::path|fs::path)")
ANY_VALUE = rf"(?:{QT_VALUE}|{CORE_VALUE})"
# Qt classes a plain conversion uses; a body naming any other (QKeySequence, QColor, ...) does more.
PLAIN_QT = {"QString", "QUuid", "QVariant", "QStringList", "QVariantList", "QList", "QLatin1String",
            "QLatin1Char", "QStringView", "QStringLiteral"}
HELPER = re.compile(rf"^(?:static\s+|inline\s+)*(?P<ret>{ANY_VALUE})\s+(?P<name>\w+)\s*\(\s*(?:const\s+)?"
                    rf"(?P<param>{ANY_VALUE})\s*[&*]?\s*\w+\s*\)\s*\{{", re.M)

for path in sources:
    if not is_qt(path) or path == CONVERSIONS:
        continue
    c = code[path]
    for m in HELPER.finditer(c):
        ret_qt = re.fullmatch(QT_VALUE, m.group("ret")) is not None
        param_qt = re.fullmatch(QT_VALUE, m.group("param")) is not None
        if ret_qt == param_qt:
            continue
        depth, i = 1, m.end()
        while i < len(c) and depth:
            depth += {"{": 1, "}": -1}.get(c[i], 0)
            i += 1
        body = c[m.end():i - 1]
        if body.count(";") > 3 or set(re.findall(r"\bQ[A-Z]\w*", body)) - PLAIN_QT:
            continue
        breach(path, line_of(c, m.start()),
               f"{m.group('name')}: a conversion of its own; use (or add to) kit/ui/QtConversions.h")

# ---- engines are injected: core reaches for no process-wide object but the helper threads ------

for path in sources:
    if is_qt(path):
        continue
    c = code[path]
    for m in re.finditer(r"(?<![\w:])((?:\w+::)*(\w+))::(shared|instance|globalInstance)\s*\(\s*\)"
                         r"(?!\s*(?:const\s*)?\{)", c):
        if m.group(2) not in SHARED_IN_CORE:
            breach(path, line_of(c, m.start()),
                   f"{m.group(1)}::{m.group(3)}(): core code is handed its engines and stores")

# ---- QML never passes the application model; no view-model looks another up by name ----------

for path in tracked("src/*.qml"):
    if path.startswith("src/app/ui/"):
        continue
    t = without_comments(read(path))
    for m in re.finditer(r"\bappModel\b", t):
        breach(path, line_of(t, m.start()),
               "appModel outside the root's QML: a page is handed its view-model or its window")

for path in sources:
    if not is_qt(path) or path in PROPERTY_BY_NAME:
        continue
    c = texts[path]
    for m in re.finditer(r'(?:\.|->)property\s*\(\s*"', c):
        breach(path, line_of(c, m.start()),
               "a property read by its name: hold a typed reference to the object instead")

for path in sources:
    if path.startswith("src/app/ui/"):
        continue
    c = code[path]
    for m in re.finditer(r"\bAppModelObject\b", c):
        breach(path, line_of(c, m.start()),
               "AppModelObject outside app/ui: a view-model hears the application through its interface's subscribe")

# ---- settings and records cross as typed values, not as JSON text ------------------------------

for path in sources:
    if not (path.endswith(".h") and is_qt(path)):
        continue
    c = code[path]
    for m in re.finditer(r"\b(?:Q_INVOKABLE|Q_PROPERTY)\b[^;\n]*json", c, re.I):
        breach(path, line_of(c, m.start()), "JSON at the QML boundary: hand typed values or gadgets")
for path in tracked("src/*.qml"):
    t = without_comments(read(path))
    for m in re.finditer(r"\bJSON\.(parse|stringify)\b", t):
        breach(path, line_of(t, m.start()), "JSON in QML: the view-model hands typed values")

# ---- includes name files by their path from src/; the JSON library stays out of headers --------

GENERATED = re.compile(r"(moc_\w+\.cpp|\w+\.moc|ui_\w+\.h)$")
for path in sources:
    c = texts[path]
    folder = os.path.dirname(path)
    for m in re.finditer(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', c, re.M):
        included = m.group(1)
        if GENERATED.match(included):
            continue
        where = os.path.join("src", included) if "/" in included else os.path.join(folder, included)
        if not os.path.exists(os.path.join(ROOT, where)):
            breach(path, line_of(c, m.start()),
                   f'#include "{included}": a project file is named by its path from src/ (or its bare '
                   "name in its own folder)")
        if included == "base/json/Json.h" and path.endswith(".h") and not path.startswith("src/base/json/") \
                and not path.endswith("Json.h") and path not in JSON_HEADERS:
            breach(path, line_of(c, m.start()),
                   "a header includes base/json/JsonFwd.h; the whole JSON library is for sources and coders")

# ---- lists the QML shows change row by row ----------------------------------------------------

for path in sources:
    c = code[path]
    for m in re.finditer(r"\b(beginResetModel|endResetModel)\b", c):
        breach(path, line_of(c, m.start()),
               f"{m.group(1)}: a shown list is brought in row by row (kit/ui/ListRowSync.h)")

# ---- view-models notify by section ------------------------------------------------------------

def qt_classes():
    """(path, text, offset, name, body) of each class or struct of the Qt headers, its body running
    to the next one."""
    for path in sources:
        if not path.endswith(".h") or not is_qt(path):
            continue
        c = code[path]
        starts = [(m.start(), m.group(1)) for m in
                  re.finditer(r"^(?:class|struct)\s+(?:\w+_EXPORT\s+)?(\w+)[^;{]*\{", c, re.M)]
        for i, (start, name) in enumerate(starts):
            yield path, c, start, name, c[start:starts[i + 1][0] if i + 1 < len(starts) else len(c)]


for path, c, start, name, body in qt_classes():
    if name not in NOTIFY_TOGETHER:
        counts = {}
        for m in re.finditer(r"Q_PROPERTY\(([^)]*)\)", body):
            signal = re.search(r"\bNOTIFY\s+(\w+)", m.group(1))
            if signal:
                counts[signal.group(1)] = counts.get(signal.group(1), 0) + 1
        for signal, count in sorted(counts.items()):
            if count > NOTIFY_MOST:
                breach(path, line_of(c, start),
                       f"{name}: {count} properties on {signal}; a view-model notifies by section, "
                       f"about a dozen at most on one signal (kit/ui/PropertyNotices.h)")

# ---- compact state composes: a phone… property or invokable is a compact model's ---------------

for path, c, start, name, body in qt_classes():
    if not name.startswith(("Phone", "Compact")) and "QML_ATTACHED" not in body:  # attached: no view-model
        for m in re.finditer(r"Q_PROPERTY\(\s*[\w:<>*\s]+?\b(phone[A-Z]\w*)\s+READ|"
                             r"Q_INVOKABLE\s[^;(]*\b(phone[A-Z]\w*)\s*\(", body):
            breach(path, line_of(c, start + m.start()),
                   f"{name}.{m.group(1) or m.group(2)}: compact state goes into a compact model over the "
                   f"shared core (Phone…/Compact…), never into a wide view-model")

# ---- every folder of the layer table is named on the architecture page ------------------------

layers = read("cmake/Layers.cmake")
architecture = read("docs/ARCHITECTURE.md")
folders = []
for m in re.finditer(r"^set\(NEVOSCAN_LAYER_\w+\s+([^)]*)\)", layers, re.M):
    folders += m.group(1).split()
for folder in folders:
    if f"`{folder}`" not in architecture:
        breach("docs/ARCHITECTURE.md", 1, f"the folder {folder} of cmake/Layers.cmake is not named here")

# ---- tests/ mirrors src/ ----------------------------------------------------------------------

for entry in sorted(os.listdir(os.path.join(ROOT, "tests"))):
    if os.path.isdir(os.path.join(ROOT, "tests", entry)) and entry not in TEST_SUPPORT \
            and not os.path.isdir(os.path.join(ROOT, "src", entry)):
        breach(f"tests/{entry}", 1, "a test folder mirrors a folder of src/")

# ---- the precompiled headers hold system headers only -----------------------------------------

precompiled = without_comments(read("cmake/Precompiled.cmake"))
for m in re.finditer(r"^set\(NEVOSCAN_PCH_\w+([^)]*)\)", precompiled, re.M):
    for entry in m.group(1).split():
        if not (entry.startswith("<") or entry.startswith("${")):
            breach("cmake/Precompiled.cmake", line_of(precompiled, m.start()),
                   f"{entry}: the project's own headers stay out of the precompiled headers")

if breaches:
    print("\n".join(breaches), file=sys.stderr)
    print(f"{len(breaches)} breach(es) of the rules in docs/ARCHITECTURE.md", file=sys.stderr)
    sys.exit(1)
print(f"rules: {len(sources)} files checked")
