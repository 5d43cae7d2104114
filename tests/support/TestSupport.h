#pragma once

// Helpers shared by the tests.

#include "model/ChartModel.h"
#include "model/JobHost.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QTemporaryDir;

#include <vector>

// A job host that answers questions from a script and records what it was told.
class ScriptedJobHost : public JobHost {
public:
    std::vector<bool> answers; // consumed front to back; No once empty
    QStringList questions;
    QStringList warnings;
    std::vector<int> progressValues;

    bool ask(const QString& text) override;
    void warn(const QString& text) override;
    void progress(int value) override;
    void detailProgress(int value) override;
};

// Fills data set i of a model with n samples starting at t0 ms, step ms apart, values from f.
void fillDataSet(_chartDataType& d, int n, qint64 t0, qint64 step, double (*f)(int));

// Whole files for fixtures. readFile gives the file's bytes; a file that cannot be opened
// fails the test and gives no bytes. writeFile creates or replaces the file with exactly the
// bytes (its directory must exist), else it fails the test. writeFileIn writes the file
// `name` in dir and gives its path.
QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);
QString writeFileIn(const QTemporaryDir& dir, const char* name, const QByteArray& bytes);
