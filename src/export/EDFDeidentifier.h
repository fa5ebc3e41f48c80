#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/EnumTable.h"
#include "base/Cancellation.h"
#include "model/edf/EDFHeader.h"

namespace nevo {

// Removes identifying information from an EDF/EDF+/BDF/BDF+ file in place: anonymous patient and
// recording identification, start date and time; identifying signal labels renamed, identifying
// transducer and prefiltering texts blanked; annotation texts redacted or removed. The file's size,
// layout, samples and timing are never changed. Run it on a copy, never on a stored recording.
struct EDFDeidentifier {
    enum class AnnotationTextPolicy { redactFlagged, removeAll };

    struct Result {
        std::int64_t labelsReplaced = 0;
        std::int64_t fieldsBlanked = 0;  // transducer and prefiltering fields
        std::int64_t annotationTextsRedacted = 0;
        std::int64_t annotationTextsRemoved = 0;
        bool operator==(const Result&) const = default;
    };

    struct RecordRewrite {
        std::string bytes;  // same length as the record
        std::int64_t redacted = 0;
        std::int64_t removed = 0;
        bool operator==(const RecordRewrite&) const = default;
    };

    AnnotationTextPolicy annotationPolicy = AnnotationTextPolicy::redactFlagged;

    // Rewrites the file. Without a header it is parsed from the file first. Throws the parser's
    // ImportError, ImportError::corruptHeader when the per-signal header fields are cut short (after
    // the four anonymous fields were written), std::system_error for file errors and CancelledError.
    Result deidentify(const std::filesystem::path& url, const std::optional<EDFHeader>& header = std::nullopt,
                      const CancellationToken& cancel = {}) const;

    // White space tidied; true when not empty and it looks identifying.
    static bool textLooksIdentifying(std::string_view text);

    // The new bytes of one record's annotation signal, or none when it stays as it is.
    static std::optional<RecordRewrite> redactAnnotationRecord(std::string_view bytes, bool removeAll);
};

NEVO_ENUM_TEXTS(EDFDeidentifier::AnnotationTextPolicy,
                {EDFDeidentifier::AnnotationTextPolicy::redactFlagged, "redactFlagged"},
                {EDFDeidentifier::AnnotationTextPolicy::removeAll, "removeAll"});

}  // namespace nevo
