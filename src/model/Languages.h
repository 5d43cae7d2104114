#pragma once

// The values of the "Language" preference and the names that go with them. The interface is
// English (the source language of every text) or German; French and Italian, stored by hand,
// keep the interface English and choose only the help pages of that language.

#include <QString>

constexpr quint32 LANGUAGE_ENGLISH = 0;
constexpr quint32 LANGUAGE_GERMAN = 1;
constexpr quint32 LANGUAGE_FRENCH = 2;
constexpr quint32 LANGUAGE_ITALIAN = 3;

// The two-letter name of a language, which names its help directory and its catalogues:
// "en", "de", "fr", "it"; empty for any other value.
QString languageName(quint32 language);

// The compiled-in catalogues that show the interface in a language, the program's own and the
// toolkit's (":/new/prefix1/resources/Lumentrax_de.qm" and ".../qtbase_de.qm"); empty for
// English and for the languages of the help pages only.
QString programCatalogue(quint32 language);
QString toolkitCatalogue(quint32 language);
