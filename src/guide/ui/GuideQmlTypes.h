#pragma once

// Registers the guide's QML types under Nevoscan.Guide 1.0.
void registerGuideQmlTypes();
