/*
 * Builds a fixed electrode map page from sample data, so that a guide picture can show the head,
 * its colours and the controls without measuring. The constructor sets up the page and calls
 * show(), which turns electrode values into a colour result, the result into a scalp image, and
 * hands both to the page as one sample. The two static helpers hold no model state, so a result
 * and its image can also be made without a model.
 */
#include "guide/ui/figures/UserGuideElectrodeColourPictureModel.h"

#include "electrodes/ScalpMapPicture.h"
#include "guide/figures/UserGuideSamples.h"
#include "guide/ui/figures/UserGuideSampleStore.h"
#include "kit/ui/QtConversions.h"
#include "viewer/panels/ViewerInspector.h"

UserGuideElectrodeColourPictureModel::UserGuideElectrodeColourPictureModel(QObject* parent)
    : QObject(parent), page_(new WorkspaceElectrodeMapPageModel(this)) {
    page_->setLinked(true);
    page_->setCanPlaceElectrodes(false);
    show(UserGuideSampleStore::samples());
}

nevo::ElectrodeColourResult UserGuideElectrodeColourPictureModel::colourResult(
    const std::map<std::string, double>& values) {
    nevo::ElectrodeColourResult result;
    result.values = values;
    result.unit = "\u00B5V\u00B2";
    result.caption = "Alpha power, 8 to 13 Hz | 00:20 to 00:30";
    std::vector<double> list;
    list.reserve(values.size());
    for (const auto& [label, value] : values) list.push_back(value);
    result.range = nevo::ScalpMapRange::power(list);
    return result;
}

QImage UserGuideElectrodeColourPictureModel::scalpImage(const nevo::ElectrodeColourResult& result) {
    // This guard comes before the range is dereferenced below: a result without one has nothing to
    // scale its colours by.
    if (!result.range) return {};
    std::vector<std::string> labels;
    std::vector<double> values;
    // The map keeps its labels in ascending order.
    for (const auto& [label, value] : result.values) {
        labels.push_back(label);
        values.push_back(value);
    }
    const auto picture = nevo::ScalpMapPicture::make(labels, values, std::nullopt, *result.range,
                                                     nevo::ScalpMapColourScale::power);
    if (!picture.image || !picture.image->valid()) return {};
    const auto& image = *picture.image;
    // QImage only wraps the bytes here, and they belong to a local that dies on return, so the
    // copy keeps the pixels alive. No stride is passed: rows must be packed at four bytes a pixel,
    // for example 800 bytes for a width of 200.
    return QImage(image.bytes.data(), static_cast<int>(image.width), static_cast<int>(image.height),
                  QImage::Format_RGBA8888_Premultiplied)
        .copy();
}

void UserGuideElectrodeColourPictureModel::show(const nevo::guide::figures::UserGuideSamples& samples) {
    // The store's samples stay the same for the life of the process: their result and scalp
    // picture are made once.
    struct Made {
        nevo::ElectrodeColourResult result;
        QImage scalp;
    };
    // Compared by address, not by content: an equal copy of the stored samples still gets its own
    // result and image.
    const bool stored = &samples == &UserGuideSampleStore::samples();
    static const Made made = [] {
        auto result = colourResult(UserGuideSampleStore::samples().electrodeValues);
        QImage scalp = scalpImage(result);
        return Made{std::move(result), std::move(scalp)};
    }();
    result_ = stored ? made.result : colourResult(samples.electrodeValues);
    WorkspaceElectrodeMapPageModel::Sample sample;
    sample.recording = samples.recording;
    sample.map = samples.recordingMap;
    // The choice is set first, so the assignments after it have the last word on the colour
    // settings.
    nevo::setColourChoice(sample.settings.colour, nevo::ElectrodeColourChoice::alpha);
    sample.settings.colour.relativePower = false;
    sample.settings.colour.fillsScalp = true;
    sample.settings.setNames(nevo::ElectrodeMapNames::none);
    sample.result = result_;
    sample.scalp = stored ? made.scalp : scalpImage(result_);
    page_->showSample(std::move(sample));
    // Updated before the signal, because hasHead is read again when changed() is emitted.
    hasHead_ = samples.recordingMap.has_value() && result_.range.has_value();
    emit changed();
}

QStringList UserGuideElectrodeColourPictureModel::tabs() const {
    QStringList out;
    for (auto tab : nevo::panels::allViewerInspectorTabs)
        out.append(nevo::qt::text(std::string(nevo::enums::toRaw(tab))));
    return out;
}

QString UserGuideElectrodeColourPictureModel::tab() const {
    return nevo::qt::text(std::string(nevo::enums::toRaw(nevo::panels::ViewerInspectorTab::electrodes)));
}

#include "moc_UserGuideElectrodeColourPictureModel.cpp"
