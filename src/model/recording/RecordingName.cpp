/*
 * Normalises typed text to NFC, builds a copy with white space and controls collapsed, then cuts
 * that copy at an ICU character boundary.
 */
#include "model/recording/RecordingName.h"

#include <memory>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "base/Text.h"

namespace nevo {

std::string cleanedRecordingName(std::string_view typed) {
    const icu::UnicodeString source = text::unicode(text::nfc(typed));
    // Controls and format characters as spaces, then every run of white space one space, with
    // none at either end.
    icu::UnicodeString name;
    // A space is held back until another kept character follows, so none is written at either end:
    // " a \t b " becomes "a b".
    bool pendingSpace = false;
    for (std::int32_t i = 0; i < source.length(); i = source.moveIndex32(i, 1)) {
        const UChar32 c = source.char32At(i);
        const auto type = u_charType(c);
        // The joiners are format characters too, but they hold emoji sequences together and shape
        // some scripts.
        const bool joiner = c == 0x200C || c == 0x200D;
        const bool space = ((type == U_CONTROL_CHAR || type == U_FORMAT_CHAR) && !joiner) ||
                           text::isWhitespace(static_cast<char32_t>(c));
        if (space) {
            pendingSpace = !name.isEmpty();
            continue;
        }
        if (pendingSpace) name.append(UChar32(0x20));
        pendingSpace = false;
        name.append(c);
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_SUCCESS(status) && characters) {
        characters->setText(name);
        // The cut only moves to boundaries actually reached, so a shorter name keeps its full
        // length.
        std::int32_t cut = characters->first();
        for (std::int32_t count = 0; count < kRecordingNameCharacterLimit; ++count) {
            const std::int32_t next = characters->next();
            if (next == icu::BreakIterator::DONE) break;
            cut = next;
        }
        name.truncate(cut);
    }
    // The cut can leave a space last, hence the second trim.
    return text::utf8(text::trimmedWhitespace(name));
}

}  // namespace nevo
