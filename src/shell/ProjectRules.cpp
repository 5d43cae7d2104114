#include "ProjectRules.h"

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
