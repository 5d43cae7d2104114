#include "ProjectFile.h"

#include <QCoreApplication>
#include <QIODevice>

namespace {
QString errorInProject()
{
    return QCoreApplication::translate("LXChartClass", "Error in Lumentrax project!");
}
} // namespace

QByteArray projectMagic(ProjectVersion version)
{
    return QByteArray(version == ProjectVersion::V14 ? "Lumentrax ProjectFile (C)2014 Ostvald GmbH V14     "
                                                     : "Lumentrax ProjectFile (C)2014 Ostvald GmbH V13     ");
}

QString projectBackupPath(const QString& path)
{
    Q_UNUSED(path)
    return QString();
}

qint64 projectPayloadSize(const settingsT& settings)
{
    Q_UNUSED(settings)
    return 0;
}

QByteArray encodeProjectPayload(const ModelRef& model)
{
    Q_UNUSED(model)
    return QByteArray();
}

QByteArray compressProjectPayload(const char* payload, qint64 size)
{
    Q_UNUSED(payload)
    Q_UNUSED(size)
    return QByteArray();
}

bool inflateProjectBlock(const char* block, qint64 size, QByteArray& payload)
{
    Q_UNUSED(block)
    Q_UNUSED(size)
    Q_UNUSED(payload)
    return false;
}

JobResult decodeProjectPayload(const QByteArray& payload, bool fromV13, const ModelRef& model)
{
    Q_UNUSED(payload)
    Q_UNUSED(fromV13)
    Q_UNUSED(model)
    return JobResult::failure(errorInProject());
}

JobResult writeProjectFile(QIODevice& device, const ModelRef& model, JobHost& host)
{
    Q_UNUSED(device)
    Q_UNUSED(model)
    Q_UNUSED(host)
    return JobResult::failure(QCoreApplication::translate("LXChartClass", "Error while writing file!"));
}

JobResult readProjectFile(QIODevice& device, const ModelRef& model, JobHost& host)
{
    Q_UNUSED(device)
    Q_UNUSED(model)
    Q_UNUSED(host)
    return JobResult::failure(errorInProject());
}

JobResult saveProjectFile(const QString& path, const ModelRef& model, JobHost& host)
{
    Q_UNUSED(path)
    Q_UNUSED(model)
    Q_UNUSED(host)
    return JobResult::failure(QCoreApplication::translate("LXChartClass", "Error while writing file!"));
}

JobResult loadProjectFile(const QString& path, const ModelRef& model, JobHost& host)
{
    Q_UNUSED(path)
    Q_UNUSED(model)
    Q_UNUSED(host)
    return JobResult::failure(QCoreApplication::translate("LXChartClass", "Error reading file!"));
}
