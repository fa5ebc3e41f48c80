// The Prepare Signal page's presets: which saved presets it offers, what applying one sets, and
// saving the page's step settings under a name, updating a preset of that name instead of adding
// a second one.

#include <algorithm>

#include "base/Text.h"
#include "import/ImportText.h"
#include "model/analysis/ChannelGroups.h"
#include "prepare/PrepareSignalPage.h"

namespace nevo::prepare {

namespace {

// Counted in characters by prefixCharacters(), after the name has been trimmed.
constexpr std::size_t kPresetNameLength = 80;
constexpr std::string_view kDefaultPresetName = "Preprocessing preset";

// Tests whether a setting is present, not its value: a filter stored as off or an interpolation
// stored as false still counts. Reference channels alone do not make a preset count.
bool setsAStepSetting(const PreprocessingPresetSettings& s) {
    return s.detrend || s.highPass || s.notch || s.reference || s.sensitivity || s.interpolates;
}

// Normalizes and trims before testing for an empty name, so a name of spaces alone becomes the
// default name. Cutting comes last, so leading spaces do not use up any of the 80 characters.
std::string presetName(std::string_view typed) {
    const std::string trimmed(text::trimmedWhitespace(text::nfc(typed)));
    if (trimmed.empty()) return std::string(kDefaultPresetName);
    return importtext::prefixCharacters(trimmed, kPresetNameLength);
}

std::string curlyQuoted(std::string_view name) {
    return "\xE2\x80\x9C" + std::string(name) + "\xE2\x80\x9D";
}

}  // namespace

// Presets that would set none of the page's steps are left out. The model returns its list by
// value, so moving entries out of it does not empty the model's own presets.
std::vector<PreprocessingPreset> PrepareSignalPage::availablePresets() const {
    std::vector<PreprocessingPreset> out;
    for (auto& preset : context_.model->preprocessingPresets())
        if (setsAStepSetting(PreprocessingPresetSettings::fromParameters(preset.settings)))
            out.push_back(std::move(preset));
    return out;
}

// Captures the current step settings in the form that savePreset() stores and applyPreset() reads
// back.
PreprocessingPresetSettings PrepareSignalPage::presetSettings() const {
    const auto& s = state_;
    PreprocessingPresetSettings out;
    out.detrend = s.detrendMethod;
    // A disabled filter is written as off and not left absent. Applying the preset then switches
    // the filter off, whereas an absent setting would leave the page's filter as it was.
    out.highPass = s.highPassEnabled ? PreprocessingPresetSettings::Filter::at(s.highPassCutoff)
                                     : PreprocessingPresetSettings::Filter::off();
    out.notch = s.notchHz ? PreprocessingPresetSettings::Filter::at(*s.notchHz)
                          : PreprocessingPresetSettings::Filter::off();
    out.reference = s.referenceMethod;
    // The channel list is stored only for the two methods tested here. It holds labels instead of
    // indexes, because another recording may have the same channel at a different index.
    if (s.referenceMethod == PreprocessingReferenceMethod::selectedChannels ||
        s.referenceMethod == PreprocessingReferenceMethod::linkedMastoids) {
        std::vector<std::string> labels;
        for (const auto& c : signalChannels())
            if (s.referenceChannelIndexes.contains(c.index)) labels.push_back(c.label);
        out.referenceChannels = labels;
    }
    out.sensitivity = s.badChannelSensitivity;
    out.interpolates = s.interpolatesBadChannels;
    return out;
}

// Changes only the settings the preset contains and leaves the others as they are. The caller gets
// no result: reference channels that could not be found are reported through the notice.
void PrepareSignalPage::applyPreset(const PreprocessingPreset& preset) {
    const auto settings = PreprocessingPresetSettings::fromParameters(preset.settings);
    auto& s = state_;
    if (settings.detrend) s.detrendMethod = *settings.detrend;
    if (settings.highPass) {
        // Switching the filter off keeps the page's cutoff, so the former value is still there
        // when the filter is enabled again.
        s.highPassEnabled = !settings.highPass->isOff();
        if (settings.highPass->hz) s.highPassCutoff = *settings.highPass->hz;
    }
    if (settings.notch) {
        // Only 50 and 60 are taken over as notch frequencies. A preset with 55, for example,
        // leaves the page's present notch unchanged.
        if (settings.notch->isOff())
            s.notchHz.reset();
        else if (*settings.notch->hz == 50 || *settings.notch->hz == 60)
            s.notchHz = *settings.notch->hz;
    }
    if (settings.reference) s.referenceMethod = *settings.reference;
    std::vector<std::string> missing;
    if (settings.referenceChannels) {
        const auto channels = signalChannels();
        // The new set replaces the old selection even when some or all labels are missing, so no
        // channel from the earlier selection stays chosen by accident.
        std::set<std::int64_t> chosen;
        for (const auto& label : *settings.referenceChannels) {
            // Case is ignored, and the first channel wins when several carry the same label.
            const auto found = std::find_if(channels.begin(), channels.end(), [&](const EDFChannel& c) {
                return importtext::equalsIgnoringCase(c.label, label);
            });
            if (found != channels.end())
                chosen.insert(found->index);
            else
                missing.push_back(label);
        }
        s.referenceChannelIndexes = std::move(chosen);
    }
    if (settings.sensitivity) s.badChannelSensitivity = *settings.sensitivity;
    if (settings.interpolates) s.interpolatesBadChannels = *settings.interpolates;

    // One missing label gives "is not in this recording", two or more give "are not". The same
    // text goes to the preset notice and the status line.
    std::string notice = "Applied preset " + curlyQuoted(preset.name) + ".";
    if (!missing.empty())
        notice += " " + labelListText(missing) + (missing.size() == 1 ? " is" : " are") +
                  " not in this recording; choose the reference channels.";
    s.presetNotice = notice;
    s.status = notice;
    changed();
}

// The draft is cleared before the prompt is requested, so a name typed earlier does not reappear.
void PrepareSignalPage::askPresetName() {
    state_.presetNameDraft.clear();
    state_.asksPresetName = true;
    changed();
}

// Saves the current settings under the cleaned name and returns false, with notice and status
// untouched, when the model does not save them.
bool PrepareSignalPage::savePreset(std::string_view typedName) {
    const std::string name = presetName(typedName);
    const auto settings = presetSettings();
    const Timestamp at = now();
    PreprocessingPreset preset;
    // A new id means a new preset. The loop below overwrites it when the name is already in use,
    // because the model replaces or adds by id.
    preset.id = Uuid::random();
    preset.name = name;
    preset.summary = settings.summaryLines();
    preset.steps = settings.steps();
    preset.settings = settings.parameters();
    preset.isInfraslowSafe = settings.isInfraslowSafe();
    preset.createdAt = at;
    preset.updatedAt = at;

    bool replaces = false;
    for (const auto& existing : context_.model->preprocessingPresets())
        if (importtext::equalsIgnoringCase(existing.name, name)) {
            // Keeps the identity, spelling and creation time of the first preset with this name,
            // while updatedAt stays at the present time. Typing " sleep " when "Sleep" exists
            // therefore updates "Sleep".
            preset.id = existing.id;
            preset.name = existing.name;
            preset.createdAt = existing.createdAt;
            replaces = true;
            break;
        }
    if (!context_.model->savePreprocessingPreset(preset)) return false;
    const std::string notice = std::string(replaces ? "Updated" : "Saved") + " preset " +
                               curlyQuoted(preset.name) + ". It is in Workspace \xE2\x80\xBA Presets.";
    state_.presetNotice = notice;
    state_.status = notice;
    changed();
    return true;
}

}  // namespace nevo::prepare
