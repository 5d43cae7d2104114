#pragma once

#include "analysis/LimitEpisodes.h"

#include <QDialog>

#include "ui_LimitEpisodesDialogClass.h"

class QTableWidgetItem;

// The episodes of the open project's limits: above the table each limit's figures over the
// shown stretch of time (they follow zoom and drag), in the table every episode of the charted
// range; a click on a row (or Enter) shows the episode in the chart. The chart object owns it.
class LimitEpisodesDialogClass : public QDialog {
    Q_OBJECT

public:
    explicit LimitEpisodesDialogClass(QWidget* parent);

    // The limits and the episodes of each over the charted range.
    void m_setEpisodes(const settingsT& settings, const QVector<ClimateLimit>& limits,
        const QVector<LimitFigures>& episodes, qint64 stepMs);
    // The figures of each limit over the shown stretch.
    void m_setFigures(const QVector<LimitFigures>& shown);
    // The episode of a table row, or null.
    const LimitEpisode* m_episodeAt(int row) const;

    Ui_limitEpisodesDialog form;

signals:
    void m_showSpan(qint64 begin, qint64 end);
    void m_showHelp(QWidget* widget, QString* page);

public slots:
    void s_rowActivated(int row);
    void s_helpPressed();

private:
    QVector<QString> limitTexts;
    QVector<QString> units;
    QVector<int> decimals;
    QVector<LimitEpisode> rows;
    qint64 step = 0;
};
