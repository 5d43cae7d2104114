#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

bool ScriptedJobHost::ask(const QString& text)
{
    questions << text;
    if (answers.empty())
        return false;
    const bool a = answers.front();
    answers.erase(answers.begin());
    return a;
}

void ScriptedJobHost::warn(const QString& text)
{
    warnings << text;
}

void ScriptedJobHost::progress(int value)
{
    progressValues.push_back(value);
}

void ScriptedJobHost::detailProgress(int value)
{
    Q_UNUSED(value)
}

void fillDataSet(_chartDataType& d, int n, qint64 t0, qint64 step, double (*f)(int))
{
    d.count = n;
    for (int k = 0; k < n; ++k) {
        d.time[k] = t0 + step * k;
        d.value[k] = f ? f(k) : 0.0;
    }
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << qPrintable(path);
        return QByteArray();
    }
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    ASSERT_EQ(bytes.size(), f.write(bytes)) << qPrintable(path);
}

QString writeFileIn(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QString::fromUtf8(name));
    writeFile(path, bytes);
    return path;
}
