/*
 * Fills the widgets from the dialog's own settings record and writes them back into it. One group
 * of widgets serves one data set at a time: a change of index stores the widgets under the old set
 * and then loads the new one, so the record collects edits while the dialog is open. The
 * chart-wide widgets are read only on Ok, after the checks have passed. Cancel rejects without
 * undoing what the record has already collected.
 */
#include "SettingsDialogClass.h"

#include "ColorButtonClass.h"
#include "Prompter.h"

#include <QLocale>
#include <QPushButton>

#include <cstring>

SettingsDialogClass::SettingsDialogClass(QWidget* parent, settingsT* source)
    : QDialog(parent)
{
    ui.setupUi(this);
    std::memcpy(&settings, source, sizeof(settingsT));

    ui.lineEditDescription->setText(g_buffer2QString(settings.title, TITLE_SIZE));
    ui.labelChanged->setText(
        QLocale::system().toString(QDateTime::fromSecsSinceEpoch(settings.changedTime), QLocale::ShortFormat));
    ui.checkTitle->setChecked(settings.flags & SETTINGS_SHOW_TITLE);
    // Only 2 selects the spline; other stored values show as a line and are stored as 1 on Ok.
    if (settings.chartType == 2)
        ui.radioSpline->setChecked(true);
    else
        ui.radioLine->setChecked(true);
    // Codes outside 1 to 4 select radioNone and are stored as 0 on Ok.
    switch (settings.legendPos) {
    case 1:
        ui.radioTop->setChecked(true);
        break;
    case 2:
        ui.radioRight->setChecked(true);
        break;
    case 3:
        ui.radioBottom->setChecked(true);
        break;
    case 4:
        ui.radioLeft->setChecked(true);
        break;
    default:
        ui.radioNone->setChecked(true);
        break;
    }
    // The times read back from the edits are kept as the reference that m_editedTime compares with
    // on Ok.
    shownBegin = m_showTime(ui.dateBegin, ui.timeBegin, settings.beginTime);
    shownEnd = m_showTime(ui.dateEnd, ui.timeEnd, settings.endTime);

    colorButton = new ColorButtonClass(ui.widgetLine);
    ui.lineLayout->insertWidget(1, colorButton, 2);
    m_dataGroup().setUp();
    // A data count of 0 or less still leaves index 1 selectable, and a count above MAX_DATA_SETS
    // is cut to it.
    ui.spinIndex->setMaximum(qBound(1, settings.dataCount, MAX_DATA_SETS));

    // With -1 the first call only loads; otherwise it would store the still unfilled widgets over
    // a data set.
    currentIndex = -1;
    s_indexChanged(1);

    connect(ui.spinIndex, qOverload<int>(&QSpinBox::valueChanged), this, &SettingsDialogClass::s_indexChanged);
    connect(colorButton, &QPushButton::clicked, this, &SettingsDialogClass::s_colorChanged);
    connect(ui.buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &SettingsDialogClass::s_okPressed);
    connect(ui.buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
        &SettingsDialogClass::s_cancelPressed);
    connect(
        ui.buttonBox->button(QDialogButtonBox::Help), &QPushButton::clicked, this, &SettingsDialogClass::s_helpPressed);
}

SettingsDataGroup SettingsDialogClass::m_dataGroup() const
{
    return SettingsDataGroup::of(ui, colorButton);
}

QDateTime SettingsDialogClass::m_showTime(QDateTimeEdit* edit, QTimeEdit* timeEdit, qint64 ms)
{
    // A damaged file may hold any time; beyond the edit's years the date-time arithmetic of
    // the toolkit overflows, so the time is brought into them first.
    const qint64 lowest = edit->minimumDateTime().toMSecsSinceEpoch();
    const qint64 highest = edit->maximumDateTime().toMSecsSinceEpoch();
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(qBound(lowest, ms, highest));
    edit->setDateTime(time);
    timeEdit->setTime(time.time());
    return edit->dateTime();
}

qint64 SettingsDialogClass::m_editedTime(const QDateTimeEdit* edit, const QDateTime& shown, qint64 stored) const
{
    // A stored time outside the edit's range was shown clamped; left untouched, the edit still
    // equals `shown`, and the stored value is returned instead of the clamped one.
    const QDateTime now = edit->dateTime();
    return now == shown ? stored : now.toMSecsSinceEpoch();
}

void SettingsDialogClass::s_indexChanged(int index)
{
    // The spin box counts from 1, the record from 0: going from 3 to 5 stores the widgets under 2
    // and loads 4.
    if (index < 1 || index > MAX_DATA_SETS)
        return;
    if (currentIndex != -1)
        m_dataGroup().store(settings, currentIndex);
    m_dataGroup().load(settings, index - 1);
    currentIndex = index - 1;
}

void SettingsDialogClass::s_colorChanged()
{
    g_pickColor(this, colorButton);
}

void SettingsDialogClass::m_error(QString message)
{
    Prompter::instance().critical(this, g_settingsErrorTitle(), message);
}

void SettingsDialogClass::s_okPressed()
{
    // The checks read the record, not the widgets, so the current data set goes in first. When a
    // check fails, the dialog stays open and these edits remain in the record.
    m_dataGroup().store(settings, currentIndex);
    const ShownCheck check = g_checkShown(settings);
    if (check != ShownCheck::Ok) {
        m_error(g_settingsCheckMessage(check));
        return;
    }
    g_qString2Buffer(settings.title, ui.lineEditDescription->text(), TITLE_SIZE);
    settings.changedTime = quint32(QDateTime::currentSecsSinceEpoch());
    g_applyDateRange(settings, m_editedTime(ui.dateBegin, shownBegin, settings.beginTime),
        m_editedTime(ui.dateEnd, shownEnd, settings.endTime));
    if (ui.checkTitle->isChecked())
        settings.flags |= SETTINGS_SHOW_TITLE;
    else
        settings.flags &= ~SETTINGS_SHOW_TITLE;
    settings.chartType = ui.radioLine->isChecked() ? 1 : 2;
    if (ui.radioBottom->isChecked())
        settings.legendPos = 3;
    else if (ui.radioTop->isChecked())
        settings.legendPos = 1;
    else if (ui.radioRight->isChecked())
        settings.legendPos = 2;
    else if (ui.radioLeft->isChecked())
        settings.legendPos = 4;
    else
        settings.legendPos = 0;
    accept();
}

void SettingsDialogClass::s_cancelPressed()
{
    reject();
}

void SettingsDialogClass::s_helpPressed()
{
    QString page = QStringLiteral("settings.html");
    emit m_showHelp(this, &page);
}

void SettingsDialogClass::s_showHelp(QWidget* widget, QString* page)
{
    emit m_showHelp(widget, page);
}
