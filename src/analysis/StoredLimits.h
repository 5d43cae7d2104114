#pragma once

// Limits as the preferences keep them: by data set name and unit, so that the same limits
// apply to every project that holds such a data set. One text a limit:
//   NAME;UNIT;>;VALUE;DURATION      for example  rel. Feuchte Innen;%;>;70;6h
// with NAME and UNIT percent-encoded (they are text from recordings and may hold the
// separator). And the presets of the Limits dialog.

#include "LimitEpisodes.h"

#include <QString>
#include <QStringList>
#include <QVector>

struct StoredLimit {
    QString setName;
    QString unit;
    LimitDirection direction = LimitDirection::Above;
    double value = 0.0;
    qint64 minDurationMs = 0;
};

QString g_storedLimitText(const StoredLimit& limit);
// False for a text that is not of that form (a hand-edited file): such an entry is skipped.
bool g_parseStoredLimit(const QString& text, StoredLimit* limit);
QVector<StoredLimit> g_parseStoredLimits(const QStringList& texts);
QStringList g_storedLimitTexts(const QVector<StoredLimit>& limits);

// The limits that apply to the model's data sets: each stored limit on every data set of
// the same name and unit, in the order stored.
QVector<ClimateLimit> g_limitsForModel(const settingsT& settings, const QVector<StoredLimit>& stored);

// The stored limits with those of the model's data sets replaced by `edited` (limits on sets
// of other projects stay as they were).
QVector<StoredLimit> g_replaceModelLimits(
    const settingsT& settings, const QVector<StoredLimit>& stored, const QVector<ClimateLimit>& edited);

// The presets of the dialog. `unitHint` picks the data set a preset applies to first: the
// first shown set with that unit (and, among those, a name containing a nameHint).
struct LimitPreset {
    const char* title;    // translated in the context "LimitEpisodes"
    const char* unitHint; // UTF-8
    QStringList nameHints;
    LimitDirection direction;
    double value;
    qint64 minDurationMs;
};
QVector<LimitPreset> g_limitPresets();
QString g_limitPresetTitle(const LimitPreset& preset);
// The data set a preset applies to in the model, or -1 when none has its unit.
int g_presetDataSet(const settingsT& settings, const LimitPreset& preset);
