/*
 * Fills a table with the episodes of climate limits and a label with each limit's figures, and
 * turns a click on a row into a request to show that stretch of time. m_setEpisodes has to run
 * before m_setFigures, because the summary takes its limit texts, units and decimals from the
 * arrays the former rebuilds. Table row r and rows[r] describe the same episode, so a row number
 * alone leads back to its times.
 */
#include "LimitEpisodesDialogClass.h"

#include "analysis/RecordingCheck.h"
#include "dialogs/ProgressDialogClass.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStringList>

namespace {

enum Column { COLUMN_LIMIT, COLUMN_START, COLUMN_END, COLUMN_DURATION, COLUMN_EXTREME, COLUMNS };
// Rows listed a limit; the figures above the table count them all.
constexpr int EPISODES_LISTED = 1000;

QTableWidgetItem* cell(const QString& text)
{
    // The flags leave out Qt::ItemIsEditable, so a double click cannot overwrite the text. The
    // table owns the item once setItem has taken it.
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

} // namespace

LimitEpisodesDialogClass::LimitEpisodesDialogClass(QWidget* parent)
    : QDialog(parent)
{
    form.setupUi(this);
    QTableWidget* table = form.tableEpisodes;
    // Sorting would move table rows away from their entries in rows, and a click would then show
    // another episode.
    table->setSortingEnabled(false);
    table->setColumnCount(COLUMNS);
    table->setHorizontalHeaderLabels({tr("Limit"), tr("Start"), tr("End"), tr("Duration"), tr("Extreme")});
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    connect(table, &QTableWidget::cellClicked, this, [this](int row, int) { s_rowActivated(row); });
    connect(table, &QTableWidget::cellActivated, this, [this](int row, int) { s_rowActivated(row); });
    connect(form.buttonClose, &QPushButton::clicked, this, &QDialog::close);
    connect(form.buttonHelp, &QPushButton::clicked, this, &LimitEpisodesDialogClass::s_helpPressed);
}

void LimitEpisodesDialogClass::m_setEpisodes(const settingsT& settings, const QVector<ClimateLimit>& limits,
    const QVector<LimitFigures>& episodes, qint64 stepMs)
{
    step = stepMs;
    limitTexts.clear();
    units.clear();
    decimals.clear();
    rows.clear();
    QTableWidget* table = form.tableEpisodes;
    table->setRowCount(0);
    // Stops at the shorter list. The three per-limit arrays grow even for a limit without
    // episodes, so index k stays the same limit in m_setFigures.
    for (int k = 0; k < limits.size() && k < episodes.size(); ++k) {
        const int set = qBound(0, limits[k].dataSet, MAX_DATA_SETS - 1);
        units.append(g_buffer2QString(settings.unit[set], UNIT_SIZE));
        decimals.append(settings.decimals[set]);
        limitTexts.append(g_limitText(g_buffer2QString(settings.name[set], NAME_SIZE), units.last(), limits[k]));
        const QVector<LimitEpisode>& list = episodes[k].episodes;
        for (int e = 0; e < list.size() && e < EPISODES_LISTED; ++e) {
            const LimitEpisode& ep = list[e];
            const int row = table->rowCount();
            table->insertRow(row);
            table->setItem(row, COLUMN_LIMIT, cell(limitTexts.last()));
            table->setItem(row, COLUMN_START, cell(g_findingTimeText(ep.begin)));
            table->setItem(row, COLUMN_END, cell(g_findingTimeText(ep.end)));
            table->setItem(row, COLUMN_DURATION, cell(g_durationText(ep.duration())));
            // At most six decimals are printed here, while the decimals array keeps the setting as
            // it is.
            QString extreme = QString::number(ep.extreme, 'f', qBound(0, int(decimals.last()), 6));
            if (!units.last().isEmpty())
                extreme += QLatin1Char(' ') + units.last();
            table->setItem(row, COLUMN_EXTREME, cell(extreme));
            rows.append(ep);
        }
    }
    // c runs from 0 to 3, so the last column, the extreme, is not fitted to its contents.
    for (int c = 0; c + 1 < COLUMNS; ++c)
        table->resizeColumnToContents(c);
}

void LimitEpisodesDialogClass::m_setFigures(const QVector<LimitFigures>& shown)
{
    QStringList lines;
    // The two-argument arg replaces both places in one pass, so a "%2" inside a data set's name
    // stays as text.
    for (int k = 0; k < limitTexts.size() && k < shown.size(); ++k)
        lines << tr("%1: %2").arg(limitTexts[k], g_limitFiguresText(shown[k], units[k], decimals[k]));
    if (lines.isEmpty())
        lines << tr("No limits on the data sets of this project: set them in Data > Limits.");
    form.labelSummary->setText(lines.join(QLatin1Char('\n')));
}

// The pointer leads into rows and holds only until the next m_setEpisodes rebuilds it.
const LimitEpisode* LimitEpisodesDialogClass::m_episodeAt(int row) const
{
    return row >= 0 && row < rows.size() ? &rows[row] : nullptr;
}

void LimitEpisodesDialogClass::s_rowActivated(int row)
{
    const LimitEpisode* e = m_episodeAt(row);
    // A click that comes while no work may start is dropped, not kept for later.
    if (e == nullptr || !RunningJob::mayStartWork())
        return;
    RecordingFinding f;
    f.begin = e->begin;
    f.end = e->end;
    const TimeSpan span = g_findingFocus(f, step);
    emit m_showSpan(span.begin, span.end);
}

void LimitEpisodesDialogClass::s_helpPressed()
{
    // The signal carries a pointer to this local, so a slot has to use it before emit returns; a
    // queued connection would find it gone.
    QString page = QStringLiteral("limits.html");
    emit m_showHelp(this, &page);
}
