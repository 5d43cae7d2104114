#pragma once

#include "analysis/StoredLimits.h"

#include <QDialog>

#include "ui_LimitsDialogClass.h"

// The Limits dialog: the limits on the open project's data sets, one row each (data set,
// above or below, value, minimum duration), with the presets and their help.
class LimitsDialogClass : public QDialog {
    Q_OBJECT

public:
    LimitsDialogClass(QWidget* parent, const settingsT& settings, const QVector<ClimateLimit>& limits);

    // The rows as limits, in their order.
    QVector<ClimateLimit> m_limits() const;
    void m_addLimit(const ClimateLimit& limit);

    Ui_limitsDialog form;

signals:
    void m_showHelp(QWidget* widget, QString* page);

public slots:
    void s_addPressed();
    void s_addPresetPressed();
    void s_removePressed();
    void s_helpPressed();

private:
    settingsT settings;
};
