#include "WebUpdateClass.h"

#include "UpdateDownload.h"

#include <QNetworkAccessManager>

#include <utility>

WebUpdateClass::WebUpdateClass(QString pVersion, const UpdateSource& source)
    : QObject(nullptr)
    , version(std::move(pVersion))
{
    manager = new QNetworkAccessManager(this);
    DownloadLimits limits = source.limits;
    limits.maxBytes = VERSION_REPLY_LIMIT;
    reply = new UpdateDownload(manager, versionFileUrl(source.server), limits, this);
    connect(reply, &UpdateDownload::m_finished, this, &WebUpdateClass::s_readFinished);
}

WebUpdateClass::~WebUpdateClass()
{
    // The reply goes before the manager that made it.
    delete reply;
    reply = nullptr;
}

void WebUpdateClass::s_readFinished()
{
    const VersionFile v = parseVersionFile(reply->body());
    const int state = reply->failure() == UpdateDownload::None && v.valid && versionIsNewer(version, v.version) ? 1 : 0;
    emit m_webUpdateReady(state);
}
