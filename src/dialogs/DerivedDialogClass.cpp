/*
 * Collects the choices for a derived data set and checks them before it closes. Changes flow one
 * way: a new kind refreshes labels, unit and decimals and then runs the input slot, which
 * refreshes the suggested name. A field the user has edited is left out of this. OK reads the
 * widgets once and passes the picks through the checks; only when all succeed is the request
 * stored and the dialog accepted, otherwise it stays open with its entries intact.
 */
#include "DerivedDialogClass.h"

#include "ColorButtonClass.h"
#include "Prompter.h"
#include "SettingsDataGroup.h"

#include <QPushButton>
#include <QSignalBlocker>

#include <cstring>

using climate::DerivedKind;

DerivedDialogClass::DerivedDialogClass(QWidget* parent, const settingsT* source, _chartDataType* const* sourceData)
    : QDialog(parent)
{
    ui.setupUi(this);
    // A byte copy, which requires settingsT to stay trivially copyable. Later changes to the
    // caller's settings do not reach the dialog.
    std::memcpy(&settings, source, sizeof(settingsT));
    // Only the pointers are copied, so the sample data must outlive the dialog's use of it, and
    // the caller's array must have MAX_DATA_SETS entries.
    for (int i = 0; i < MAX_DATA_SETS; ++i)
        data[i] = sourceData[i];
    colorButton = new ColorButtonClass(ui.widgetLine);
    ui.lineLayout->insertWidget(0, colorButton, 1);
    // The new set will be appended, so its index is the present count: with 3 sets the colour is
    // entry 3. The bound keeps a full project or a bad count inside the table.
    colorButton->m_setColor(m_defaultColor[qBound(0, settings.dataCount, MAX_DATA_SETS - 1)]);

    const DerivedInputChoice preset = g_preselectDerivedInputs(settings);
    m_fillCombo(ui.comboTemperature, preset.temperature);
    m_fillCombo(ui.comboHumidity, preset.humidity);
    m_fillCombo(ui.comboOutsideTemperature, preset.outsideTemperature);
    m_fillCombo(ui.comboOutsideHumidity, preset.outsideHumidity);
    // Fills labels, unit, decimals and name for the first time. It runs before the connections
    // below, so filling the combo boxes triggers no slot.
    s_kindChanged();

    // A switch between radio buttons toggles two of them, one off and one on. Acting only on the
    // one switched on runs the slot once per switch.
    for (QRadioButton* radio : {ui.radioAbsolute, ui.radioDewPoint, ui.radioDifference})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                s_kindChanged();
        });
    for (QComboBox* combo :
        {ui.comboTemperature, ui.comboHumidity, ui.comboOutsideTemperature, ui.comboOutsideHumidity})
        connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this, &DerivedDialogClass::s_inputChanged);
    // Emptied, a field follows the kind and the inputs again.
    connect(ui.editName, &QLineEdit::textEdited, this, [this](const QString& text) { nameEdited = !text.isEmpty(); });
    // textEdited is emitted for typing but not for setText, so the defaults written by the slots
    // do not set these flags.
    connect(ui.editUnit, &QLineEdit::textEdited, this, [this](const QString& text) { unitEdited = !text.isEmpty(); });
    // valueChanged, unlike textEdited, is also emitted when code sets the value; s_kindChanged
    // therefore blocks it.
    connect(ui.spinDecimals, qOverload<int>(&QSpinBox::valueChanged), this, [this] { decimalsEdited = true; });
    connect(colorButton, &QPushButton::clicked, this, &DerivedDialogClass::s_colorChanged);
    connect(ui.buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &DerivedDialogClass::s_okPressed);
    connect(ui.buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
        &DerivedDialogClass::s_cancelPressed);
    connect(
        ui.buttonBox->button(QDialogButtonBox::Help), &QPushButton::clicked, this, &DerivedDialogClass::s_helpPressed);
}

