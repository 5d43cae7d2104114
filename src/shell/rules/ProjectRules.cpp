#include "ProjectRules.h"

#include <QDir>

QString projectTitle(const QString& path)
{
    const QString shown = path.size() <= TITLE_PATH_LIMIT ? path : QStringLiteral("...") + path.right(TITLE_PATH_TAIL);
    return QStringLiteral("Lumentrax - ") + shown + QStringLiteral(" [*]");
}

bool titleShowsProjectFile(const QString& title)
{
    return title.endsWith(QLatin1String(".gpx [*]"), Qt::CaseSensitive);
}

QStringList recentProjectsAfter(QStringList recent, const QString& path)
{
    recent.removeAll(path);
    // A list edited by hand may hold more than the limit; trim it rather than let it grow.
    while (recent.size() >= MAX_RECENT_PROJECTS)
        recent.removeLast();
    recent.prepend(path);
    return recent;
}

bool autoSaveTick(qint32& counter, bool modified, bool pointerOverChart, const QString& title)
{
    if (!modified) {
        counter = 0;
        return false;
    }
    if (counter < AUTO_SAVE_TICKS - 1) {
        ++counter;
        return false;
    }
    // Saving with the pointer elsewhere could interrupt work in a menu or another window.
    if (!pointerOverChart) {
        counter = qMin(counter + 1, AUTO_SAVE_TICKS); // stays due without ever overflowing
        return false;
    }
    counter = 0;
    return titleShowsProjectFile(title);
}

QString startDirectory(const QString& stored, const QString& appDir, bool appDirWritable, const QString& home)
{
    QString dir = stored.isEmpty() ? appDir : stored;
    if (!appDirWritable && QDir::cleanPath(dir) == QDir::cleanPath(appDir))
        return home;
    return dir;
}
