#include "LXChartClass.h"

#include "dialogs/DerivedDialogClass.h"

#include <QCheckBox>
#include <QDateTime>
#include <QToolButton>

// A data set computed from two or four others joins the project like an imported one; the
// project file stores it as any other set.

void LXChartClass::s_addDerivedData()
{
    if (!g_canAddDerivedSet(model.settings))
        return;
    auto* dialog = new DerivedDialogClass(dialogParent, &model.settings, model.data);
    connect(dialog, &DerivedDialogClass::m_showHelp, this, &LXChartClass::s_showHelp);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    const DerivedRequest request = dialog->m_getRequest();
    dialog->deleteLater();
    if (!accepted)
        return;
    const settingsT before = model.settings;
    const int set = g_appendDerivedSet(m_model(), request, quint32(QDateTime::currentSecsSinceEpoch()));
    if (set < 0)
        return;
    // The new row of the side panel only: a refill would also switch the state display on again.
    m_refreshLineCheckBox(set);
    lineCheckBox[set]->setEnabled(true);
    lineSetupButton[set]->setEnabled(true);
    connect(lineSetupButton[set], &QToolButton::clicked, this, &LXChartClass::s_setupLine, Qt::UniqueConnection);
    m_displayChart(this, false);
    m_reportChange(before);
}
