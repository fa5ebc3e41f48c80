"""The feedback form's text rules against Python: user-perceived characters against `\\X` of the
`regex` module (extended grapheme clusters) and the contact address check against re.fullmatch of
the same pattern over the trimmed text, with its limit of 254 characters."""
import re

import oracle

regex = oracle.require("regex")

PATTERN = re.compile(r"^[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}$")
# Unicode White_Space, the set the form trims.
WHITE = "".join(chr(c) for c in [*range(0x09, 0x0E), 0x20, 0x85, 0xA0, 0x1680, *range(0x2000, 0x200B),
                                  0x2028, 0x2029, 0x202F, 0x205F, 0x3000])


def graphemes(text):
    return regex.findall(r"\X", text)


def valid_email(text):
    address = text.strip(WHITE)
    return len(graphemes(address)) <= 254 and PATTERN.fullmatch(address) is not None


FAMILY = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"
FLAG = "\U0001F1E9\U0001F1EA"
texts = [
    "\U0001F600" * 5000,
    "\U0001F600" * 5001,
    FAMILY * 5000 + "x",
    FLAG * 3 + "\U0001F1E9",
    "line\r\nnext\r\n\r\n",
    # No Indic conjunct (consonant, virama, consonant): ICU joins it into one character as later
    # Unicode versions do, the regex module of this Python still splits it.
    "e\u0301 a\u0308\u0323 \u1100\u1161\u11A8",
    "\U0001F44D\U0001F3FD skin tone, \u2764\uFE0F variation",
    " \t\n" + "x" * 5000 + "\n ",
    "",
]
local = "a" * 64
emails = [
    "a@b.cc", " a@b.cc\n", "a@b.cc\n", "first_last@example.org", "first+tag@example.org",
    "first last@example.org", "a@b.c", "a@b.c1", "a@@b.cc", "@b.cc", "a@.cc", "a@b..cc",
    "A%B-C.d@SUB.Example.COM", "\u00e9@b.cc", "a@b.cc\u00a0", "a@b.cc\r\n", "a@b.\u00e9e",
    "x" * 245 + "@ab.cd",  # 251 characters
    "x" * 248 + "@ab.cd",  # 254
    "x" * 249 + "@ab.cd",  # 255
    " " + "x" * 248 + "@ab.cd ",  # 254 after the trim
    local + "@" + "b" * 186 + ".cc",
]

failures = oracle.Failures()
replies = oracle.reply(oracle.program("nevoscan-probe"), "feedback-text", request=texts + emails)
for i, (text, ours) in enumerate(zip(texts + emails, replies)):
    name = f"case {i} ({text[:24]!r}, {len(text)} code points)"
    clusters = graphemes(text)
    failures.equal(f"{name} characters", ours["characters"], len(clusters))
    failures.equal(f"{name} trimmed characters", ours["trimmedCharacters"], len(graphemes(text.strip(WHITE))))
    failures.equal(f"{name} first 5000", ours["cut"], "".join(clusters[:5000]))
    failures.equal(f"{name} e-mail", ours["validEmail"], valid_email(text))
failures.check("the 254-character address passes", valid_email("x" * 248 + "@ab.cd"))
failures.check("the 255-character address fails", not valid_email("x" * 249 + "@ab.cd"))
failures.finish("feedback texts agree with regex and re")
