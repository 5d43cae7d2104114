#include "ChooseDialogClass.h"

#include "dialogs/Prompter.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>

#include <QPainter>
#include <QStyleOptionHeader>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {
// The toolkit's header asks, for every section it paints, whether the sections beside it are
// selected, and that question walks every row of the table: with the whole recording selected
// a paint of the header cost 17 x 262144 tests, most of the time the dialog took to appear.
// The headers are never drawn as selected here, so this one paints a section from its text
// and position alone.
class ChooseHeaderView : public QHeaderView {
public:
    explicit ChooseHeaderView(QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent)
    {
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        if (!rect.isValid() || model() == nullptr)
            return;
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        if (isEnabled())
            opt.state |= QStyle::State_Enabled;
        if (window()->isActiveWindow())
            opt.state |= QStyle::State_Active;
        opt.rect = rect;
        opt.section = logicalIndex;
        const QVariant alignment = model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole);
        opt.textAlignment = alignment.isValid() ? Qt::Alignment(alignment.toInt()) : defaultAlignment();
        opt.iconAlignment = Qt::AlignVCenter;
        const int margin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
        opt.text
            = opt.fontMetrics.elidedText(model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString(),
                textElideMode(), rect.width() - margin);
        const int visual = visualIndex(logicalIndex);
        if (count() == 1)
            opt.position = QStyleOptionHeader::OnlyOneSection;
        else if (visual == 0)
            opt.position = QStyleOptionHeader::Beginning;
        else if (visual == count() - 1)
            opt.position = QStyleOptionHeader::End;
        else
            opt.position = QStyleOptionHeader::Middle;
        opt.selectedPosition = QStyleOptionHeader::NotAdjacent;
        opt.orientation = orientation();
        style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    }
};
} // namespace

ChooseDialogClass::ChooseDialogClass(QWidget* parent, settingsT* source)
    : QDialog(parent)
    , owner(parent)
{
    form.setupUi(this);
    std::memcpy(&settings, source, sizeof(settingsT));
    model = new ChooseTableModel(this);
    QTableView* table = form.tableChoose;
    auto* header = new ChooseHeaderView(table);
    header->setHighlightSections(false);
    header->setStretchLastSection(true);
    // Clicking a header would select every row; the headers only name the columns.
    header->setSectionsClickable(false);
    header->setTextElideMode(Qt::ElideRight);
    // The stretched last column keeps at least the header's minimum and its width from before
    // it was stretched (the default width); both are wider than a column's share when many
    // data sets are shown, and the table would then reach past its right edge.
    header->setMinimumSectionSize(24);
    header->setDefaultSectionSize(24);
    table->setHorizontalHeader(header);
    table->setModel(model);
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
    // The scroll bar appears only after the first layout of the table, so a table whose rows
    // cannot fit into the dialog counts it from the start; otherwise the columns would be
    // too wide by its width and a horizontal scroll bar would appear.
    const bool rowsOverflow
        = qint64(model->rowCount()) * table->verticalHeader()->defaultSectionSize() > event->size().height();
    if (table->verticalScrollBar()->isVisible() || rowsOverflow)
        available -= table->verticalScrollBar()->sizeHint().width();
    const int columns = model->columnCount();
    const ChooseColumnWidths widths = g_chooseColumnWidths(available, columns, m_timeColumnWidth());
    for (int c = 0; c + 1 < columns; ++c)
        table->setColumnWidth(c, c == 0 ? widths.time : widths.other);
    event->accept();
}

int ChooseDialogClass::m_timeColumnWidth() const
{
    // The widest time text (every digit is as wide in the usual fonts) with the cell's margins.
    const QTableView* table = form.tableChoose;
    const int margin = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
    return table->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000 00:00")) + margin + 8;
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
    // Rows exist only with data set 0.
    if (g_applyChooseRows(settings, *samples[0], initialRows, {top, bottom}) == ChooseApply::TimesNotAscending) {
        Prompter::instance().critical(this, tr("Lumentrax Error"),
            tr("The selected rows do not run forward in time: the last one is not later than the first, as the "
               "recording's clock was set back in between. Please select rows whose times ascend."));
        return;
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
