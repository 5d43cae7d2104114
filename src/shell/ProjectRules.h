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

// The recent list after path was opened or saved: newest first, no duplicates (exact,
// case-sensitive), at most MAX_RECENT_PROJECTS entries.
QStringList recentProjectsAfter(QStringList recent, const QString& path);
