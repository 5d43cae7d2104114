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

// ---- Texts from files in the files and lines the program writes ---------------------------

// The title to hand to the toolkit's SVG generator, which writes it between <title> tags as
// it stands: '&', '<', '>' and quotes as character references.
QString g_svgTitleText(const QString& title);

// UTF-8 bytes of an XML document with every character that XML 1.0 does not allow in it (or
// that no glyph shows) replaced by a visible stand-in, so that names holding control
// characters neither break the document nor vanish: a C0 control other than tab, line feed
// and carriage return becomes its control picture (U+2400 + code, ESC as U+241B), DEL
// U+2421, a C1 control, U+FFFE, U+FFFF and every byte that is no UTF-8 (a lone surrogate, an
// overlong form, a cut sequence) U+FFFD. Markup is not touched: the toolkit's generator
// escapes what it writes as text itself.
QByteArray g_xmlCharacters(const QByteArray& utf8);

// A text cell of a CSV file: a text that a spreadsheet would take as a formula (it starts
// with '=', '+', '-', '@', a tab or a carriage return) gets a leading apostrophe, which the
// spreadsheet shows as text. Numbers are no text cells and are written as they are.
QString g_csvTextCell(const QString& text);

// A text for one line of a terminal: every control character (C0, DEL, C1) shown as an
// escape, "\n", "\r", "\t" or "\xHH" (ESC as "\x1b"), so that a name can neither break the
// line nor send the terminal a command. Everything else, backslashes too, stays as it is, so
// applying it twice changes nothing.
QString g_terminalText(const QString& text);