void DerivedDialogClass::m_fillCombo(QComboBox* combo, int selected) const
{
    const int n = qBound(0, settings.dataCount, MAX_DATA_SETS);
    for (int i = 0; i < n; ++i) {
        // Combo boxes show their texts as written, so names and units need no escaping.
        QString text = QStringLiteral("%1: %2").arg(i + 1).arg(g_buffer2QString(settings.name[i], NAME_SIZE));
        const QString unit = g_buffer2QString(settings.unit[i], UNIT_SIZE);
        if (!unit.isEmpty())
            text += QStringLiteral(" (%1)").arg(unit);
        // The set's index travels as item data, zero-based, while the text shows it from 1.
        // m_inputs reads the data, not the text.
        combo->addItem(text, i);
    }
    combo->setCurrentIndex(qBound(0, selected, n - 1));
}

DerivedKind DerivedDialogClass::m_kind() const
{
    if (ui.radioDewPoint->isChecked())
        return DerivedKind::DewPoint;
    if (ui.radioDifference->isChecked())
        return DerivedKind::HumidityDifference;
    // Also the answer when no radio button is checked.
    return DerivedKind::AbsoluteHumidity;
}

DerivedInputChoice DerivedDialogClass::m_inputs() const
{
    DerivedInputChoice c;
    // An empty combo box has no current data and yields 0. Temperature and humidity are then
    // equal, and m_pickError refuses them.
    c.temperature = ui.comboTemperature->currentData().toInt();
    c.humidity = ui.comboHumidity->currentData().toInt();
    c.outsideTemperature = ui.comboOutsideTemperature->currentData().toInt();
    c.outsideHumidity = ui.comboOutsideHumidity->currentData().toInt();
    return c;
}

QString DerivedDialogClass::m_defaultName() const
{
    const DerivedInputChoice in = m_inputs();
    // The temperature set's location comes first; the humidity set's is used only when that one is
    // empty.
    const auto locationOf = [this](int temperature, int humidity) {
        const QString location = g_locationOf(settings, temperature);
        return location.isEmpty() ? g_locationOf(settings, humidity) : location;
    };
    const QString inside = locationOf(in.temperature, in.humidity);
    switch (m_kind()) {
    case DerivedKind::AbsoluteHumidity:
        return inside.isEmpty() ? tr("Abs. humidity") : tr("Abs. humidity (%1)").arg(inside);
    case DerivedKind::DewPoint:
        return inside.isEmpty() ? tr("Dew point") : tr("Dew point (%1)").arg(inside);
    case DerivedKind::HumidityDifference: {
        const QString outside = locationOf(in.outsideTemperature, in.outsideHumidity);
        // A difference is named by location only when both sides have one, since a single place
        // would not say what is subtracted.
        if (inside.isEmpty() || outside.isEmpty())
            return tr("Abs. humidity difference");
        // Both texts are filled in by one call, so a "%2" inside a location is not taken for a
        // placeholder.
        return tr("Abs. humidity %1 - %2").arg(inside, outside);
    }
    }
    return QString();
}

void DerivedDialogClass::s_kindChanged()
{
    const DerivedKind kind = m_kind();
    const bool difference = kind == DerivedKind::HumidityDifference;
    ui.labelTemperature->setText(difference ? tr("Inside temperature:") : tr("Temperature:"));
    ui.labelHumidity->setText(difference ? tr("Inside rel. humidity:") : tr("Relative humidity:"));
    // Disabled boxes keep their picks, and m_inputs still returns them. Code that uses the outside
    // inputs must therefore look at the kind first.
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui.labelOutsideTemperature, ui.comboOutsideTemperature, ui.labelOutsideHumidity, ui.comboOutsideHumidity})
        w->setEnabled(difference);
    if (!unitEdited)
        ui.editUnit->setText(g_derivedDefaultUnit(kind));
    if (!decimalsEdited) {
        // Without the blocker, setValue would set decimalsEdited, and the decimals would stop
        // following the kind after the first change.
        const QSignalBlocker block(ui.spinDecimals);
        ui.spinDecimals->setValue(g_derivedDefaultDecimals(kind));
    }
    // The suggested name depends on the kind as well as on the inputs.
    s_inputChanged();
}

void DerivedDialogClass::s_inputChanged()
{
    if (!nameEdited)
        ui.editName->setText(m_defaultName());
}

void DerivedDialogClass::s_colorChanged()
{
    g_pickColor(this, colorButton);
}

