/*
 * Answers the program's message boxes and file dialogs from queues a test fills beforehand, so
 * that none waits for a user. The object installs itself as the Prompter instance while it lives.
 * Every call is logged in shown, also when its queue has run dry. Open and save dialogs draw from
 * the same fileNames queue, so names must be queued in the order the dialogs will come.
 */
#include "ScriptedPrompter.h"

#include <QFileInfo>

ScriptedPrompter::ScriptedPrompter()
{
    Prompter::setInstance(this);
}

ScriptedPrompter::~ScriptedPrompter()
{
    Prompter::setInstance(nullptr);
}

QMessageBox::StandardButton ScriptedPrompter::question(
    QWidget*, const QString& title, const QString& text, QMessageBox::StandardButtons, QMessageBox::StandardButton)
{
    shown.append({QStringLiteral("question"), title, text, QString()});
    return buttons.isEmpty() ? QMessageBox::No : buttons.takeFirst();
}

void ScriptedPrompter::warning(QWidget*, const QString& title, const QString& text, const QString& informative)
{
    shown.append({QStringLiteral("warning"), title, text, informative});
}

void ScriptedPrompter::critical(QWidget*, const QString& title, const QString& text, const QString& informative)
{
    shown.append({QStringLiteral("critical"), title, text, informative});
}

void ScriptedPrompter::information(QWidget*, const QString& title, const QString& text)
{
    shown.append({QStringLiteral("information"), title, text, QString()});
}

QString ScriptedPrompter::openFileName(QWidget*, const QString& caption, const QString&, const QString&)
{
    shown.append({QStringLiteral("open"), caption, QString(), QString()});
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

QString ScriptedPrompter::saveFileName(
    QWidget*, const QString& caption, const QString&, const QString&, const QString& defaultSuffix)
{
    saveSuffixes.append(defaultSuffix);
    shown.append({QStringLiteral("save"), caption, QString(), QString()});
    QString name = fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    // With the suffix "csv", "out" becomes "out.csv" and "out.txt" stays. An empty name stays
    // empty, so it cannot turn into ".csv".
    if (!name.isEmpty() && !defaultSuffix.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += QLatin1Char('.') + defaultSuffix;
    return name;
}
