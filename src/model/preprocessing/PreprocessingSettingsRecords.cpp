#include "model/preprocessing/PreprocessingSettingsRecords.h"

namespace nevo {

std::string_view toRaw(DetrendMethod method) {
    switch (method) {
        case DetrendMethod::none:
            return "None";
        case DetrendMethod::linear:
            return "Linear";
        case DetrendMethod::polynomial:
            return "Polynomial";
        case DetrendMethod::movingMedian:
            return "Robust moving median";
    }
    return "None";
}

bool fromRaw(std::string_view raw, DetrendMethod& method) {
    for (const DetrendMethod m : allDetrendMethods) {
        if (toRaw(m) == raw) {
            method = m;
            return true;
        }
    }
    return false;
}

std::string_view toRaw(PreprocessingReferenceMethod method) {
    switch (method) {
        case PreprocessingReferenceMethod::keepCurrent:
            return "Keep current reference";
        case PreprocessingReferenceMethod::commonAverage:
            return "Common average reference";
        case PreprocessingReferenceMethod::selectedChannels:
            return "Selected reference channel(s)";
        case PreprocessingReferenceMethod::linkedMastoids:
            return "Linked mastoids / custom pair";
    }
    return "Keep current reference";
}

bool fromRaw(std::string_view raw, PreprocessingReferenceMethod& method) {
    for (const PreprocessingReferenceMethod m : allPreprocessingReferenceMethods) {
        if (toRaw(m) == raw) {
            method = m;
            return true;
        }
    }
    return false;
}

std::string_view toRaw(ASRSeverityBucket bucket) {
    switch (bucket) {
        case ASRSeverityBucket::low:
            return "low";
        case ASRSeverityBucket::medium:
            return "medium";
        case ASRSeverityBucket::high:
            return "high";
    }
    return "low";
}

bool fromRaw(std::string_view raw, ASRSeverityBucket& bucket) {
    if (raw == "low")
        bucket = ASRSeverityBucket::low;
    else if (raw == "medium")
        bucket = ASRSeverityBucket::medium;
    else if (raw == "high")
        bucket = ASRSeverityBucket::high;
    else
        return false;
    return true;
}

}  // namespace nevo
