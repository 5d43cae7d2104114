#pragma once

class QFile;
class QString;

// Opens `path` read-only when it is a regular file; false for anything else (missing,
// unreadable, a directory, a FIFO, a device), with errno set (EINVAL for a file that is not
// regular). A FIFO opened the plain way blocks until a writer comes, so the file is opened
// without waiting, checked, and only then handed to `file`, which closes it. `file` keeps
// `path` as its name.
bool openRegularFile(QFile& file, const QString& path);
