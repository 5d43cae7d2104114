#include "Preferences.h"

#include "CheckedFile.h"
#include "IniText.h"
#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QVariant>

#include <cerrno>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const char* const kOrganisation = "Ostvald GmbH";
const char* const kApplication = "Lumentrax";

// ---- The keys --------------------------------------------------------------------------------

template <typename T> struct Field {
    T Preferences::*member;
    T fallback; // when the file does not hold the key, or not as a value of its type
};
using AnyField
    = std::variant<Field<int>, Field<quint32>, Field<bool>, Field<QByteArray>, Field<QString>, Field<QStringList>>;

struct PreferenceKey {
    const char* name;
    AnyField field;
};

// Every key of the file with its type and default, for the reader and the writer alike. The
// window's built-in layouts and the application directory (the defaults of the four layout
// keys and the two directories) are the program's own; the window passes them to the reader.
const std::vector<PreferenceKey>& keyTable()
{
    static const std::vector<PreferenceKey> keys = {
        {"Version", Field<int>{&Preferences::version, PREFERENCES_VERSION}},
        {"AppPos", Field<QByteArray>{&Preferences::appPos, {}}},
        {"AppState", Field<QByteArray>{&Preferences::appState, {}}},
        {"HelpPos", Field<QByteArray>{&Preferences::helpPos, {}}},
        {"HelpState", Field<QByteArray>{&Preferences::helpState, {}}},
        {"RecentFiles", Field<QStringList>{&Preferences::recentFiles, {}}},
        {"Language", Field<quint32>{&Preferences::language, LANGUAGE_GERMAN}},
        {"Update", Field<bool>{&Preferences::update, false}},
        {"AutoSave", Field<bool>{&Preferences::autoSave, false}},
        {"ProjectDir", Field<QString>{&Preferences::projectDir, {}}},
        {"ImportDir", Field<QString>{&Preferences::importDir, {}}},
        {"UpdateServer", Field<QString>{&Preferences::updateServer, QStringLiteral("http://update.ostvald.invalid")}},
        {"UpdateKey", Field<QString>{&Preferences::updateKey, {}}},
        {"Limits", Field<QStringList>{&Preferences::limits, {}}},
    };
    return keys;
}

// A stored value as a value of the key's type; false where it is none, so a damaged or
// hand-edited file never stops the program.
bool decode(const QVariant& v, QByteArray* out)
{
    if (v.type() != QVariant::ByteArray)
        return false;
    *out = v.toByteArray();
    return true;
}

bool decode(const QVariant& v, QString* out)
{
    if (v.type() != QVariant::String)
        return false;
    *out = v.toString();
    return true;
}

bool decode(const QVariant& v, QStringList* out)
{
    if (v.type() == QVariant::StringList)
        *out = v.toStringList();
    else if (v.type() == QVariant::String && !v.toString().isEmpty())
        *out = QStringList{v.toString()}; // the notation writes a list of one entry as a plain string
    else
        out->clear();
    return true;
}

bool decode(const QVariant& v, quint32* out)
{
    bool ok = false;
    const uint value = v.toUInt(&ok);
    if (ok)
        *out = value;
    return ok;
}

bool decode(const QVariant& v, int* out)
{
    bool ok = false;
    const int value = v.toInt(&ok);
    if (ok)
        *out = value;
    return ok;
}

bool decode(const QVariant& v, bool* out)
{
    if (v.type() == QVariant::Bool) {
        *out = v.toBool();
        return true;
    }
    if (v.type() != QVariant::String)
        return false;
    const QString text = v.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1")) {
        *out = true;
        return true;
    }
    if (text == QLatin1String("false") || text == QLatin1String("0")) {
        *out = false;
        return true;
    }
    return false;
}

// ---- The file ------------------------------------------------------------------------------

enum class FileState {
    Missing,   // nothing at the path (or a link to nothing)
    Read,      // a regular file, read whole
    LeftAlone, // not a regular file, or not reachable: neither read nor ever replaced
    NotRead,   // a regular file that could not be read (too large, no permission, I/O error)
};

struct FileText {
    FileState state = FileState::Missing;
    QByteArray text;
    QString reason;
};

QString notRegularReason()
{
    return QStringLiteral("not a regular file");
}

// Reads a settings file without ever waiting: the path is looked at before it is opened, it is
// opened without blocking (a pipe swapped in between would otherwise wait for a writer) and
// looked at again through the open descriptor.
FileText readSettingsFile(const QString& path)
{
    FileText r;
    struct stat st { };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        if (errno != ENOENT) {
            r.state = FileState::LeftAlone;
            r.reason = systemErrorText(errno);
        }
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.state = FileState::LeftAlone;
        r.reason = notRegularReason();
        return r;
    }
    const RegularFd in(path, Links::Follow);
    if (!in.isOpen()) {
        r.state = in.error() == EINVAL ? FileState::LeftAlone : FileState::NotRead;
        r.reason = in.error() == EINVAL ? notRegularReason() : systemErrorText(in.error());
        return r;
    }
    int error = 0;
    switch (readBounded(in.fd(), MAX_SETTINGS_FILE_SIZE, &r.text, &error)) {
    case ReadStatus::Ok:
        r.state = FileState::Read;
        break;
    case ReadStatus::TooLarge:
        r.state = FileState::NotRead;
        r.reason = QStringLiteral("larger than %1 bytes").arg(MAX_SETTINGS_FILE_SIZE);
        break;
    case ReadStatus::Failed:
        r.state = FileState::NotRead;
        r.reason = systemErrorText(error);
        break;
    }
    return r;
}

