// lx-bench-table: the peer of the data selection dialog. A bare QTableView of the dialog's size
// over a minimal table model that formats the same cells on demand (local time of data set 0,
// each shown data set's value with its decimals and unit, "Invalid Data" for a missing value),
// the charted range selected, shown and painted. The project is read with the core library
// before the clock starts.

#include "BenchSupport.h"

#include "model/ChartModel.h"
#include "model/ProjectFile.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPixmap>
#include <QTableView>

#include <memory>

using namespace lxbench;

namespace {

// Column 0 is the time and column c above 0 shows data set sets_[c - 1]: with sets 0 and 2
// enabled, column 2 reads set 2. Nothing is cached, so each paint formats its cells again. Only a
// reference to the buffers is kept, so they must outlive the table.
class Table : public QAbstractTableModel {
public:
    explicit Table(const ModelBuffers& m)
        : m_(m)
    {
        // The shown sets are picked once; a flag changed later needs a new Table.
        for (int i = 0; i < m.settings.dataCount; ++i) {
            if (m.settings.lineFlags[i] & LINE_ENABLED)
                sets_.append(i);
        }
    }
    // Data set 0 gives the row count for every column, as it gives the times.
    int rowCount(const QModelIndex& = QModelIndex()) const override { return m_.data[0]->count; }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return 1 + sets_.size(); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        if (role != Qt::DisplayRole)
            return QVariant();
        if (index.column() == 0)
            return QDateTime::fromMSecsSinceEpoch(m_.data[0]->time[index.row()])
                .toString(QStringLiteral("dd.MM.yyyy hh:mm"));
        const int i = sets_.at(index.column() - 1);
        const double v = m_.data[i]->value[index.row()];
        // The test looks at the low 32 bits of the value's integer part, so it has to come before
        // the number is formatted.
        if (quint32(qint64(v)) == VALUE_MISSING_BITS)
            return QStringLiteral("Invalid Data");
        // The two-argument arg() fills both places in one pass, so a percent sign and digit in the
        // unit text are not taken for a placeholder.
        return QStringLiteral("%1 %2").arg(
            QString::number(v, 'f', m_.settings.decimals[i]), g_buffer2QString(m_.settings.unit[i], UNIT_SIZE));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QVariant();
        if (section == 0)
            return QStringLiteral("Date/Time");
        return g_buffer2QString(m_.settings.name[sets_.at(section - 1)], NAME_SIZE);
    }

private:
    const ModelBuffers& m_;
    QVector<int> sets_;
};

} // namespace

int main(int argc, char** argv)
{
    initAllocator();
    // The platform plugin is chosen when QApplication is constructed, so the variable must be set
    // before that; a value from the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Args args = Args::parse(argc, argv);
    if (args.name != QLatin1String("choose-table"))
        fail(QStringLiteral("usage: lx-bench-table choose-table PROJECT [--runs N] [--warmup N]"));

    ModelBuffers model;
    SilentJobHost host;
    const JobResult r = loadProjectFile(args.arg(0), model.ref(), host);
    if (!r.ok)
        fail(QStringLiteral("cannot open project: %1").arg(r.message));
    const settingsT& s = model.settings;
    const _chartDataType& d0 = *model.data[0];
    // Declared outside the steps because the report below reads the last run's table and
    // selection.
    std::unique_ptr<QTableView> view;
    std::unique_ptr<Table> table;
    const auto times = timeRuns(
        args,
        [&] {
            // The view goes first: it points to the model but does not own it.
            view.reset();
            table.reset();
        },
        [&] {
            table = std::make_unique<Table>(model);
            view = std::make_unique<QTableView>();
            view->resize(1024, 512);
            view->verticalHeader()->hide();
            view->setSelectionBehavior(QAbstractItemView::SelectRows);
            view->setSelectionMode(QAbstractItemView::ContiguousSelection);
            view->setModel(table.get());
            int top = 0;
            // Both scans rely on ascending times. With times 10, 20, 30, 40 and the range 15 to
            // 35, top stops at row 1 and bottom at row 2.
            while (top < d0.count && d0.time[top] < s.beginTime)
                ++top;
            int bottom = d0.count - 1;
            while (bottom > top && d0.time[bottom] > s.endTime)
                --bottom;
            // The selection spans all columns because selectedRows() counts only rows selected in
            // full.
            view->selectionModel()->select(
                QItemSelection(table->index(top, 0), table->index(bottom, table->columnCount() - 1)),
                QItemSelectionModel::ClearAndSelect);
            view->show();
            // No event loop runs here, so posted events are delivered by hand before grab()
            // paints.
            QCoreApplication::sendPostedEvents();
            view->grab();
        });
    Report(args.name)
        .times(times)
        .integer("rows", table->rowCount())
        .integer("columns", table->columnCount())
        .integer("selected_rows", view->selectionModel()->selectedRows().size())
        .print();
    return 0;
}
