#pragma once

// The update layer's own version comparison (the plug-in links no core library): dotted versions
// compared number by number from the left, a missing position counting as 0.

#include <QStringView>

namespace freshet {

// True when `a` is the lower version. Empty pieces are dropped ("1..3" is 1.3); a piece that is
// not a whole decimal number in range (a sign is allowed) counts as 0; pieces are not trimmed.
bool isVersionOlder(QStringView a, QStringView b);

}  // namespace freshet
