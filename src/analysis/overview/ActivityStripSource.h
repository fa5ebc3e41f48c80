#pragma once

// Where a recording's activity strip reads from: the stored recording by its id, its parsed
// header and the folder its stored copy lives under, and a notice each time the library changed
// (the recording's channels or duration may have). The application's is ActivityStripSourceAdapter;
// tests may give a fake.

#include <filesystem>
#include <functional>

#include "base/Subscription.h"
#include "base/Uuid.h"
#include "model/edf/EDFHeader.h"
#include "model/recording/Recording.h"

namespace nevo {

class ActivityStripSource {
public:
    virtual ~ActivityStripSource() = default;
    // Null when the library holds no such recording; valid until the library next changes.
    virtual const Recording* recording(const Uuid& id) const = 0;
    // Throws the error of locating or parsing the stored file.
    virtual EDFHeader header(const Recording& recording) = 0;
    virtual std::filesystem::path documents() const = 0;
    virtual Subscription subscribe(std::function<void()> libraryChanged) = 0;
};

}  // namespace nevo
