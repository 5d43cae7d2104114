#pragma once

// Texts that come from files (data set names, units, chart titles) are data. Two kinds of
// toolkit text would read them as something else: text items that take markup (the chart's
// legend entries, titles and axis titles always do; labels and tool tips do when the text
// looks like markup), where an image tag opens whatever file it names and other tags vanish;
// and buttons, check boxes and menu entries, where '&' marks the shortcut letter.

#include <QString>

// The text in the form a markup-reading item shows literally, whether it always reads markup
// or guesses. A text without '<', '>' and '&' is returned unchanged (the two readings agree
// on it); any other is escaped and given a leading <qt>, which makes a guessing item take it
// as markup too (escaping alone would show "&amp;" to an item that then guesses plain text).
// As in all markup, a run of blanks shows as one blank in the chart's items.
QString g_literalMarkupText(const QString& text);

// The text for a button, check box or menu entry: every '&' doubled, so none marks a
// shortcut and each shows as itself.
QString g_literalMnemonicText(const QString& text);
