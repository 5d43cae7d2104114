#pragma once

// The text of the settings file: a reader and a writer of the toolkit's INI notation, used by
// the preferences store (Preferences.h) in place of the toolkit's own INI code.
//
// Why not the toolkit's INI code: it decodes every value of a section the moment one key of it
// is read (and all sections when the file is written), and a value in its "@Variant(...)" or
// "@DateTime(...)" form goes through the toolkit's data-stream reader, which trusts the counts
// it finds. A line such as RecentFiles=@Variant(\0\0\0\v\x7f\xff\xff\xff) makes it reserve room
// for 2^31 - 1 list entries; the allocation fails inside the toolkit and the program ends at
// every start. The program itself only stores plain values, strings, string lists and byte
// arrays, and the toolkit writes none of them in a data-stream form, so this reader takes
// exactly those forms, decoded as the toolkit decodes them, and leaves every value that would
// need the data stream (and the geometry forms "@Rect", "@Size", "@Point") out of the map, as
// if the key were missing. The writer produces what the toolkit's INI writer produces for the
// same values, so the file stays readable by the toolkit.

#include <QByteArray>
#include <QSettings>

// Settings files above this size are not read at all: the program starts with its defaults and
// keeps the file aside when it writes its settings (Preferences.h). The program's own file is a few KiB; at 1 MiB the
// most memory-hungry text (a list of a million one-character elements) costs about 60 MB while it is read.
constexpr qint64 MAX_SETTINGS_FILE_SIZE = 1024 * 1024;

// Decodes INI text into keys ("Key" for the general section, "Section/Key" otherwise) and
// values: QString, QStringList, QByteArray, an invalid QVariant for "@Invalid()", or a
// QVariantList of those where a list holds an element in "@" form. Lines without "=" and
// empty keys are skipped. Values the reader leaves out are counted in *refused (also those
// of empty keys). Never fails:
// whatever is not understood is left out. Text above MAX_SETTINGS_FILE_SIZE gives nothing.
QSettings::SettingsMap readIniText(const QByteArray& text, int* refused = nullptr);

// Encodes keys and values as the toolkit's INI writer does for a new file: sections in name
// order with the general section first, keys in name order. Values of other types than
// those above and booleans and numbers are left out.
QByteArray writeIniText(const QSettings::SettingsMap& values);
