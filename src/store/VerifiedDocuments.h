#pragma once

// Every JSON document kept in the application's own storage is written and read here: one
// verified writer that never overwrites a document it cannot read and keeps the last readable
// content beside it as "<name>.previous", one way of preserving a damaged or about-to-be-replaced
// file under "Recovery/" with a reason tag, the verified load and the explicit restore from the
// ".previous" copy. Nothing here knows what a document means: a document type only needs its
// JSON coding (toJson/fromJson).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/EnumTable.h"
#include "base/json/Json.h"
#include "store/IntegrityStorageError.h"

namespace nevo::store {

enum class RecoveryReason {
    decodeFailure,          // a store found its document unreadable at load
    beforeSchemaMigration,  // the document is about to be rewritten in a newer schema
    corrupt,                // the writer found the document in place unreadable and refused to save
    beforeExplicitRestore,  // the user restores the ".previous" copy over the current document
    fileMissing,            // a journal finished without the file it names: the journal as evidence
};
NEVO_ENUM_TABLE(RecoveryReason, {RecoveryReason::decodeFailure, "decode-failure"},
                {RecoveryReason::beforeSchemaMigration, "before-schema-migration"},
                {RecoveryReason::corrupt, "corrupt"},
                {RecoveryReason::beforeExplicitRestore, "before-explicit-restore"},
                {RecoveryReason::fileMissing, "file-missing"});
inline std::string_view toRaw(RecoveryReason reason) {
    return enums::toRaw(reason);
}

inline constexpr std::string_view kNoPreviousBackupSentence =
    "No previous known-good backup exists. The original and recovery evidence remain preserved; import a "
    "backup through Files or contact support.";

// The bytes of a stored document: keys sorted, indented, "/" escaped, dates as whole-second UTC
// texts. A value that is not a finite number fails here, before any byte reaches a file.
template <class Document>
std::string encodeDocument(const Document& document) {
    return json::serialize(json::encode(document), json::Style::pretty);
}

// Reads the bytes of a stored document; throws json::DecodeError.
template <class Document>
Document decodeDocument(std::string_view bytes) {
    json::Json parsed = json::parse(bytes);
    Document document = json::decode<Document>(parsed);
    json::release(std::move(parsed));
    return document;
}

// Whether the bytes decode as the document type. Only a decoding failure counts as unreadable;
// any other error passes through.
template <class Document>
bool decodesAs(std::string_view bytes) {
    try {
        (void)decodeDocument<Document>(bytes);
        return true;
    } catch (const json::DecodeError&) {
        return false;
    } catch (const json::Json::exception&) {
        return false;
    }
}

// "recordings.json" -> "recordings.json.previous", in the same folder.
std::filesystem::path previousPath(const std::filesystem::path& document);

// Copies the document byte for byte to Recovery/<name>.<reason>.<UUID>.json beside it and returns
// the copy's path. The copy is complete before it appears under its name. Recovery copies are
// never read, changed or deleted by the system.
std::filesystem::path preserveRecoveryCopy(const std::filesystem::path& document, RecoveryReason reason);

// Whether something exists at the path (a broken symbolic link counts as nothing). A failure to
// find out (other than the path being absent) throws files::FileError.
bool fileExists(const std::filesystem::path& path);
// The whole content of a file; throws files::FileError when it cannot be read.
std::string readFileBytes(const std::filesystem::path& path);

// A file's content mapped into memory, read-only, for as long as the value lives (the stores
// replace documents by renaming, so a mapped file never changes under it); throws files::FileError
// when it cannot be read.
class MappedFile {
public:
    explicit MappedFile(const std::filesystem::path& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    std::string_view bytes() const { return {data_, size_}; }

private:
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    std::string copy_;  // what could not be mapped (an empty file, a special file)
};
// Creates the folder with its parents when missing, each new folder flushed in its parent
// (files::createFolderDurably); throws files::FileError.
void createFolder(const std::filesystem::path& folder);
// What a launch does first with a folder of documents, from the stores' loads: removes the
// temporary siblings that interrupted atomic writes left in it and in its Recovery folder
// (files::sweepStaleTempSiblings). Never fails.
void sweepDocumentFolder(const std::filesystem::path& folder);

namespace detail {
// Steps of the verified write after the new bytes were checked: create the folder; when a
// document is in place, read it, refuse (with a "corrupt" recovery copy) when `readable` says no,
// else keep its bytes as the ".previous" copy; then replace the document.
void replaceKeepingPrevious(const std::filesystem::path& file, std::string_view bytes,
                            const std::function<bool(std::string_view)>& readable);
// Preserves the document in place as "before-explicit-restore" (when there is one) and writes the
// already checked ".previous" bytes over it.
void restoreBytes(const std::filesystem::path& file, std::string_view previousBytes);
}  // namespace detail

// The verified write. In order, the first failure ending it: encode (the encoding error as is);
// decode the new bytes back as the same type (the decoding error as is: a document this very
// version could not read is never written); create the folder; read the document in place, and
// when it does not decode, preserve it as "corrupt" and throw IntegrityStorageError
// recoveryRequired, leaving it and its ".previous" copy untouched; keep its bytes as the
// ".previous" copy (atomic write); replace the document (atomic write).
template <class Document>
void writeJSONKeepingPrevious(const Document& document, const std::filesystem::path& file) {
    const std::string bytes = encodeDocument(document);
    (void)decodeDocument<Document>(bytes);
    detail::replaceKeepingPrevious(file, bytes,
                                   [](std::string_view existing) { return decodesAs<Document>(existing); });
}

// The verified load: no file gives nothing (and writes nothing); a file that does not decode is
// preserved as "decode-failure", stays where it is, and the load throws IntegrityStorageError
// recoveryRequired; read errors are thrown as they are.
template <class Document>
std::optional<Document> loadVerified(const std::filesystem::path& file) {
    if (!fileExists(file)) return std::nullopt;
    try {
        const MappedFile mapped(file);
        return decodeDocument<Document>(mapped.bytes());
    } catch (const json::DecodeError&) {
    } catch (const json::Json::exception&) {
    }
    throw IntegrityStorageError::recoveryRequired(
        preserveRecoveryCopy(file, RecoveryReason::decodeFailure).string());
}

// The explicit restore, started only by the user: the ".previous" copy must exist (else
// IntegrityStorageError unavailable) and decode (else its decoding error); the document in
// place, if any, is preserved as "before-explicit-restore"; then the ".previous" bytes are
// written unchanged over the document. The ".previous" copy stays.
template <class Document>
void restoreFromPrevious(const std::filesystem::path& file) {
    const std::filesystem::path previous = previousPath(file);
    if (!fileExists(previous))
        throw IntegrityStorageError::unavailable(std::string(kNoPreviousBackupSentence));
    const std::string bytes = readFileBytes(previous);
    (void)decodeDocument<Document>(bytes);
    detail::restoreBytes(file, bytes);
}

}  // namespace nevo::store
