#include "HelpBrowserClass.h"

#include "help/rules/HelpPaths.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTextDocument>

#include <utility>

namespace {
void openInDesktop(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

HelpBrowserClass::ExternalOpener& externalOpener()
{
    static HelpBrowserClass::ExternalOpener opener = openInDesktop;
    return opener;
}

// A help page larger than this is no help page; it is not read.
constexpr qint64 kMaxHelpFile = 16 * 1024 * 1024;
} // namespace

HelpBrowserClass::HelpBrowserClass(QWidget* parent)
    : QTextBrowser(parent)
{
    // Every link goes through setSource(), which sends web addresses out and leaves the rest
    // to loadResource().
    setOpenExternalLinks(false);
    setOpenLinks(true);
}

HelpBrowserClass::ExternalOpener HelpBrowserClass::setExternalOpener(ExternalOpener opener)
{
    ExternalOpener previous = std::move(externalOpener());
    externalOpener() = opener ? std::move(opener) : ExternalOpener(openInDesktop);
    return previous;
}

void HelpBrowserClass::m_setHelpDirectory(const QString& dir)
{
    helpDir = dir;
    setSearchPaths(dir.isEmpty() ? QStringList() : QStringList{dir});
}

QUrl HelpBrowserClass::m_pageUrl(const QString& page) const
{
    const QString root = helpDir.isEmpty() ? QString() : QDir(helpDir).absolutePath();
    return QUrl::fromLocalFile(root + QLatin1Char('/')).resolved(QUrl(page));
}

void HelpBrowserClass::setSource(const QUrl& name)
{
    if (resolveHelpTarget(helpDir, currentPage, name).kind == HelpTargetKind::External) {
        externalOpener()(name);
        return;
    }
    QTextBrowser::setSource(name);
}

QVariant HelpBrowserClass::loadResource(int type, const QUrl& name)
{
    const HelpTarget target = resolveHelpTarget(helpDir, currentPage, name);
    QByteArray bytes;
    if (target.kind == HelpTargetKind::Page) {
        QFile file(target.file);
        if (file.size() <= kMaxHelpFile && file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }
    if (type == QTextDocument::HtmlResource) {
        QUrl page = name;
        if (page.isRelative())
            page = currentPage.isValid() && !currentPage.isEmpty() ? currentPage.resolved(name)
                                                                   : m_pageUrl(name.toString());
        currentPage = page.adjusted(QUrl::RemoveFragment | QUrl::RemoveQuery);
        // A page that cannot be shown is an empty page; an empty text would only make the
        // toolkit print a warning.
        if (bytes.isEmpty())
            return QStringLiteral("<html><body></body></html>");
        return bytes;
    }
    // Never a null result: the document would then read the file itself, past the check.
    if (bytes.isNull())
        bytes = QByteArray("");
    return bytes;
}