bool isLink(const QString& path)
{
    struct stat st { };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// 0, or the system's error number.
int renameOver(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 ? 0 : errno;
}

void addNotice(QString* notice, const QString& line)
{
    if (!notice)
        return;
    if (!notice->isEmpty())
        *notice += QLatin1Char('\n');
    *notice += QLatin1String("Lumentrax: ") + line;
}
} // namespace

Preferences::Preferences()
{
    for (const PreferenceKey& key : keyTable())
        std::visit([this](const auto& f) { this->*f.member = f.fallback; }, key.field);
}

bool Preferences::operator==(const Preferences& o) const
{
    bool same = true;
    for (const PreferenceKey& key : keyTable())
        std::visit([&](const auto& f) { same = same && this->*f.member == o.*f.member; }, key.field);
    return same;
}

QStringList preferenceKeys()
{
    QStringList names;
    for (const PreferenceKey& key : keyTable())
        names << QString::fromLatin1(key.name);
    return names;
}

QString userPreferencesFile()
{
    // A settings object reads its files as soon as it is made. One of a format with another
    // extension names the same directory, and no file of that name exists to be opened.
    static const QSettings::Format locator = QSettings::registerFormat(
        QStringLiteral("lxlocation"), [](QIODevice&, QSettings::SettingsMap&) { return true; },
        [](QIODevice&, const QSettings::SettingsMap&) { return false; });
    const QSettings store(
        locator, QSettings::UserScope, QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
    return QFileInfo(store.fileName()).path() + QLatin1Char('/') + QLatin1String(kApplication) + QLatin1String(".ini");
}

QString unreadablePreferencesFile(const QString& file)
{
    return file + QLatin1String(".unreadable");
}

Preferences readPreferences(const QString& file, const Preferences& defaults, QString* notice)
{
    const FileText f = readSettingsFile(file);
    if (f.state == FileState::LeftAlone || f.state == FileState::NotRead) {
        addNotice(notice,
            QStringLiteral("the settings file %1 is not read (%2); starting with the default settings")
                .arg(file, f.reason));
    }
    const QSettings::SettingsMap values = readIniText(f.text);
    Preferences p = defaults;
    for (const PreferenceKey& key : keyTable()) {
        const auto it = values.constFind(QString::fromLatin1(key.name));
        if (it == values.cend())
            continue;
        std::visit(
            [&](const auto& field) {
                auto value = defaults.*field.member;
                if (decode(it.value(), &value))
                    p.*field.member = value;
            },
            key.field);
    }
    // A list edited by hand may be longer than the menu holds.
    while (p.recentFiles.size() > PREFERENCES_MAX_RECENT)
        p.recentFiles.removeLast();
    return p;
}

bool writePreferences(const QString& file, const Preferences& prefs, QString* notice)
{
    // Nothing is written through a link, to whatever it names.
    if (isLink(file)) {
        addNotice(notice,
            QStringLiteral("the settings file %1 is a link and is left alone; the settings are not saved").arg(file));
        return false;
    }
    const FileText current = readSettingsFile(file);
    QSettings::SettingsMap values;
    switch (current.state) {
    case FileState::LeftAlone:
        addNotice(notice,
            QStringLiteral("the settings file %1 is left alone (%2); the settings are not saved")
                .arg(file, current.reason));
        return false;
    case FileState::Missing: {
        WriteFailure failure;
        if (!makeDirectories(QFileInfo(file).absolutePath(), &failure)) {
            addNotice(notice,
                QStringLiteral("the settings cannot be saved to %1: %2 (%3)").arg(file, failure.reason, failure.path));
            return false;
        }
        break;
    }
    case FileState::NotRead: {
        // The settings in it are the user's: kept under a name that says why, not overwritten.
        const QString aside = unreadablePreferencesFile(file);
        const int error = renameOver(file, aside);
        if (error != 0) {
            addNotice(notice,
                QStringLiteral("the settings file %1 was not read (%2) and cannot be moved aside (%3); the "
                               "settings are not saved")
                    .arg(file, current.reason, systemErrorText(error)));
            return false;
        }
        addNotice(notice,
            QStringLiteral("the settings file %1 was not read (%2); it is kept as %3")
                .arg(file, current.reason, aside));
        break;
    }
    case FileState::Read:
        values = readIniText(current.text);
        break;
    }

    for (const PreferenceKey& key : keyTable())
        std::visit(
            [&](const auto& f) { values.insert(QString::fromLatin1(key.name), QVariant(prefs.*f.member)); }, key.field);
    // Written whole beside the file and checked to the last byte on the disk before it replaces
    // the older one: a full disk leaves the older file as it was.
    WriteFailure failure;
    if (!writeWholeFile(file, writeIniText(values), &failure)) {
        addNotice(notice, QStringLiteral("the settings cannot be saved to %1: %2").arg(file, failure.reason));
        return false;
    }
    return true;
}
