/*
 * Moves one data set's display settings between the settings record and a form's widgets, and
 * supplies the texts and the colour choice that go with them. setUp() comes first, because load()
 * relies on its ranges to clamp values. The group holds widget pointers and no index, so the
 * caller must pass store() the index it last loaded, with that set's old limits and decimals still
 * in the record.
 */
#include "SettingsDataGroup.h"

#include "ColorButtonClass.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

void SettingsDataGroup::setUp() const
{
    editName->setMaxLength(NAME_SIZE - 1);
    editUnit->setMaxLength(UNIT_SIZE - 1);
    spinSize->setRange(LINE_WIDTH_MIN, LINE_WIDTH_MAX);
    spinDecimals->setRange(0, SETTINGS_MAX_DECIMALS);
    QDoubleSpinBox* axisEdits[] = {spinMin, spinMax};
    // Lowering the decimals also rounds the limit shown: 12.345 becomes 12.3 at one decimal, and
    // raising them again does not bring the digits back.
    for (QDoubleSpinBox* edit : axisEdits)
        QObject::connect(spinDecimals, qOverload<int>(&QSpinBox::valueChanged), edit, &QDoubleSpinBox::setDecimals);
}

void SettingsDataGroup::load(const settingsT& settings, int i) const
{
    const quint32 flags = settings.lineFlags[i];
    checkEnabled->setChecked(flags & LINE_ENABLED);
    checkAxis->setChecked(flags & LINE_AXIS);
    checkRight->setChecked(flags & LINE_AXIS_RIGHT);
    spinSize->setValue(g_lineWidthForEdit(settings.lineWidth[i]));
    colorButton->m_setColor(settings.color[i]);
    editName->setText(g_buffer2QString(settings.name[i], NAME_SIZE));
    editUnit->setText(g_buffer2QString(settings.unit[i], UNIT_SIZE));
    const int decimals = g_decimalsForEdit(settings.decimals[i]);
    // Decimals before the values: a spin box rounds a value to the decimals it has when the
    // value is set, so the previous data set's decimals would cut this one's limits.
    spinDecimals->setValue(decimals);
    QDoubleSpinBox* axisEdits[] = {spinMin, spinMax};
    for (QDoubleSpinBox* edit : axisEdits) {
        edit->setRange(-SETTINGS_AXIS_LIMIT, SETTINGS_AXIS_LIMIT);
        // Set directly as well, because spinDecimals emits no valueChanged when the new value
        // equals the one it already has.
        edit->setDecimals(decimals);
    }
    spinMin->setValue(g_axisLimitForEdit(settings.axisMin[i]));
    spinMax->setValue(g_axisLimitForEdit(settings.axisMax[i]));
}

void SettingsDataGroup::store(settingsT& settings, int i) const
{
    settings.color[i] = colorButton->m_getColor();
    quint32 flags = 0;
    if (checkEnabled->isChecked())
        flags |= LINE_ENABLED;
    if (checkAxis->isChecked())
        flags |= LINE_AXIS;
    if (checkRight->isChecked())
        flags |= LINE_AXIS_RIGHT;
    settings.lineFlags[i] = flags;
    // The cast keeps the low eight bits, so it depends on the range from setUp(): 256 would be
    // stored as 0.
    settings.lineWidth[i] = quint8(spinSize->value());
    g_qString2Buffer(settings.name[i], editName->text(), NAME_SIZE);
    g_qString2Buffer(settings.unit[i], editUnit->text(), UNIT_SIZE);
    // The decimals the limits were shown with are still the stored ones until the line below.
    const int shownDecimals = g_decimalsForEdit(settings.decimals[i]);
    // An edit holds only the rounded limit: a stored 1.234 shown with two decimals reads back as
    // 1.23. So the stored value and its shown decimals go along with the edit's value. Both limits
    // are read before either is written, since they are corrected as a pair.
    const AxisLimits range = g_correctedAxisRange(g_keptAxisLimit(settings.axisMin[i], shownDecimals, spinMin->value()),
        g_keptAxisLimit(settings.axisMax[i], shownDecimals, spinMax->value()));
    settings.axisMin[i] = range.min;
    settings.axisMax[i] = range.max;
    settings.decimals[i] = quint8(spinDecimals->value());
}

QString g_settingsErrorTitle()
{
    // A free function has no tr() of its own, so the context is named; translations are looked up
    // by this context and text together.
    return QCoreApplication::translate("SettingsDialogClass", "Error");
}

QString g_settingsCheckMessage(ShownCheck check)
{
    switch (check) {
    case ShownCheck::NoDataShown:
        return QCoreApplication::translate("SettingsDialogClass", "At least 1 set of data must be displayed !");
    case ShownCheck::NoAxisShown:
        return QCoreApplication::translate("SettingsDialogClass", "At least 1 axis must be displayed !");
    case ShownCheck::TooManyAxes:
        return QCoreApplication::translate("SettingsDialogClass", "It's not possible displaying more than 6 axis !");
    case ShownCheck::Ok:
        break;
    }
    return QString();
}

void g_pickColor(QWidget* parent, ColorButtonClass* button)
{
    const QColor chosen = QColorDialog::getColor(QColor::fromRgba(button->m_getColor()), parent,
        QCoreApplication::translate("SettingsDialogClass", "Select Color"));
    // A cancelled dialog returns an invalid colour, whose rgba() would read as black; the button
    // then keeps its colour.
    if (chosen.isValid())
        button->m_setColor(chosen.rgba());
}
