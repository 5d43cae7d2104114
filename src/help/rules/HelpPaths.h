#pragma once

#include <QString>
#include <QUrl>

// Where the help pages of a language lie, and what the help browser may load: only regular
// files below the language's help directory. The decision is made on canonical paths, so
// "..", symbolic links and absolute names cannot lead out of it.

// The help directory beside the program for a language value (0 English, 1 German,
// 2 French, 3 Italian); empty for any other value.
QString helpDirectory(const QString& appDir, quint32 language);

enum class HelpTargetKind {
    Page,     // a file below the help directory: file holds its canonical path
    External, // an http or https address, for the desktop's web browser
    Refused,  // anything else: outside the directory, missing, remote, another scheme
};

struct HelpTarget {
    HelpTargetKind kind = HelpTargetKind::Refused;
    QString file;
};

// Resolves link against base (the page that holds it; when base is empty, the help
// directory itself) and decides what it is.
HelpTarget resolveHelpTarget(const QString& helpDir, const QUrl& base, const QUrl& link);

// The canonical path of path when it is a regular file below helpDir (both resolved through
// their symbolic links), otherwise empty.
QString helpFileInside(const QString& helpDir, const QString& path);
