/*
 * Builds a small help tree in a temporary directory and checks which links count as pages of the
 * help, which go outside to the web and which are refused. HelpTree lays out the files and
 * symbolic links, and the link tests pass its paths to resolveHelpTarget with a base page and a
 * link, then compare both the kind and the resolved file. The expected file goes through
 * canonicalFilePath, so the comparisons are made on paths with the symbolic links already
 * followed. The tree has to exist on disk before a link is resolved, because missing files and
 * directories have expected answers of their own.
 */
#include "help/rules/HelpPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// ASSERT_TRUE returns from the enclosing function on failure, so this helper must return void. A
// failure ends only this call; the constructor's loop goes on with the next file.
void touch(const QString& path)
{
    // QFile creates the file but not its parent directories, so the whole chain, such as
    // help/en/sub, is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(path);
    f.write("<html></html>");
}

// A program directory with its English help, the German help beside it, a sibling whose name
// begins like the help directory, files outside, and symbolic links both ways.
struct HelpTree {
    // Owns everything on disk: its destructor removes the tree, so paths taken from app and en are
    // of use only while the HelpTree lives.
    QTemporaryDir tmp;
    QString app, en;
    HelpTree()
    {
        app = tmp.path() + QStringLiteral("/app");
        en = app + QStringLiteral("/help/en");
        for (const char* f :
            {"/help/en/index.html", "/help/en/choose.html", "/help/en/icons/help.png", "/help/en/sub/page.html",
                "/help/de/index.html", "/help/en2/x.html", "/secret.html", "/outside/x.html"})
            touch(app + QLatin1String(f));
        // The first argument is the target, the second the name of the new link. link-out.html and
        // linkdir lie inside the help but lead out of it, link-in.html stays inside, and help-link
        // is a second way to the help directory itself.
        QFile::link(app + QStringLiteral("/secret.html"), en + QStringLiteral("/link-out.html"));
        QFile::link(en + QStringLiteral("/index.html"), en + QStringLiteral("/link-in.html"));
        QFile::link(app + QStringLiteral("/outside"), en + QStringLiteral("/linkdir"));
        QFile::link(en, tmp.path() + QStringLiteral("/help-link"));
    }
};

// Gives the kinds as words so that a failed EXPECT_STREQ prints them instead of raw enum values.
// Refused leaves the switch and shares the final return with a value outside the enum.
const char* kindName(HelpTargetKind k)
{
    switch (k) {
    case HelpTargetKind::Page:
        return "page";
    case HelpTargetKind::External:
        return "external";
    case HelpTargetKind::Refused:
        break;
    }
    return "refused";
}

} // namespace

TEST(HelpPaths, DirectoryPerLanguage)
{
    const QString app = QStringLiteral("/opt/lx");
    EXPECT_EQ(QStringLiteral("/opt/lx/help/en"), helpDirectory(app, 0));
    EXPECT_EQ(QStringLiteral("/opt/lx/help/de"), helpDirectory(app, 1));
    EXPECT_EQ(QStringLiteral("/opt/lx/help/fr"), helpDirectory(app, 2));
    EXPECT_EQ(QStringLiteral("/opt/lx/help/it"), helpDirectory(app, 3));
    EXPECT_TRUE(helpDirectory(app, 4).isEmpty());
    // The largest 32-bit value is what -1 becomes as an unsigned number; like 4, the first index
    // past the four languages, it must give an empty path.
    EXPECT_TRUE(helpDirectory(app, 0xFFFFFFFFu).isEmpty());
}

