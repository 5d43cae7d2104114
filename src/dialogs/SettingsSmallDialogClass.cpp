/*
 * Loads one data set from the dialog's own settings record into the widgets and stores it back on
 * Ok. The data set is fixed at construction, so a single load there is enough. A failed check
 * leaves the dialog open for correction, and Cancel rejects without storing the widgets.
 */
#include "SettingsSmallDialogClass.h"

#include "ColorButtonClass.h"
#include "Prompter.h"

#include <QDateTime>
#include <QPushButton>

#include <cstring>

SettingsSmallDialogClass::SettingsSmallDialogClass(QWidget* parent, settingsT* source, long long index)
    : QDialog(parent)
{
    ui.setupUi(this);
    std::memcpy(&settings, source, sizeof(settingsT));
    // m_dataGroup() hands this button to the group, so it must exist before the group is set up
    // and loaded.
    colorButton = new ColorButtonClass(ui.widgetLine);
    ui.lineLayout->insertWidget(1, colorButton, 2);
    // The index indexes the record's arrays; the side panel only passes 0 to 15.
    dataIndex = qBound(0LL, index, qint64(MAX_DATA_SETS - 1));
    m_dataGroup().setUp();
    m_dataGroup().load(settings, int(dataIndex));

    connect(colorButton, &QPushButton::clicked, this, &SettingsSmallDialogClass::s_colorChanged);
    connect(ui.buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
        &SettingsSmallDialogClass::s_okPressed);
    connect(ui.buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
        &SettingsSmallDialogClass::s_cancelPressed);
    connect(ui.buttonBox->button(QDialogButtonBox::Help), &QPushButton::clicked, this,
        &SettingsSmallDialogClass::s_helpPressed);
}

SettingsDataGroup SettingsSmallDialogClass::m_dataGroup() const
{
    return SettingsDataGroup::of(ui, colorButton);
}

void SettingsSmallDialogClass::s_colorChanged()
{
    g_pickColor(this, colorButton);
}

void SettingsSmallDialogClass::m_error(QString message)
{
    Prompter::instance().critical(this, g_settingsErrorTitle(), message);
}

void SettingsSmallDialogClass::s_okPressed()
{
    m_dataGroup().store(settings, int(dataIndex));
    // The check covers the whole record, not just this data set: hiding the only one shown gives
    // NoDataShown.
    const ShownCheck check = g_checkShown(settings);
    if (check != ShownCheck::Ok) {
        m_error(g_settingsCheckMessage(check));
        return;
    }
    settings.changedTime = quint32(QDateTime::currentSecsSinceEpoch());
    accept();
}

void SettingsSmallDialogClass::s_cancelPressed()
{
    reject();
}

void SettingsSmallDialogClass::s_helpPressed()
{
    // The signal carries a pointer to this local string, which is gone once this method returns,
    // so a receiver must not keep it.
    QString page = QStringLiteral("settings.html");
    emit m_showHelp(this, &page);
}

void SettingsSmallDialogClass::s_showHelp(QWidget* widget, QString* page)
{
    emit m_showHelp(widget, page);
}
