#include "RecordingCheckDialogClass.h"

#include "analysis/RecordingCheckTable.h"
#include "dialogs/ProgressDialogClass.h"

#include <QEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QSortFilterProxyModel>

RecordingCheckDialogClass::RecordingCheckDialogClass(QWidget* parent)
    : QDialog(parent)
{
    form.setupUi(this);
    model = new RecordingCheckTableModel(this);
    sorted = new QSortFilterProxyModel(this);
    sorted->setSourceModel(model);
    sorted->setSortRole(Qt::UserRole);
    QTableView* table = form.tableCheck;
    table->setModel(sorted);
    // The findings' own order (kind, then time) until the user sorts by a column.
    table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // One line of text a row; the rows are not measured one by one, which a long list would
    // make slow.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    connect(table, &QTableView::clicked, this, &RecordingCheckDialogClass::s_rowActivated);
    connect(table, &QTableView::activated, this, &RecordingCheckDialogClass::s_rowActivated);
    connect(form.buttonClose, &QPushButton::clicked, this, &QDialog::close);
    connect(form.buttonHelp, &QPushButton::clicked, this, &RecordingCheckDialogClass::s_helpPressed);
}

RecordingCheckDialogClass::~RecordingCheckDialogClass() = default;

void RecordingCheckDialogClass::m_setResult(const RecordingCheckResult& r)
{
    result = r;
    m_fillTable();
}

void RecordingCheckDialogClass::m_fillTable()
{
    model->m_setFindings(result.findings);
    m_fillSummary();
    QTableView* table = form.tableCheck;
    // Each column as wide as its texts, the details taking the rest.
    for (int c = 0; c + 1 < model->columnCount(); ++c)
        table->resizeColumnToContents(c);
}

void RecordingCheckDialogClass::m_refreshNames(const settingsT& settings)
{
    for (RecordingFinding& f : result.findings) {
        if (f.dataSet >= 0 && f.dataSet < MAX_DATA_SETS)
            f.setName = g_buffer2QString(settings.name[f.dataSet], NAME_SIZE);
    }
    model->m_setNames(result.findings);
}

const RecordingFinding* RecordingCheckDialogClass::m_findingAt(int row) const
{
    const QModelIndex index = sorted->mapToSource(sorted->index(row, 0));
    return index.isValid() ? model->m_finding(index.row()) : nullptr;
}

void RecordingCheckDialogClass::m_fillSummary()
{
    form.labelSummary->setText(g_recordingCheckSummary(result));
}

void RecordingCheckDialogClass::s_rowActivated(const QModelIndex& index)
{
    const RecordingFinding* f = m_findingAt(index.row());
    if (f == nullptr || !f->hasSpan)
        return;
    const TimeSpan span = g_findingFocus(*f, result.stepMs);
    // Not while a job or a modal dialog of the program works on the model: the zoom waits
    // until they have ended (and is dropped when the window has closed meanwhile).
    RunningJob::gate().run(this, [this, span] {
        if (isVisible())
            emit m_showSpan(span.begin, span.end);
    });
}

void RecordingCheckDialogClass::s_helpPressed()
{
    QString page = QStringLiteral("check.html");
    emit m_showHelp(this, &page);
}

void RecordingCheckDialogClass::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        form.retranslateUi(this);
        // The table's texts are made as they are shown; a reset makes it ask again.
        m_fillTable();
    }
    QDialog::changeEvent(event);
}