TEST(HelpPaths, OnlyFilesBelowTheHelpDirectory)
{
    HelpTree t;
    const QUrl index = QUrl::fromLocalFile(t.en + QStringLiteral("/index.html"));
    const QUrl sub = QUrl::fromLocalFile(t.en + QStringLiteral("/sub/page.html"));
    const QString secret = t.app + QStringLiteral("/secret.html");
    struct Row {
        QUrl base;
        QString link;
        HelpTargetKind kind;
        QString file; // expected for pages, relative to the help directory
    };
    const HelpTargetKind page = HelpTargetKind::Page, out = HelpTargetKind::Refused, web = HelpTargetKind::External;
    // A relative link starts from the directory of its base page: from help/en/index.html,
    // ../../secret.html climbs to app and names a file that exists, so it is refused for its place
    // and not for being missing. From sub/page.html the same file needs three steps up. The en2
    // row catches a plain prefix comparison, since help/en2 also begins with help/en. An empty
    // link would resolve to the base page itself, yet it is refused.
    const std::vector<Row> rows = {
        {QUrl(), QStringLiteral("index.html"), page, QStringLiteral("index.html")},
        {index, QStringLiteral("choose.html#select"), page, QStringLiteral("choose.html")},
        {index, QStringLiteral("#first-steps"), page, QStringLiteral("index.html")},
        {index, QStringLiteral("icons/help.png"), page, QStringLiteral("icons/help.png")},
        {index, QStringLiteral("sub/../choose.html"), page, QStringLiteral("choose.html")},
        {sub, QStringLiteral("../index.html"), page, QStringLiteral("index.html")},
        {index, QUrl::fromLocalFile(t.en + QStringLiteral("/choose.html")).toString(), page,
            QStringLiteral("choose.html")},
        {index, QStringLiteral("link-in.html"), page, QStringLiteral("index.html")},
        // Out of the directory, by every road.
        {index, QStringLiteral("../de/index.html"), out, {}},
        {index, QStringLiteral("../../secret.html"), out, {}},
        {sub, QStringLiteral("../../../secret.html"), out, {}},
        {index, QStringLiteral("%2e%2e/%2e%2e/secret.html"), out, {}},
        {index, QStringLiteral("../en2/x.html"), out, {}},
        {index, secret, out, {}},
        {index, QUrl::fromLocalFile(secret).toString(), out, {}},
        {index, QStringLiteral("link-out.html"), out, {}},
        {index, QStringLiteral("linkdir/x.html"), out, {}},
        {QUrl::fromLocalFile(secret), QStringLiteral("secret.html"), out, {}},
        // Missing, not a file, or not a local file.
        {index, QStringLiteral("missing.html"), out, {}},
        {index, QStringLiteral("icons"), out, {}},
        {index, QString(), out, {}},
        {index, QStringLiteral("file://server/share/index.html"), out, {}},
        {index, QStringLiteral("qrc:/new/prefix1/resources/help.png"), out, {}},
        {index, QStringLiteral("data:text/html,<p>x</p>"), out, {}},
        {index, QStringLiteral("ftp://example.org/index.html"), out, {}},
        {index, QStringLiteral("mailto:service@ostvald.invalid"), out, {}},
        {index, QStringLiteral("http:index.html"), out, {}},
        // Web addresses go to the desktop's browser.
        {index, QStringLiteral("http://example.org/manual"), web, {}},
        {index, QStringLiteral("HTTPS://Example.org/"), web, {}},
    };
    for (const Row& r : rows) {
        const HelpTarget target = resolveHelpTarget(t.en, r.base, QUrl(r.link));
        EXPECT_STREQ(kindName(r.kind), kindName(target.kind)) << qPrintable(r.link);
        // canonicalFilePath follows links, which is why link-in.html is expected to come back as
        // index.html. For the other kinds the file must be empty.
        const QString expected
            = r.kind == page ? QFileInfo(t.en + QLatin1Char('/') + r.file).canonicalFilePath() : QString();
        EXPECT_EQ(expected, target.file) << qPrintable(r.link);
    }
}

// The help directory may itself be a link. The page found through it must come back under its real
// path below en, so the directory and the file have to be compared in the same resolved form.
TEST(HelpPaths, HelpDirectoryReachedThroughALink)
{
    HelpTree t;
    const QString linked = t.tmp.path() + QStringLiteral("/help-link");
    const HelpTarget target = resolveHelpTarget(linked, QUrl(), QUrl(QStringLiteral("choose.html")));
    EXPECT_EQ(HelpTargetKind::Page, target.kind);
    EXPECT_EQ(QFileInfo(t.en + QStringLiteral("/choose.html")).canonicalFilePath(), target.file);
    EXPECT_EQ(HelpTargetKind::Refused, resolveHelpTarget(linked, QUrl(), QUrl(QStringLiteral("../secret.html"))).kind);
    // Without a help directory (a language without help) nothing is a page.
    EXPECT_EQ(HelpTargetKind::Refused, resolveHelpTarget(QString(), QUrl(), QUrl(QStringLiteral("index.html"))).kind);
    EXPECT_TRUE(
        helpFileInside(t.tmp.path() + QStringLiteral("/nowhere"), t.en + QStringLiteral("/index.html")).isEmpty());
}
