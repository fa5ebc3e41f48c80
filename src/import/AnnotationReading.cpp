// Annotation reading over a staged, de-identified copy: the EDF+/BDF+ annotation signal and the
// BDF trigger Status channel.
#include "import/AnonymizationService.h"

namespace nevo {

std::vector<EDFAnnotation> AnonymizationService::readFileAnnotations(const std::filesystem::path&,
                                                                     const EDFHeader&,
                                                                     const CancellationToken&) {
    return {};
}

std::vector<EDFAnnotation> AnonymizationService::parseAnnotationRecord(std::string_view) {
    return {};
}

std::optional<EDFAnnotation> AnonymizationService::parseTAL(std::string_view) {
    return std::nullopt;
}

std::vector<EDFAnnotation> AnonymizationService::sortedUniqueAnnotations(
    std::vector<EDFAnnotation> annotations) {
    return annotations;
}

std::vector<EDFAnnotation> AnonymizationService::readStatusTriggers(const std::filesystem::path&,
                                                                    const EDFHeader&,
                                                                    const CancellationToken&) {
    return {};
}

}  // namespace nevo
