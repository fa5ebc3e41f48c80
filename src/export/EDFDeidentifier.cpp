#include "export/EDFDeidentifier.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <span>
#include <system_error>
#include <vector>

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include "base/Files.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "export/EDFWriteFormat.h"
#include "model/edf/IdentifyingText.h"
#include "model/edf/TALGrammar.h"
#include "signal/EDFParser.h"

namespace nevo {
namespace {

constexpr char kTALSeparator = 0x14;

struct FdCloser {
    int fd = -1;
    ~FdCloser() {
        if (fd >= 0) ::close(fd);
    }
};

[[noreturn]] void throwFileError(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

void writeAt(int fd, std::string_view bytes, std::int64_t offset) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const long n = files::systemWrite(fd, bytes.data() + done, bytes.size() - done,
                                          offset + static_cast<std::int64_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            throwFileError("The file could not be written.");
        }
        done += static_cast<std::size_t>(n);
    }
}

// The file's reads go through the base file, with this writer's error for them: std::system_error
// holding the failed call's errno and "The file could not be read.". Its writes go through a
// descriptor of its own; a read after a write sees what was written.
class ReadSide {
public:
    explicit ReadSide(const std::filesystem::path& path)
        : file_(translated([&] { return files::ReadOnlyFile(path); })) {}

    // Reads up to `size` bytes at `offset`; fewer only at the end of the file.
    std::size_t readAt(char* data, std::size_t size, std::int64_t offset) const {
        return translated([&] { return file_.readAt(offset, std::span<char>(data, size)); });
    }

private:
    template <class Read>
    static auto translated(Read&& read) -> decltype(read()) {
        try {
            return read();
        } catch (const files::FileError& e) {
            throw std::system_error(e.code(), "The file could not be read.");
        }
    }

    files::ReadOnlyFile file_;
};

// A header field read for checking: ISO Latin 1, trimmed of blanks; empty outside the bytes read.
std::string headerFieldText(std::string_view headerBytes, std::size_t offset, std::size_t width) {
    if (offset >= headerBytes.size()) return {};
    return text::latin1ToUtf8(text::trimmedSpacesAndTabs(headerBytes.substr(offset, width)));
}

std::string withoutEEGPrefix(const std::string& label) {
    static const std::unique_ptr<icu::RegexPattern> pattern = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexPattern> p(
            icu::RegexPattern::compile(UNICODE_STRING_SIMPLE("^\\s*EEG\\s+"), 0, status));
        if (U_FAILURE(status)) p.reset();
        return p;
    }();
    if (!pattern) return label;
    const icu::UnicodeString u = text::unicode(label);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> m(pattern->matcher(u, status));
    if (U_FAILURE(status)) return label;
    const icu::UnicodeString replaced = m->replaceAll(icu::UnicodeString(), status);
    if (U_FAILURE(status)) return label;
    return text::utf8(replaced);
}

struct RewriteResult {
    std::string bytes;
    std::int64_t redacted = 0;
    std::int64_t removed = 0;
    bool changed = false;
};

// True when the text of a TAL looks identifying in either reading of its bytes.
bool talTextLooksIdentifying(std::string_view text) {
    // Screened in both readings, in canonical form; the bytes kept are the file's own.
    const std::string utf8 = text::nfc(text::validUtf8(text));
    const std::string latin1 = text::latin1ToUtf8(text);
    const std::string checked = utf8 == latin1 ? utf8 : utf8 + "\n" + latin1;
    return EDFDeidentifier::textLooksIdentifying(checked);
}

// True for the first part of a well-formed TAL: an onset, or an onset, 0x15 and a duration.
bool isOnsetPart(std::string_view part) {
    const std::size_t mark = part.find('\x15');
    if (!tal::parseOnset(part.substr(0, mark))) return false;
    return mark == std::string_view::npos || tal::parseDuration(part.substr(mark + 1)).has_value();
}

