#include "LXChartClass.h"

#include "dialogs/ProgressDialogClass.h"
#include "dialogs/Prompter.h"
#include "model/ProjectFile.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>

// Project file commands: the dialogs, cursor and progress around the core's reader and writer.

namespace {
void updateProjectDir(const QString& file, QString& dir)
{
    // "/data/run.gpx" gives "/data"; a bare "run.gpx" has no slash and leaves dir as it was.
    const int slash = file.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        dir = file.left(slash);
}

QString askProjectFileName(QWidget* parent, const QString& dir)
{
    return Prompter::instance().saveFileName(parent, LXChartClass::tr("Save Lumentrax Project..."), dir,
        LXChartClass::tr("Lumentrax Projekt (*.gpx)"), QStringLiteral("gpx"));
}

// Beneath the message: the file and the system's reason, or at least the file.
QString informativeText(const JobResult& result, const QString& path)
{
    return result.detail.isEmpty() ? path : result.detail;
}
} // namespace

bool LXChartClass::s_saveProject()
{
    // A failed save keeps the file the project had, so the next save does not try the
    // failed name again behind a title that shows the previous one.
    const QString previousFile = projectFile;
    if (!projectFile.contains(QLatin1String(".gpx"))) {
        const QString name = askProjectFileName(dialogParent, projectDir);
        if (name.isEmpty())
            return false;
        projectFile = name;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProjectFileWriter writer(projectFile);
    JobResult result = writer.open();
    if (result.ok) {
        auto* progress = new ProgressDialogClass(this, tr("Saving Project..."), tr("Chart Data..."));
        ChartJobHost host(this, progress);
        const quint32 previousChange = model.settings.changedTime;
        model.settings.changedTime = static_cast<quint32>(QDateTime::currentSecsSinceEpoch());
        result = writer.write(m_model(), host);
        if (!result.ok)
            model.settings.changedTime = previousChange; // nothing was saved
        progress->hide(); // not left standing behind the error box until the event loop runs
        progress->deleteLater();
    }
    QApplication::restoreOverrideCursor();
    if (!result.ok) {
        Prompter::instance().critical(
            this, tr("Lumentrax Error"), result.message, informativeText(result, projectFile));
        projectFile = previousFile;
        return false;
    }

    updateProjectDir(projectFile, projectDir);
    emit m_projectFileChanged(&projectFile, &projectDir);
    return true;
}

bool LXChartClass::s_saveProjectAs()
{
    const QString name = askProjectFileName(dialogParent, projectDir);
    if (name.isEmpty())
        return false;
    const QString previousFile = projectFile;
    projectFile = name;
    if (s_saveProject())
        return true;
    projectFile = previousFile;
    return false;
}

bool LXChartClass::m_openProject(QString* path)
{
    QString name = path ? *path : QString();
    if (name.isEmpty()) {
        name = Prompter::instance().openFileName(
            dialogParent, tr("Open Lumentrax Project"), projectDir, tr("Lumentrax Project (*.gpx)"));
        if (name.isEmpty())
            return false;
    }

    QFile file(name);
    QString detail;
    if (!openProjectForReading(file, &detail)) {
        Prompter::instance().critical(dialogParent, tr("Lumentrax Error"), tr("Error reading file!"), detail);
        return false;
    }
    ProjectVersion version = ProjectVersion::V14;
    JobResult result = readProjectMagic(file, version);
    if (!result.ok) {
        // No progress dialog and no wait cursor yet.
        file.close();
        Prompter::instance().warning(
            dialogParent, tr("Lumentrax Error"), result.message, informativeText(result, name));
        return false;
    }

    auto* progress = new ProgressDialogClass(dialogParent, tr("Loading project..."), tr("Chart Data..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ChartJobHost host(dialogParent, progress);
    result = readProjectBody(file, version, m_model(), host);
    if (!result.ok)
        return m_returnError(&file, progress, result.message, informativeText(result, name));
    m_fillSidePanel();
    file.close();
    progress->deleteLater();
    QApplication::restoreOverrideCursor();

    projectFile = name;
    updateProjectDir(projectFile, projectDir);
    emit m_projectFileChanged(&projectFile, &projectDir);
    m_displayChart(this, false);
    return true;
}
