// The help window's path rule: a link of a help page (and the page it is on) resolved against
// the help directory. The input is one byte choosing the language, the base address, the
// separator, then the link, each as text ("@APP@" stands for the program directory); a help tree of the harness's own
// holds pages, a page outside, and links into and out of the directory. Beyond "no crash": a page is a regular file
// below the help directory by its canonical path, an address for the web browser is http or https with a host, and
// nothing else is given a file.

#include "FuzzSupport.h"

#include "help/rules/HelpPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

namespace {

[[noreturn]] void fail(const char* what, const QString& detail = QString())
{
    std::fprintf(stderr, "helppaths: %s %s\n", what, qPrintable(detail));
    std::abort();
}

// The program directory: English and German help, a sibling whose name begins like the help
// directory, files outside, links both ways and a pipe inside.
QString helpTree()
{
    static const QString app = [] {
        const QString a = fuzzDir() + QStringLiteral("/app");
        for (const char* f :
            {"/help/en/index.html", "/help/en/choose.html", "/help/en/icons/help.png", "/help/en/sub/page.html",
                "/help/de/index.html", "/help/en2/x.html", "/secret.html", "/outside/x.html"}) {
            const QString path = a + QLatin1String(f);
            QDir().mkpath(QFileInfo(path).absolutePath());
            writeFuzzFile(path, QByteArray("<html></html>"));
        }
        const QString en = a + QStringLiteral("/help/en");
        QFile::link(a + QStringLiteral("/secret.html"), en + QStringLiteral("/link-out.html"));
        QFile::link(en + QStringLiteral("/index.html"), en + QStringLiteral("/link-in.html"));
        QFile::link(a + QStringLiteral("/outside"), en + QStringLiteral("/linkdir"));
        QFile::link(a + QStringLiteral("/missing.html"), en + QStringLiteral("/dangling.html"));
        mkfifo(QFile::encodeName(en + QStringLiteral("/pipe.html")).constData(), 0600);
        return a;
    }();
    return app;
}

void checkPage(const QString& helpDir, const QString& file, const char* which)
{
    if (file.isEmpty())
        return;
    const QFileInfo info(file);
    const QString root = QFileInfo(helpDir).canonicalFilePath() + QLatin1Char('/');
    if (!info.isFile() || info.canonicalFilePath() != file || !file.startsWith(root))
        fail(which, file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QString app = helpTree();
    const QString helpDir = helpDirectory(app, quint32(data[0] % 5));
    const std::vector<QByteArray> parts = splitFuzzInput(data + 1, size - 1, 2);
    // "@APP@" stands for the program directory, whose name differs from run to run.
    const auto text
        = [&](const QByteArray& bytes) { return QString::fromUtf8(bytes).replace(QLatin1String("@APP@"), app); };
    const QString baseText = text(parts[0]);
    const QString linkText = parts.size() > 1 ? text(parts[1]) : baseText;

    // As the browser has them: the address of the page shown, and the link as written.
    const QUrl base = baseText.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(baseText) : QUrl(baseText);
    const QUrl link(linkText);
    const HelpTarget t = resolveHelpTarget(helpDir, base, link);
    switch (t.kind) {
    case HelpTargetKind::Page:
        if (t.file.isEmpty())
            fail("a page without a file");
        checkPage(helpDir, t.file, "a page outside the help directory:");
        break;
    case HelpTargetKind::External: {
        const QString scheme = link.scheme().toLower();
        if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || link.host().isEmpty())
            fail("an external address that is not http or https on a host:", linkText);
        if (!t.file.isEmpty())
            fail("an external address with a file");
        break;
    }
    case HelpTargetKind::Refused:
        if (!t.file.isEmpty())
            fail("a refused link with a file");
        break;
    }
    checkPage(helpDir, helpFileInside(helpDir, linkText), "a path outside the help directory:");
    return 0;
}
