/*
 * Edits climate limits in a table whose cells are live widgets, one row for each limit. m_addLimit
 * turns a limit into a row and m_limits turns the rows back into limits; in between, the widgets
 * hold the only copy of the edits. The limits passed in at construction, the Add button and the
 * presets all take the path through m_addLimit. OK and Cancel just end the dialog with their
 * result, and fetching m_limits is left to the caller.
 */
#include "LimitsDialogClass.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>

namespace {

enum Column { COLUMN_SET, COLUMN_DIRECTION, COLUMN_VALUE, COLUMN_DURATION, COLUMN_UNIT, COLUMNS };
constexpr qint64 MINUTE_MS = 60 * 1000;
// The units of the duration column, in minutes.
constexpr int DURATION_UNITS[] = {1, 60, 24 * 60};

} // namespace

LimitsDialogClass::LimitsDialogClass(QWidget* parent, const settingsT& s, const QVector<ClimateLimit>& limits)
    : QDialog(parent)
    , settings(s)
{
    form.setupUi(this);
    QTableWidget* table = form.tableLimits;
    table->setColumnCount(COLUMNS);
    table->setHorizontalHeaderLabels({tr("Data set"), tr("Direction"), tr("Value"), tr("At least"), QString()});
    table->horizontalHeader()->setSectionResizeMode(COLUMN_SET, QHeaderView::Stretch);
    // Cell widgets do not size their columns: the unit column as wide as its chooser.
    QComboBox probe;
    // The same texts as the unit chooser of each row; their order has to match DURATION_UNITS,
    // which is indexed by the chooser's position.
    probe.addItems({tr("min"), tr("h"), tr("d")});
    table->horizontalHeader()->setSectionResizeMode(COLUMN_UNIT, QHeaderView::Fixed);
    table->setColumnWidth(COLUMN_UNIT, probe.sizeHint().width() + 4);
    table->horizontalHeader()->setStretchLastSection(false);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 14);
    // Entries go in by list order, since s_addPresetPressed uses the chooser's index as an index
    // into g_limitPresets().
    for (const LimitPreset& p : g_limitPresets())
        form.comboPresets->addItem(g_limitPresetTitle(p));
    for (const ClimateLimit& l : limits)
        m_addLimit(l);
    connect(form.buttonAdd, &QPushButton::clicked, this, &LimitsDialogClass::s_addPressed);
    connect(form.buttonAddPreset, &QPushButton::clicked, this, &LimitsDialogClass::s_addPresetPressed);
    connect(form.buttonRemove, &QPushButton::clicked, this, &LimitsDialogClass::s_removePressed);
    connect(form.buttonHelp, &QPushButton::clicked, this, &LimitsDialogClass::s_helpPressed);
    connect(form.buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(form.buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The row holds what its widgets can show: the value is rounded to two decimals and kept within a
// million either way, and the duration is cut to whole minutes, at least one. A limit of 90 s
// therefore reads back as 1 min.
void LimitsDialogClass::m_addLimit(const ClimateLimit& limit)
{
    QTableWidget* table = form.tableLimits;
    const int row = table->rowCount();
    table->insertRow(row);
    auto* set = new QComboBox(table);
    set->setObjectName(QStringLiteral("comboSet%1").arg(row));
    const int sets = qBound(0, settings.dataCount, MAX_DATA_SETS);
    for (int i = 0; i < sets; ++i) {
        const QString unit = g_buffer2QString(settings.unit[i], UNIT_SIZE);
        const QString name = g_buffer2QString(settings.name[i], NAME_SIZE);
        // The set's index travels as item data, which m_limits reads back; the text may be the
        // same for two sets.
        set->addItem(unit.isEmpty() ? name : QStringLiteral("%1 [%2]").arg(name, unit), i);
    }
    // An index beyond the sets falls to the nearest one. Without sets the chooser stays empty at
    // index -1, and m_limits skips the row.
    set->setCurrentIndex(qBound(0, limit.dataSet, qMax(0, sets - 1)));
    table->setCellWidget(row, COLUMN_SET, set);

    auto* direction = new QComboBox(table);
    direction->addItem(tr("above"));
    direction->addItem(tr("below"));
    direction->setCurrentIndex(limit.direction == LimitDirection::Above ? 0 : 1);
    table->setCellWidget(row, COLUMN_DIRECTION, direction);

    auto* value = new QDoubleSpinBox(table);
    value->setRange(-1e6, 1e6);
    value->setDecimals(2);
    value->setValue(limit.value);
    table->setCellWidget(row, COLUMN_VALUE, value);

    // The largest unit that states the duration in whole numbers.
    const qint64 minutes = qMax<qint64>(1, limit.minDurationMs / MINUTE_MS);
    // Tries days, then hours, and stays with minutes when neither divides evenly: 2880 min becomes
    // 2 d, 120 min becomes 2 h, and 90 min stays 90 min.
    int unitIndex = 0;
    for (int u = 2; u > 0; --u) {
        if (minutes % DURATION_UNITS[u] == 0) {
            unitIndex = u;
            break;
        }
    }
    auto* duration = new QSpinBox(table);
    duration->setRange(1, 9999);
    // Limited before the cast, so a huge duration cannot overflow int. 10001 min divides into
    // neither hours nor days and shows as 9999 min.
    duration->setValue(int(qMin<qint64>(9999, minutes / DURATION_UNITS[unitIndex])));
    table->setCellWidget(row, COLUMN_DURATION, duration);
    auto* unit = new QComboBox(table);
    unit->addItems({tr("min"), tr("h"), tr("d")});
    unit->setCurrentIndex(unitIndex);
    table->setCellWidget(row, COLUMN_UNIT, unit);
    table->selectRow(row);
}

QVector<ClimateLimit> LimitsDialogClass::m_limits() const
{
    QVector<ClimateLimit> limits;
    const QTableWidget* table = form.tableLimits;
    for (int row = 0; row < table->rowCount(); ++row) {
        const auto* set = qobject_cast<QComboBox*>(table->cellWidget(row, COLUMN_SET));
        const auto* direction = qobject_cast<QComboBox*>(table->cellWidget(row, COLUMN_DIRECTION));
        const auto* value = qobject_cast<QDoubleSpinBox*>(table->cellWidget(row, COLUMN_VALUE));
        const auto* duration = qobject_cast<QSpinBox*>(table->cellWidget(row, COLUMN_DURATION));
        const auto* unit = qobject_cast<QComboBox*>(table->cellWidget(row, COLUMN_UNIT));
        // A row that lacks a widget or has no data set chosen is left out, so the result can be
        // shorter than the table.
        if (!set || !direction || !value || !duration || !unit || set->currentIndex() < 0)
            continue;
        ClimateLimit l;
        l.dataSet = set->currentData().toInt();
        l.direction = direction->currentIndex() == 0 ? LimitDirection::Above : LimitDirection::Below;
        l.value = value->value();
        // The reverse of the split in m_addLimit: 2 d gives 2 * 1440 * 60000 = 172800000 ms. The
        // cast comes first because 9999 d is about 8.6e11 ms, far beyond a 32-bit int.
        l.minDurationMs = qint64(duration->value()) * DURATION_UNITS[qBound(0, unit->currentIndex(), 2)] * MINUTE_MS;
        limits.append(l);
    }
    return limits;
}

void LimitsDialogClass::s_addPressed()
{
    ClimateLimit l;
    // Appears as 1 h, as 60 minutes divide evenly into hours; the other fields keep the defaults
    // of ClimateLimit.
    l.minDurationMs = 60 * MINUTE_MS;
    m_addLimit(l);
}

void LimitsDialogClass::s_addPresetPressed()
{
    // Kept in a local because p below refers into it.
    const QVector<LimitPreset> presets = g_limitPresets();
    const int index = form.comboPresets->currentIndex();
    if (index < 0 || index >= presets.size())
        return;
    const LimitPreset& p = presets[index];
    ClimateLimit l;
    // A negative index, when no data set is found for the preset, becomes set 0, so the row is
    // still added and the user can choose another set.
    l.dataSet = qMax(0, g_presetDataSet(settings, p));
    l.direction = p.direction;
    l.value = p.value;
    l.minDurationMs = p.minDurationMs;
    m_addLimit(l);
}

void LimitsDialogClass::s_removePressed()
{
    // The current row is -1 when there is none, and then nothing is removed.
    const int row = form.tableLimits->currentRow();
    // The table deletes the row's cell widgets along with it, and the rows below move up.
    if (row >= 0)
        form.tableLimits->removeRow(row);
}

void LimitsDialogClass::s_helpPressed()
{
    // Slots get the address of this local and must be done with it when emit returns.
    QString page = QStringLiteral("limits.html");
    emit m_showHelp(this, &page);
}
