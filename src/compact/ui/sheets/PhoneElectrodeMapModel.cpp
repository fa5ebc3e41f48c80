/*
 * Turns the colour choice in effect, which the base model gives as text, into the strip's wording;
 * text that parses to no choice gives an empty string.
 */
#include "compact/ui/sheets/PhoneElectrodeMapModel.h"

#include "electrodes/ElectrodeColourMeasure.h"
#include "kit/ui/QtConversions.h"
#include "viewer/panels/ElectrodeMapControls.h"

QString PhoneElectrodeMapModel::colourStripValue() const {
    const auto choice = nevo::enums::parse<nevo::ElectrodeColourChoice>(colourChoice().toStdString());
    return choice ? nevo::qt::text(nevo::electrodeMapColourStripValue(*choice, relativePower())) : QString();
}

#include "moc_PhoneElectrodeMapModel.cpp"
