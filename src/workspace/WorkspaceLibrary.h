#pragma once

// What a workspace window reads of the application model: the library's recordings and
// subjects. The application model is the real one (AppModelWorkspaceLibrary); tests may give a
// fake.

#include <vector>

#include "model/recording/Recording.h"
#include "store/LibraryPatient.h"

namespace nevo::workspace {

class WorkspaceLibrary {
public:
    virtual ~WorkspaceLibrary() = default;
    virtual const std::vector<Recording>& recordings() const = 0;
    virtual const std::vector<store::LibraryPatient>& patients() const = 0;
};

}  // namespace nevo::workspace
