/*
 * Runs the modal settings dialogs and carries an accepted result into the model, the side panel
 * and the shown chart. The whole-chart and data-choice commands share one path, m_takeSettings,
 * while the setup of a single line applies its result itself and touches only its own row. A
 * cancelled dialog leaves the model as it was.
 */
#include "LXChartClass.h"

#include "ChooseDialogClass.h"
#include "dialogs/SettingsDialogClass.h"
#include "dialogs/SettingsSmallDialogClass.h"

#include <QCheckBox>
#include <QToolButton>

#include <cstring>

// The commands that edit the project's settings in a dialog. Each dialog works on a copy of
// the settings; an accepted copy replaces them whole and the chart is rebuilt from it.

void LXChartClass::m_takeSettings(const settingsT& accepted, bool refreshLineBoxes)
{
    // Kept from before the overwrite, since m_reportChange compares it with the new settings and
    // signals a change only when a save would write something different.
    const settingsT before = model.settings;
    std::memcpy(&model.settings, &accepted, sizeof(settingsT));
    model.settings.rangeCount = countRange(model.settings, *model.data[0]);
    // Each row is refreshed with its slot disconnected; otherwise a changed check mark would run
    // s_enableLine and rebuild the chart once per row.
    if (refreshLineBoxes) {
        const int n = qBound(0, model.settings.dataCount, MAX_DATA_SETS);
        for (int i = 0; i < n; ++i)
            m_refreshLineCheckBox(i);
    }
    m_displayChart(this, false);
    m_reportChange(before);
}

void LXChartClass::s_formatChart()
{
    auto* dialog = new SettingsDialogClass(dialogParent, &model.settings);
    connect(dialog, &SettingsDialogClass::m_showHelp, this, &LXChartClass::s_showHelp);
    if (dialog->exec() != QDialog::Accepted) {
        dialog->deleteLater();
        return;
    }
    // The settings are read through the dialog's pointer, so its deletion is requested only
    // afterwards.
    m_takeSettings(*dialog->m_getSettings(), true);
    dialog->deleteLater();
}

void LXChartClass::s_chooseData()
{
    auto* dialog = new ChooseDialogClass(this, &model.settings);
    const int n = qBound(0, model.settings.dataCount, MAX_DATA_SETS);
    for (int i = 0; i < n; ++i)
        dialog->m_setData(i, model.data[i]);
    dialog->m_fillTable();
    connect(dialog, &ChooseDialogClass::m_showHelp, this, &LXChartClass::s_showHelp);
    if (dialog->exec() != QDialog::Accepted) {
        dialog->deleteLater();
        return;
    }
    // The names and shown flags are the side panel's own here.
    m_takeSettings(*dialog->m_getSettings(), false);
    dialog->deleteLater();
}

void LXChartClass::s_setupLine()
{
    auto* button = qobject_cast<QToolButton*>(sender());
    // Stays -1 when the sender is no setup button of this panel, or when the slot is called
    // directly and sender() is null; no dialog opens then.
    int index = -1;
    for (int i = 0; i < MAX_DATA_SETS && button; ++i) {
        if (lineSetupButton[i] == button)
            index = i;
    }
    if (index < 0)
        return;
    auto* dialog = new SettingsSmallDialogClass(this, &model.settings, index);
    connect(dialog, &SettingsSmallDialogClass::m_showHelp, this, &LXChartClass::s_showHelp);
    if (dialog->exec() == QDialog::Accepted) {
        const settingsT before = model.settings;
        std::memcpy(&model.settings, dialog->m_getSettings(), sizeof(settingsT));
        m_refreshLineCheckBox(index);
        m_displayChart(this, false);
        m_reportChange(before);
    }
    dialog->deleteLater();
}
