#pragma once

// Window title and recent-projects rules of the main window, as plain functions.

#include <QString>
#include <QStringList>

constexpr int MAX_RECENT_PROJECTS = 16;
// Paths longer than this are shortened to "..." and their last 75 characters.
constexpr int TITLE_PATH_LIMIT = 80;
constexpr int TITLE_PATH_TAIL = 75;

// "Lumentrax - <path> [*]", with a long path cut at the front so its file name stays visible.
QString projectTitle(const QString& path);

// Whether a title shows a project file, i.e. the project has been saved or opened once;
// auto-save only ever saves such a project.
bool titleShowsProjectFile(const QString& title);

// One tick of auto-save with the window's tick counter: returns whether to save now. The save
// is due on the 90th consecutive tick that finds the project modified, and only while the
// pointer is over the chart; until then each tick tries again. A project without a file is
// never saved this way (that would open a file dialog), but its counter still starts over.
constexpr qint32 AUTO_SAVE_TICKS = 90;
bool autoSaveTick(qint32& counter, bool modified, bool pointerOverChart, const QString& title);

// Where the file dialogs of imports and projects start: the directory last used (stored), else
// the program's own directory; but the program's own directory only while the user may write
// to it (after an install it belongs to the system), the home directory otherwise.
QString startDirectory(const QString& stored, const QString& appDir, bool appDirWritable, const QString& home);

// The recent list after path was opened or saved: newest first, no duplicates (exact,
// case-sensitive), at most MAX_RECENT_PROJECTS entries.
QStringList recentProjectsAfter(QStringList recent, const QString& path);
