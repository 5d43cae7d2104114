#pragma once

#include "chartview/DailyPatternPicture.h"

#include <QDialog>
#include <QWidget>

#include "ui_DailyPatternDialogClass.h"

// The picture of a daily pattern at the widget's size; pointing at a cell shows its date, time
// and value.
class DailyPatternView : public QWidget {
    Q_OBJECT

public:
    explicit DailyPatternView(QWidget* parent);
    void m_setPattern(const DailyPattern& pattern, const DailyPatternLabels& labels);
    const DailyPattern& m_pattern() const { return pattern; }
    const DailyPatternLabels& m_labels() const { return labels; }
    // The text the pointer at `point` shows; empty outside the grid.
    QString m_textAt(QPointF point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    DailyPattern pattern;
    DailyPatternLabels labels;
};

// The Daily Pattern window: a data set chooser above the picture of its pattern over the
// charted range, and Save as PNG. The chart object owns it and gives it the model.
class DailyPatternDialogClass : public QDialog {
    Q_OBJECT

public:
    explicit DailyPatternDialogClass(QWidget* parent);

    // The model's data sets in the chooser (keeping the chosen one where it still exists) and
    // the pattern of the chosen one over [begin, end].
    void m_setModel(const settingsT& settings, const _chartDataType* const* data, qint64 begin, qint64 end);
    DailyPatternView* m_view() const { return view; }
    // Writes the picture at `size` as a PNG file; false with the reason.
    bool m_savePng(const QString& path, QSize size, QString* reason) const;

    Ui_dailyPatternDialog form;

signals:
    void m_showHelp(QWidget* widget, QString* page);

public slots:
    void s_setChosen(int index);
    void s_savePressed();
    void s_helpPressed();

private:
    DailyPatternView* view = nullptr;
    settingsT settings{};
    const _chartDataType* const* data = nullptr;
    qint64 begin = 0;
    qint64 end = -1;
};