void DerivedDialogClass::m_error(QString message)
{
    Prompter::instance().critical(this, tr("Error"), message);
}

QString DerivedDialogClass::m_pickError(const DerivedInputChoice& in) const
{
    // Sets are compared by index. For a difference, inside 0 and 1 with outside 2 and 1 passes,
    // because one shared set is allowed; outside 0 and 1 again is refused, as the two sides would
    // be identical.
    const bool difference = m_kind() == DerivedKind::HumidityDifference;
    if (in.temperature == in.humidity || (difference && in.outsideTemperature == in.outsideHumidity))
        return tr("Temperature and relative humidity must be two different data sets.");
    if (difference && in.temperature == in.outsideTemperature && in.humidity == in.outsideHumidity)
        return tr("The outside data sets must differ from the inside data sets.");
    return QString();
}

bool DerivedDialogClass::m_confirmUnits(const DerivedInputChoice& in)
{
    QStringList doubts;
    const auto check = [&](int set, UnitLook expected) {
        const QString unit = g_buffer2QString(settings.unit[set], UNIT_SIZE);
        // A doubtful unit only leads to a question, because units are free text and the values may
        // still be right.
        if (g_unitLook(unit) == expected)
            return;
        const QString name = g_buffer2QString(settings.name[set], NAME_SIZE);
        const QString line = unit.isEmpty() ? tr("%1: \"%2\" has no unit.").arg(set + 1).arg(name)
                                            : tr("%1: \"%2\" has the unit \"%3\".").arg(set + 1).arg(name, unit);
        // A set picked for both inside and outside would give the same line twice.
        if (!doubts.contains(line))
            doubts << line;
    };
    check(in.temperature, UnitLook::Temperature);
    check(in.humidity, UnitLook::Humidity);
    if (m_kind() == DerivedKind::HumidityDifference) {
        check(in.outsideTemperature, UnitLook::Temperature);
        check(in.outsideHumidity, UnitLook::Humidity);
    }
    if (doubts.isEmpty())
        return true;
    const QString text
        = tr("The derived value needs a temperature in %1 and a relative humidity in %. These units do not look "
             "like that:\n\n%2\n\nAdd the data set anyway?")
              .arg(QString::fromLatin1(DERIVED_UNIT_DEGREES), doubts.join(QLatin1Char('\n')));
    // No is the default button, and any answer other than Yes keeps the dialog open.
    return Prompter::instance().question(
               this, tr("Lumentrax"), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

// The checks run in a fixed order: picks that cannot work are refused first, then the units are
// questioned, and the samples are evaluated last. The user is thus not asked about units for a
// choice that is refused anyway.
void DerivedDialogClass::s_okPressed()
{
    const DerivedInputChoice in = m_inputs();
    const QString error = m_pickError(in);
    if (!error.isEmpty()) {
        m_error(error);
        return;
    }
    if (!m_confirmUnits(in))
        return;
    DerivedRequest r;
    r.kind = m_kind();
    r.inputs = in;
    r.name = ui.editName->text();
    r.unit = ui.editUnit->text();
    r.decimals = ui.spinDecimals->value();
    r.color = colorButton->m_getColor();
    // Evaluates the request on the dialog's own settings copy and the shared samples. A count of 0
    // would mean a data set without a single value.
    if (g_derivedValueCount(ModelRef{&settings, data, nullptr, nullptr}, r) == 0) {
        m_error(tr("None of the samples gives a value. The temperature must lie between %1 and %2 %3 and the "
                   "relative humidity between 0 and 100 %.")
                    .arg(climate::TEMPERATURE_MIN)
                    .arg(climate::TEMPERATURE_MAX)
                    .arg(QString::fromLatin1(DERIVED_UNIT_DEGREES)));
        return;
    }
    // Stored before accept(), so that code reacting to the dialog's acceptance already finds the
    // full request. After a cancel or a failed check it keeps its former content.
    request = r;
    accept();
}

void DerivedDialogClass::s_cancelPressed()
{
    reject();
}

void DerivedDialogClass::s_helpPressed()
{
    // The string lives only until this slot returns. A receiver must read it during the emit,
    // which rules out a queued connection.
    QString page = QStringLiteral("derived.html");
    emit m_showHelp(this, &page);
}
