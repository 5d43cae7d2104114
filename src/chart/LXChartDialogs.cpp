/*
 * Runs three modal dialogs over the project's settings and takes over an accepted result. Each
 * slot keeps the old settings, copies the dialog's version in, renews what depends on it, redraws
 * and passes the old settings to m_reportChange. A rejected dialog changes nothing here and
 * reports nothing.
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

void LXChartClass::s_formatChart()
{
    auto* dialog = new SettingsDialogClass(parentWidget, &settings);
    connect(dialog, &SettingsDialogClass::m_showHelp, this, &LXChartClass::s_showHelp);
    if (dialog->exec() != QDialog::Accepted) {
        dialog->deleteLater();
        return;
    }
    const settingsT before = settings;
    // A raw byte copy, so settingsT must stay trivially copyable; a QString member, for example,
    // would break it.
    std::memcpy(&settings, dialog->m_getSettings(), sizeof(settingsT));
    // Counted from the accepted settings, hence after the copy and before the redraw.
    settings.rangeCount = countRange(settings, *data[0]);
    const int n = qBound(0, settings.dataCount, MAX_DATA_SETS);
    for (int i = 0; i < n; ++i)
        m_refreshLineCheckBox(i);
    m_displayChart(this, false);
    dialog->deleteLater();
    m_reportChange(before);
}

void LXChartClass::s_chooseData()
{
    auto* dialog = new ChooseDialogClass(this, &settings);
    // The bound keeps a count outside 0 to MAX_DATA_SETS from indexing past the data array.
    const int n = qBound(0, settings.dataCount, MAX_DATA_SETS);
    for (int i = 0; i < n; ++i)
        dialog->m_setData(i, data[i]);
    dialog->m_fillTable();
    connect(dialog, &ChooseDialogClass::m_showHelp, this, &LXChartClass::s_showHelp);
    if (dialog->exec() != QDialog::Accepted) {
        dialog->deleteLater();
        return;
    }
    const settingsT before = settings;
    std::memcpy(&settings, dialog->m_getSettings(), sizeof(settingsT));
    settings.rangeCount = countRange(settings, *data[0]);
    m_displayChart(this, false);
    dialog->deleteLater();
    m_reportChange(before);
}

void LXChartClass::s_setupLine()
{
    // One slot serves the setup buttons of all lines, so the sender tells which line is meant; a
    // call from anything else leaves index at -1 and opens no dialog.
    auto* button = qobject_cast<QToolButton*>(sender());
    int index = -1;
    for (int i = 0; i < MAX_DATA_SETS && button; ++i) {
        if (lineSetupButton[i] == button)
            index = i;
    }
    if (index < 0)
        return;
    auto* dialog = new SettingsSmallDialogClass(this, &settings, index);
    connect(dialog, &SettingsSmallDialogClass::m_showHelp, this, &LXChartClass::s_showHelp);
    if (dialog->exec() == QDialog::Accepted) {
        const settingsT before = settings;
        std::memcpy(&settings, dialog->m_getSettings(), sizeof(settingsT));
        m_refreshLineCheckBox(index);
        m_displayChart(this, false);
        m_reportChange(before);
    }
    dialog->deleteLater();
}
