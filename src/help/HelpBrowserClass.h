#pragma once

#include <QTextBrowser>
#include <QUrl>

#include <functional>

// The help window's browser. It loads only files below its help directory: pages, style
// sheets and pictures alike go through one check (HelpPaths.h), links that lead elsewhere
// show nothing, and nothing is fetched from the network. Web addresses (http, https) are
// handed to the desktop's web browser instead of being shown here.
class HelpBrowserClass : public QTextBrowser {
    Q_OBJECT

public:
    using ExternalOpener = std::function<void(const QUrl&)>;

    explicit HelpBrowserClass(QWidget* parent = nullptr);

    void m_setHelpDirectory(const QString& dir);
    QString m_helpDirectory() const { return helpDir; }
    // The help page for a page name of the program ("index.html", "choose.html" ...).
    QUrl m_pageUrl(const QString& page) const;

    QVariant loadResource(int type, const QUrl& name) override;

    // Where web addresses go; the desktop's browser unless a test has put its own here.
    // Returns the previous opener.
    static ExternalOpener setExternalOpener(ExternalOpener opener);

    using QTextBrowser::setSource;

public slots:
    void setSource(const QUrl& name) override;

private:
    QString helpDir;
    // The page whose resources are being loaded: relative names of pictures and style sheets
    // are resolved against it.
    QUrl currentPage;
};
