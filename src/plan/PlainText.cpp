#include "PlainText.h"

#include <QLatin1String>

#include <algorithm>

QString g_literalMarkupText(const QString& text)
{
    const auto isMarkup
        = [](QChar c) { return c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('&'); };
    if (std::none_of(text.begin(), text.end(), isMarkup))
        return text;
    return QLatin1String("<qt>") + text.toHtmlEscaped();
}

QString g_literalMnemonicText(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('&'), QLatin1String("&&"));
    return doubled;
}
