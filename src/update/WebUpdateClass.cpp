/*
 * Requests the version file on construction and turns the outcome into 1 or 0, so a failed
 * transfer, a file of the wrong length and an equal version look alike to the receiver.
 */
#include "WebUpdateClass.h"

#include <utility>

WebUpdateClass::WebUpdateClass(QString pVersion, const UpdateSource& source, QObject* parent)
    : QObject(parent)
    , version(std::move(pVersion))
{
    reply = UpdateDownload::versionFile(source, this);
    connect(reply, &UpdateDownload::m_finished, this, &WebUpdateClass::s_readFinished);
}

void WebUpdateClass::s_readFinished()
{
    const VersionFile v = parseVersionFile(reply->body());
    const int state = reply->failure() == UpdateDownload::None && v.valid && versionIsNewer(version, v.version) ? 1 : 0;
    emit m_webUpdateReady(state);
}
