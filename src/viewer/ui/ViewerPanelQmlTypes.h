#pragma once

// The viewer's side panels for QML, under the viewer's URI (Nevoscan.Viewer 1.0):
// FilterPanelModel, ChannelsPanelModel, MontagePanelModel, RecordingDetailsModel, the inspector's
// ViewerInspectorModel and the live spectrum card's LiveSpectrumModel and LiveSpectrumPlot.
void registerViewerPanelQmlTypes();
