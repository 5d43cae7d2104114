// The settings file: the input is the whole INI file, read with the entry the main window uses
// at start and written over as at close. Beyond "no crash, no leak, no unbounded allocation":
// - what was written reads back unchanged, whatever else the file held;
// - where our reader refused nothing, the toolkit's own INI code reads the input to the same
//   keys and values (a value our reader took that would need the toolkit's data stream shows
//   here, as a difference or as the toolkit's own failure);
// - the written file holds nothing our reader refuses, and the toolkit reads it to the same
//   values as we do, so earlier builds read it too.
//
// Every file gets a fresh name: settings objects of one process share what they read of a file
// by its name, and a rewrite of one size within a millisecond looks unchanged to them.

#include "FuzzSupport.h"

#include "model/IniText.h"
#include "model/Preferences.h"

#include <QDebug>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what, const QString& detail = QString())
{
    std::fprintf(stderr, "settings: %s %s\n", what, qPrintable(detail));
    std::abort();
}

QString freshName()
{
    static int serial = 0;
    return QStringLiteral("settings-%1.ini").arg(serial++);
}

QByteArray readBack(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        fail("cannot read the written file");
    return f.readAll();
}

// Keys that QSettings::value() takes back as they are.
bool isPlainKey(const QString& key)
{
    return !key.isEmpty() && !key.startsWith(QLatin1Char('/')) && !key.endsWith(QLatin1Char('/'))
        && !key.contains(QLatin1String("//"));
}

// Equal values of equal types (QVariant's own comparison converts).
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.userType() != b.userType())
        return false;
    if (a.userType() == QMetaType::QVariantList) {
        const QVariantList x = a.toList();
        const QVariantList y = b.toList();
        if (x.size() != y.size())
            return false;
        for (int k = 0; k < x.size(); ++k) {
            if (!sameValue(x.at(k), y.at(k)))
                return false;
        }
        return true;
    }
    return a == b;
}

// Our reading of a text against the toolkit's reading of the same bytes in a file of its own.
void compareWithToolkit(const QSettings::SettingsMap& ours, const QByteArray& text, const char* which)
{
    const QString copy = writeFuzzFile(freshName(), text);
    QSettings::SettingsMap toolkit;
    {
        QSettings s(copy, QSettings::IniFormat);
        for (const QString& key : s.allKeys()) {
            if (isPlainKey(key))
                toolkit.insert(key, s.value(key));
        }
    }
    removeFuzzFile(copy);
    QSettings::SettingsMap plain;
    for (auto it = ours.cbegin(); it != ours.cend(); ++it) {
        if (isPlainKey(it.key()))
            plain.insert(it.key(), it.value());
    }
    if (plain.keys() != toolkit.keys()) {
        QString detail;
        QDebug(&detail) << plain.keys() << toolkit.keys();
        fail(which, detail);
    }
    for (auto it = plain.cbegin(); it != plain.cend(); ++it) {
        if (!sameValue(it.value(), toolkit.value(it.key()))) {
            QString detail;
            QDebug(&detail) << it.key() << it.value() << toolkit.value(it.key());
            fail(which, detail);
        }
    }
}

Preferences fuzzDefaults()
{
    Preferences d;
    d.appPos = QByteArray("\x01\xd9\xd0\xcb\0\x03", 6);
    d.appState = QByteArray("\0\0\0\xff", 4);
    d.helpPos = QByteArray();
    d.helpState = QByteArray("@Variant(");
    d.recentFiles = QStringList{QStringLiteral("/home/j\u00FCrgen/\u540D, 1.gpx"), QStringLiteral("@x.gpx")};
    d.projectDir = QStringLiteral("/home/\u041F\u0440\u043E\u0435\u043A\u0442");
    d.importDir = QStringLiteral(" /media/karte ");
    return d;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    const QString path = writeFuzzFile(freshName(), input);
    const Preferences defaults = fuzzDefaults();

    // Start.
    const Preferences read = readPreferences(path, defaults);
    if (read.recentFiles.size() > PREFERENCES_MAX_RECENT)
        fail("more recent projects than the menu holds");
    int refused = 0;
    const QSettings::SettingsMap ours = readIniText(input, &refused);
    if (refused == 0 && size <= size_t(MAX_SETTINGS_FILE_SIZE))
        compareWithToolkit(ours, input, "the toolkit reads the input differently:");

    // Close, with what was read (so the writer meets the input's texts). A path never holds a
    // zero character and is never empty; the notation has no list form for such entries.
    Preferences closing = read;
    QStringList recent;
    for (const QString& p : read.recentFiles) {
        if (!p.isEmpty() && !p.contains(QChar::Null))
            recent << p;
    }
    closing.recentFiles = recent;
    if (!writePreferences(path, closing))
        fail("cannot write the settings file");

    const QByteArray written = readBack(path);
    removeFuzzFile(path);
    int refusedWritten = 0;
    const QSettings::SettingsMap back = readIniText(written, &refusedWritten);
    if (refusedWritten != 0)
        fail("the written file holds a refused value");
    compareWithToolkit(back, written, "the toolkit reads the written file differently:");
    const QString again = writeFuzzFile(freshName(), written);
    if (readPreferences(again, defaults) != closing)
        fail("what was written does not read back");
    removeFuzzFile(again);
    return 0;
}
