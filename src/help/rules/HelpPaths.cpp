/*
 * Finds the help directory of a language and decides for each link whether it is a help page, a
 * web address or refused. A target starts as Refused and changes only when a test succeeds, so
 * every early return refuses. Paths are compared only after symbolic links and ".." are resolved.
 */
#include "HelpPaths.h"

#include "model/Languages.h"

#include <QDir>
#include <QFileInfo>

// Only builds the path; whether the directory exists shows later, when helpFileInside() resolves
// it.
QString helpDirectory(const QString& appDir, quint32 language)
{
    const QString name = languageName(language);
    if (name.isEmpty())
        return QString();
    return appDir + QStringLiteral("/help/") + name;
}

QString helpFileInside(const QString& helpDir, const QString& path)
{
    if (helpDir.isEmpty() || path.isEmpty())
        return QString();
    const QString root = QFileInfo(helpDir).canonicalFilePath();
    const QFileInfo target(path);
    QString file = target.canonicalFilePath();
    // canonicalFilePath() is empty for anything that does not exist.
    if (root.isEmpty() || file.isEmpty() || !QFileInfo(file).isFile())
        return QString();
    // The slash keeps sibling names out: without it, root /help/en would also accept
    // /help/entry/a.html.
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    if (!file.startsWith(prefix))
        return QString();
    return file;
}

HelpTarget resolveHelpTarget(const QString& helpDir, const QUrl& base, const QUrl& link)
{
    HelpTarget target;
    if (!link.isValid() || link.isEmpty() || helpDir.isEmpty())
        return target;
    const QString scheme = link.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        // An address without a host, such as "http:page.html", stays refused and is not tried as a
        // file.
        if (!link.host().isEmpty())
            target.kind = HelpTargetKind::External;
        return target;
    }

    QUrl url = link;
    if (link.isRelative()) {
        // The trailing slash matters, since resolved() replaces whatever follows the last slash:
        // without it the directory's own name would be lost.
        const QUrl start = base.isValid() && !base.isEmpty() && base.isLocalFile()
            ? base
            : QUrl::fromLocalFile(QDir(helpDir).absolutePath() + QLatin1Char('/'));
        url = start.resolved(link);
    }
    // Only plain local files: no host (a network share), no other scheme (qrc, data, ftp).
    if (!url.isLocalFile() || !url.host().isEmpty())
        return target;
    target.file = helpFileInside(helpDir, url.toLocalFile());
    if (!target.file.isEmpty())
        target.kind = HelpTargetKind::Page;
    return target;
}
