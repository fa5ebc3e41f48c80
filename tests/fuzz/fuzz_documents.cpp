// Feeds arbitrary bytes as one of the JSON documents and journals the application keeps in its own
// storage (the first byte chooses which): the library, the subjects, the research workspace, the
// deletion and import-completion journals and the saved electrode layouts. Unreadable bytes must be
// refused with json::DecodeError, the error every store treats as "unreadable"; a document that
// decodes must encode, decode and encode again to the same bytes. Any other exception, a crash or a
// sanitizer report is a finding.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "electrodes/BuiltInElectrodeLayout.h"
#include "import/AnonymizationService.h"
#include "model/research/ResearchWorkspaceState.h"
#include "store/LibraryPatient.h"
#include "store/RecordingDeletionJournal.h"
#include "store/RecordingDeletionJournalStore.h"
#include "store/RecordingLibrary.h"
#include "store/VerifiedDocuments.h"

namespace {

using namespace nevo;

template <class Document>
void roundTrip(std::string_view bytes) {
    Document document;
    try {
        document = store::decodeDocument<Document>(bytes);
    } catch (const json::DecodeError&) {
        return;
    }
    const std::string once = store::encodeDocument(document);
    const std::string twice = store::encodeDocument(store::decodeDocument<Document>(once));
    if (once != twice) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 6) {
        case 0:
            roundTrip<store::RecordingLibraryDocument>(bytes);
            break;
        case 1:
            roundTrip<store::LibraryPatientDocument>(bytes);
            break;
        case 2:
            roundTrip<ResearchWorkspaceState>(bytes);
            break;
        case 3:
            roundTrip<store::BasicRecordingDeletionJournal<Recording, ResearchWorkspaceState>>(bytes);
            break;
        case 4:
            roundTrip<AnonymizationService::CompletionJournal>(bytes);
            break;
        default:
            roundTrip<SavedElectrodeLayoutStore::Document>(bytes);
            break;
    }
    return 0;
}
