/*
 * Shows two window editors, one for saved and one for excluded windows, filled with the same
 * made-up sample. show() cuts the sample recording down to a few channels, builds two saved
 * windows and one excluded window that refer to it, and gives the whole set to both editors. The
 * excluded editor has its kind set before the sample arrives.
 */
#include "guide/ui/figures/UserGuideWindowsPictureModel.h"

#include "guide/figures/UserGuideSamples.h"
#include "guide/ui/figures/UserGuideSampleStore.h"

namespace {

// Fixed identifiers: the picture is the same on every showing.
nevo::Uuid fixedID(const char* text) {
    // Text that does not parse gives a default Uuid instead of failing.
    return nevo::Uuid::parse(text).value_or(nevo::Uuid{});
}

}  // namespace

UserGuideWindowsPictureModel::UserGuideWindowsPictureModel(QObject* parent)
    : QObject(parent), saved_(new WindowEditorModel(this)), excluded_(new WindowEditorModel(this)) {
    excluded_->setKind(QStringLiteral("excluded"));
    show(UserGuideSampleStore::samples());
}

nevo::Recording UserGuideWindowsPictureModel::windowsRecording(const nevo::Recording& recording) {
    nevo::Recording r = recording;
    // The size test keeps resize() from adding blank channels to a shorter recording.
    if (r.channels.size() > kChannelCount) r.channels.resize(kChannelCount);
    // The count and the selection are derived again from the cut list, so neither refers to a
    // dropped channel.
    r.channelCount = static_cast<std::int64_t>(r.channels.size());
    r.selectedChannelIndexes.clear();
    for (const auto& c : r.channels) r.selectedChannelIndexes.push_back(c.index);
    return r;
}

void UserGuideWindowsPictureModel::show(const nevo::guide::figures::UserGuideSamples& samples) {
    const nevo::Recording recording = windowsRecording(samples.recording);
    std::vector<std::int64_t> channels;
    for (const auto& c : recording.channels) channels.push_back(c.index);
    const nevo::Timestamp made{};

    nevo::SavedResearchWindow rest;
    rest.id = fixedID("3F0B2C1E-0D7A-4C55-9E21-00000000B001");
    rest.recordingId = recording.id;
    rest.label = "Eyes closed, rest";
    rest.start = 20;
    rest.duration = 30;
    rest.channelIndexes = channels;
    rest.createdAt = rest.updatedAt = made;
    // Starts as a copy, so the recording id, channels and times are shared with rest; only the
    // fields set below differ.
    nevo::SavedResearchWindow task = rest;
    task.id = fixedID("3F0B2C1E-0D7A-4C55-9E21-00000000B002");
    task.label = "Task block 3";
    task.start = 280;  // 04:40 to 05:20, past the end of the 300 s recording
    task.duration = 40;

    nevo::ExcludedAnalysisWindow movement;
    movement.id = fixedID("3F0B2C1E-0D7A-4C55-9E21-00000000B003");
    movement.recordingId = recording.id;
    movement.title = "Movement";
    movement.startTime = 72;
    movement.duration = 3;
    movement.createdAt = movement.updatedAt = made;

    WindowEditorModel::Sample sample;
    sample.recording = recording;
    sample.saved = {rest, task};
    sample.excluded = {movement};
    sample.label = rest.label;
    sample.start = rest.start;
    // 20 + 30, so the editor's range ends at 50 s.
    sample.end = rest.start + rest.duration;
    // This call has to come first, as the next one moves the sample away.
    saved_->showSample(sample);
    excluded_->showSample(std::move(sample));
}

#include "moc_UserGuideWindowsPictureModel.cpp"
