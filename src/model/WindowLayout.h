#pragma once

// The geometry and tool-bar layout of a window as the settings file keeps them (the bytes the toolkit's main
// window saves of itself), checked before the toolkit reads it. The toolkit trusts the counts
// it finds there: a tool-bar line that claims half a billion tool bars keeps it reading past
// the end for minutes, at every start, and a floating tool bar far off the screens gets a
// window buffer of gigabytes. Our windows have tool bars and no dock widgets, so
// only that shape is taken, with counts that fit the bytes; anything else is left out and the
// window keeps its built-in layout.

#include <QByteArray>

// True when state is a layout of the toolkit's form (version 0) with no dock widgets, at most
// a few tool-bar lines of a few tool bars each, floating ones of a tool bar's size near the
// screens, and nothing after them.
bool windowStateReadable(const QByteArray& state);

// True when geometry is the toolkit's window geometry (versions 1 to 3, of its exact size)
// whose rectangles lie within reach of the screens and have sizes a window can have. The
// toolkit takes a rectangle from top -2^31 to bottom 907 as valid, and its height overflows.
bool windowGeometryReadable(const QByteArray& geometry);
