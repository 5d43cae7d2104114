#include "ChooseDialogClass.h"

#include "dialogs/Prompter.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

ChooseDialogClass::ChooseDialogClass(QWidget* parent, settingsT* source)
    : QDialog(parent)
    , owner(parent)
{
    form.setupUi(this);
    std::memcpy(&settings, source, sizeof(settingsT));
    model = new ChooseTableModel(this);
    form.tableChoose->setModel(model);
    // Clicking a header would select every row; the headers only name the columns.
    form.tableChoose->horizontalHeader()->setSectionsClickable(false);
    connect(form.buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &ChooseDialogClass::s_okPressed);
    connect(form.buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
        &ChooseDialogClass::s_cancelPressed);
    connect(
        form.buttonBox->button(QDialogButtonBox::Help), &QPushButton::clicked, this, &ChooseDialogClass::s_helpPressed);
}

ChooseDialogClass::~ChooseDialogClass() = default;

void ChooseDialogClass::m_setData(int index, const _chartDataType* data)
{
    if (index >= 0 && index < MAX_DATA_SETS)
        samples[index] = data;
}

void ChooseDialogClass::m_fillTable()
{
    model->m_setTable(settings, samples, {tr("Date/Time"), tr("Invalid Data")});
    if (samples[0] == nullptr)
        return;
    initialRows = g_chooseSelection(*samples[0], settings.beginTime, settings.endTime);
    if (initialRows.top <= initialRows.bottom) {
        QTableView* table = form.tableChoose;
        const QModelIndex first = model->index(initialRows.top, 0);
        const QItemSelection block(first, model->index(initialRows.bottom, model->columnCount() - 1));
        table->selectionModel()->select(block, QItemSelectionModel::ClearAndSelect);
        // The keyboard and Shift-click start from the selection, which the view shows.
        table->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
        table->scrollTo(first, QAbstractItemView::PositionAtTop);
    }
}

void ChooseDialogClass::resizeEvent(QResizeEvent* event)
{
    QTableView* table = form.tableChoose;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    form.verticalLayout->getContentsMargins(&left, &top, &right, &bottom);
    int available = event->size().width() - 2 * table->frameWidth() - 1 - left - right;
    if (table->verticalScrollBar()->isVisible())
        available -= table->verticalScrollBar()->width();
    const int columns = model->columnCount();
    const int width = g_chooseColumnWidth(available, columns);
    for (int c = 0; c + 1 < columns; ++c)
        table->setColumnWidth(c, width);
    event->accept();
}

void ChooseDialogClass::s_okPressed()
{
    // The selected rows as one block; with contiguous selection the user can make no other,
    // but the selection model may hand it over in pieces.
    std::vector<std::pair<int, int>> spans;
    const QItemSelection selection = form.tableChoose->selectionModel()->selection();
    for (const QItemSelectionRange& range : selection) {
        if (range.isValid())
            spans.emplace_back(range.top(), range.bottom());
    }
    std::sort(spans.begin(), spans.end());
    int top = -1;
    int bottom = -1;
    int blocks = 0;
    for (const auto& span : spans) {
        if (blocks == 0 || span.first > bottom + 1) {
            ++blocks;
            top = span.first;
            bottom = span.second;
        } else {
            bottom = std::max(bottom, span.second);
        }
    }
    if (blocks != 1) {
        accept();
        return;
    }
    if (bottom - top < 15) {
        Prompter::instance().critical(this, tr("Lumentrax Error"), tr("Please select at least 16 rows !"));
        return;
    }
    const _chartDataType* times = samples[0]; // rows exist only with data set 0
    if (top != initialRows.top && times->time[top] != settings.beginTime) {
        settings.beginTime = times->time[top];
        settings.viewBegin = settings.beginTime;
    }
    if (bottom != initialRows.bottom && times->time[bottom] != settings.endTime) {
        settings.endTime = times->time[bottom];
        settings.viewEnd = settings.endTime;
    }
    accept();
}

void ChooseDialogClass::s_cancelPressed()
{
    reject();
}

void ChooseDialogClass::s_helpPressed()
{
    QString page = QStringLiteral("choose.html");
    emit m_showHelp(this, &page);
}