// Rewrites the TALs of one annotation record. The first TAL carries the record's onset, which
// the header reader takes as the text before its first 0x14 whatever follows it: it always keeps
// that onset, and when none of its texts is left it becomes the bare time-keeping TAL
// "<onset>\x14\x14", so the copy keeps every record's onset whichever texts go. A piece without
// any 0x14, or whose first part is no onset, is no TAL (no reader takes text from it), but its
// bytes would still travel with the copy: with removeAll it goes, otherwise it goes when it looks
// identifying.
RewriteResult rewriteTALs(const std::vector<std::string_view>& tals,
                          std::optional<std::string_view> replacement, bool removeAll) {
    RewriteResult out;
    for (std::size_t p = 0; p < tals.size(); ++p) {
        const std::string_view tal = tals[p];
        const std::size_t firstSeparator = tal.find(kTALSeparator);
        if (firstSeparator == std::string_view::npos || !isOnsetPart(tal.substr(0, firstSeparator))) {
            if (removeAll || talTextLooksIdentifying(tal)) {
                ++out.removed;
                out.changed = true;
                continue;
            }
            out.bytes.append(tal);
            out.bytes.push_back('\0');
            continue;
        }
        std::vector<std::string_view> pieces;
        for (std::size_t start = 0;;) {
            const std::size_t end = tal.find(kTALSeparator, start);
            pieces.push_back(
                tal.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        const std::string_view onset = pieces.front();
        std::vector<std::string_view> texts(pieces.begin() + 1, pieces.end());
        if (!texts.empty() && texts.back().empty() && tal.back() == kTALSeparator) texts.pop_back();
        const bool timekeeping = p == 0;

        bool changed = false;
        std::vector<std::string_view> kept;
        for (const std::string_view text : texts) {
            if (text.empty()) {
                kept.push_back(text);
                continue;
            }
            if (removeAll) {
                ++out.removed;
                changed = true;
                continue;
            }
            if (!talTextLooksIdentifying(text)) {
                kept.push_back(text);
                continue;
            }
            changed = true;
            if (replacement) {
                kept.push_back(*replacement);
                ++out.redacted;
            } else {
                ++out.removed;
            }
        }
        if (!changed) {
            out.bytes.append(tal);
            out.bytes.push_back('\0');
            continue;
        }
        out.changed = true;
        bool anyText = false;
        for (const std::string_view t : kept) anyText = anyText || !t.empty();
        if (!anyText) {
            if (timekeeping) {
                out.bytes.append(onset);
                out.bytes.append("\x14\x14");
                out.bytes.push_back('\0');
            }
            continue;
        }
        out.bytes.append(onset);
        out.bytes.push_back(kTALSeparator);
        for (const std::string_view t : kept) {
            out.bytes.append(t);
            out.bytes.push_back(kTALSeparator);
        }
        out.bytes.push_back('\0');
    }
    return out;
}

}  // namespace

bool EDFDeidentifier::textLooksIdentifying(std::string_view text) {
    const std::string tidy = collapsedWhitespace(text);
    return !tidy.empty() && looksIdentifying(tidy);
}

std::optional<EDFDeidentifier::RecordRewrite> EDFDeidentifier::redactAnnotationRecord(std::string_view bytes,
                                                                                      bool removeAll) {
    std::vector<std::string_view> tals;
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find('\0', start);
        if (end == std::string_view::npos) end = bytes.size();
        if (end > start) tals.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    if (tals.empty()) return std::nullopt;

    RewriteResult result = rewriteTALs(tals, std::string_view("[redacted]"), removeAll);
    if (result.bytes.size() > bytes.size()) result = rewriteTALs(tals, std::string_view("X"), removeAll);
    if (result.bytes.size() > bytes.size()) result = rewriteTALs(tals, std::nullopt, removeAll);
    if (!result.changed) return std::nullopt;

    if (result.bytes.size() > bytes.size()) {
        // No room even with every flagged text gone (the record ended without the NUL or the
        // closing 0x14 the rewrite adds): the first TAL's onset alone, as much of its
        // time-keeping form as fits. The original held the onset and its 0x14, so they always do.
        const std::string_view first = tals.front();
        const std::size_t separator = first.find(kTALSeparator);
        std::string fallback;
        if (separator != std::string_view::npos && isOnsetPart(first.substr(0, separator))) {
            fallback = first.substr(0, separator);
            fallback += "\x14\x14";
        }
        result.bytes = std::move(fallback);
    }
    result.bytes.resize(bytes.size(), '\0');
    return RecordRewrite{std::move(result.bytes), result.redacted, result.removed};
}

EDFDeidentifier::Result EDFDeidentifier::deidentify(const std::filesystem::path& url,
                                                    const std::optional<EDFHeader>& given,
                                                    const CancellationToken& cancel) const {
    const EDFHeader header = given ? *given : EDFParser::parseHeader(url, cancel);
    FdCloser file{::open(url.c_str(), O_RDWR | O_CLOEXEC)};
    if (file.fd < 0) throwFileError("The file could not be opened for writing.");
    const ReadSide reader(url);

    writeAt(file.fd, paddedField("X X X X", 80), 8);
    writeAt(file.fd, paddedField("Startdate X X X X", 80), 88);
    writeAt(file.fd, paddedField("01.01.85", 8), 168);
    writeAt(file.fd, paddedField("00.00.00", 8), 176);

    const std::int64_t ns = header.numberOfSignals;
    std::string headerBytes(static_cast<std::size_t>(std::max<std::int64_t>(0, header.headerBytes)), '\0');
    headerBytes.resize(reader.readAt(headerBytes.data(), headerBytes.size(), 0));
    if (static_cast<std::int64_t>(headerBytes.size()) < 256 * (ns + 1))
        throw ImportError(ImportError::Code::corruptHeader);

    const auto channelAt = [&](std::int64_t i) -> const EDFChannel* {
        for (const EDFChannel& ch : header.channels)
            if (ch.index == i) return &ch;
        return nullptr;
    };

    Result result;
    for (std::int64_t i = 0; i < ns; ++i) {
        const EDFChannel* channel = channelAt(i);
        if (!(channel && channel->isAnnotationChannel)) {
            const auto at = static_cast<std::size_t>(256 + 16 * i);
            const std::string label = withoutEEGPrefix(headerFieldText(headerBytes, at, 16));
            if (textLooksIdentifying(label)) {
                writeAt(file.fd, paddedField("Channel " + numbers::integer(i + 1), 16),
                        static_cast<std::int64_t>(at));
                ++result.labelsReplaced;
            }
        }
        for (const std::int64_t at : {256 + 16 * ns + 80 * i, 256 + 136 * ns + 80 * i}) {
            if (textLooksIdentifying(headerFieldText(headerBytes, static_cast<std::size_t>(at), 80))) {
                writeAt(file.fd, std::string(80, ' '), at);
                ++result.fieldsBlanked;
            }
        }
    }

    const bool removeAll = annotationPolicy == AnnotationTextPolicy::removeAll;
    std::string record;
    for (const EDFChannel& ch : header.channels) {
        if (!ch.isAnnotationChannel) continue;
        const auto index = static_cast<std::size_t>(ch.index);
        if (index >= header.channelRecordOffsets.size()) continue;
        record.resize(static_cast<std::size_t>(
            std::max<std::int64_t>(0, ch.samplesPerDataRecord * header.bytesPerSample)));
        for (std::int64_t r = 0; r < header.numberOfDataRecords; ++r) {
            cancel.throwIfCancelled();
            const std::int64_t at =
                header.headerBytes + r * header.bytesPerDataRecord + header.channelRecordOffsets[index];
            if (reader.readAt(record.data(), record.size(), at) < record.size()) continue;
            const auto rewrite = redactAnnotationRecord(record, removeAll);
            if (!rewrite) continue;
            writeAt(file.fd, rewrite->bytes, at);
            result.annotationTextsRedacted += rewrite->redacted;
            result.annotationTextsRemoved += rewrite->removed;
        }
    }

    if (files::systemFsync(file.fd) != 0) throwFileError("The file could not be written.");
    const int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0) throwFileError("The file could not be written.");
    return result;
}

}  // namespace nevo
