#pragma once

// The data group that both settings dialogs share: the widgets that show one data set's
// display settings, how they are loaded from the settings record and stored back, and the
// texts both dialogs show.

#include "plan/SettingsRules.h"

#include <QString>

class ColorButtonClass;
class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;
class QWidget;

struct SettingsDataGroup {
    QCheckBox* checkEnabled = nullptr;
    QLineEdit* editName = nullptr;
    ColorButtonClass* colorButton = nullptr;
    QSpinBox* spinSize = nullptr;
    QCheckBox* checkAxis = nullptr;
    QDoubleSpinBox* spinMin = nullptr;
    QDoubleSpinBox* spinMax = nullptr;
    QCheckBox* checkRight = nullptr;
    QLineEdit* editUnit = nullptr;
    QSpinBox* spinDecimals = nullptr;

    template <typename Form> static SettingsDataGroup of(Form& ui, ColorButtonClass* button)
    {
        return {ui.checkEnabled, ui.editName, button, ui.spinSize, ui.checkAxis, ui.spinMin, ui.spinMax, ui.checkRight,
            ui.editUnit, ui.spinDecimals};
    }

    // Limits of the widgets; the axis spin boxes follow the decimals while they are edited.
    void setUp() const;
    // Shows data set i (0 to 15). Values outside what the widgets offer, which only a damaged
    // file holds, are shown clamped into their ranges.
    void load(const settingsT& settings, int i) const;
    // Stores the widgets into data set i: colour, the three line flags (other bits cleared),
    // width, name and unit, the corrected axis range, decimals.
    void store(settingsT& settings, int i) const;
};

// Texts of both settings dialogs.
QString g_settingsErrorTitle();
QString g_settingsCheckMessage(ShownCheck check);

// The colour dialog, seeded with the button's colour; a valid choice goes to the button.
void g_pickColor(QWidget* parent, ColorButtonClass* button);
