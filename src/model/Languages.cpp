/*
 * Maps a language number to its short name through one table; both catalogue lookups share a
 * helper that builds paths from that name.
 */
#include "Languages.h"

namespace {

const struct {
    quint32 language;
    const char* name;
} kNames[] = {
    {LANGUAGE_ENGLISH, "en"},
    {LANGUAGE_GERMAN, "de"},
    {LANGUAGE_FRENCH, "fr"},
    {LANGUAGE_ITALIAN, "it"},
};

QString catalogue(const char* base, quint32 language)
{
    // French and Italian have names too, so without this test they would get a path as well.
    if (language != LANGUAGE_GERMAN)
        return QString();
    return QStringLiteral(":/new/prefix1/resources/%1_%2.qm").arg(QLatin1String(base), languageName(language));
}

} // namespace

QString languageName(quint32 language)
{
    for (const auto& n : kNames) {
        if (n.language == language)
            return QLatin1String(n.name);
    }
    // Reached by numbers outside the table, such as 4.
    return QString();
}

QString programCatalogue(quint32 language)
{
    return catalogue("Lumentrax", language);
}

QString toolkitCatalogue(quint32 language)
{
    return catalogue("qtbase", language);
}
