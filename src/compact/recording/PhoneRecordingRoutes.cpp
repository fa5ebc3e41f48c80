/*
 * Turns a pushed page into its text name and into a hash, both starting from the position of the
 * alternative its variant holds, so the order of the alternatives matters here.
 */
#include "compact/recording/PhoneRecordingRoutes.h"

namespace nevo::compact {

std::string PhoneRecordingPush::kind() const {
    // Must follow the order of Value's alternatives: index 2 is Overview and gives "overview".
    static constexpr const char* names[] = {"module",      "preprocess",        "overview",
                                            "files",       "savedWindows",      "excludedWindows",
                                            "analysisRun", "preprocessingRuns", "handoffs"};
    return names[value.index()];
}

}  // namespace nevo::compact

std::size_t std::hash<nevo::compact::PhoneRecordingPush>::operator()(
    const nevo::compact::PhoneRecordingPush& push) const noexcept {
    using P = nevo::compact::PhoneRecordingPush;
    const std::size_t seed = push.value.index();
    const auto mix = [seed](std::size_t h) { return seed * 1000003u ^ h; };
    const std::hash<nevo::Uuid> uuid;
    // Only the route's id is hashed, because module routes with equal ids compare equal and equal
    // values must hash alike.
    if (const auto* m = std::get_if<P::Module>(&push.value)) return mix(uuid(m->route.id));
    if (const auto* o = std::get_if<P::Overview>(&push.value)) return mix(uuid(o->route.id));
    if (const auto* r = std::get_if<P::AnalysisRun>(&push.value)) return mix(uuid(r->id));
    if (const auto* p = std::get_if<P::PreprocessingRuns>(&push.value))
        return mix(p->highlighted ? uuid(*p->highlighted) : 0);
    if (const auto* h = std::get_if<P::Handoffs>(&push.value))
        return mix(h->highlighted ? uuid(*h->highlighted) : 0);
    return mix(0);
}
