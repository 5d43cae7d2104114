#pragma once

// The climate limits of this run, kept by data set name and unit: read from the preferences at
// start, written back at close, edited in the Limits dialog of any project.

#include "analysis/StoredLimits.h"

#include <QObject>
#include <QStringList>
#include <QVector>

class LimitStore : public QObject {
    Q_OBJECT

public:
    static LimitStore& instance();

    const QVector<StoredLimit>& limits() const { return limits_; }
    void setLimits(const QVector<StoredLimit>& limits);
    // As the preferences keep them.
    QStringList texts() const { return g_storedLimitTexts(limits_); }
    void setTexts(const QStringList& texts) { setLimits(g_parseStoredLimits(texts)); }

signals:
    void m_changed();

private:
    LimitStore() = default;
    QVector<StoredLimit> limits_;
};
