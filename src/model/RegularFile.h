#pragma once

// Reading files from outside: only a regular file is opened, and it is opened without waiting
// (a FIFO opened the plain way blocks until a writer comes), looked at through the open
// descriptor and only then read, never beyond a limit the caller sets.

#include <QtGlobal>

class QByteArray;
class QFile;
class QString;

enum class Links {
    Follow, // a link to a regular file is read as that file
    Refuse, // a link is not opened (errno ELOOP)
};

// A regular file open read-only, closed when this goes. Where the path is no regular file
// (missing, unreadable, a directory, a FIFO, a device, or a link under Links::Refuse), isOpen()
// is false and error() the reason's errno: EINVAL for a file that is not regular.
class RegularFd {
public:
    RegularFd(const QString& path, Links links);
    ~RegularFd();
    RegularFd(const RegularFd&) = delete;
    RegularFd& operator=(const RegularFd&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    int error() const { return error_; }
    // The descriptor is the caller's from now on.
    int release();

private:
    int fd_ = -1;
    int error_ = 0;
};

enum class ReadStatus { Ok, TooLarge, Failed };

// Reads fd from where it stands to its end into *out, at most limit bytes: TooLarge when the
// file holds more (it may grow while it is read), Failed with errno in *error on a read error.
// *out is left empty unless Ok.
ReadStatus readBounded(int fd, qint64 limit, QByteArray* out, int* error = nullptr);

// Opens `path` read-only when it is a regular file (also through a link); false for anything
// else, with errno set as RegularFd::error(). `file` closes it and keeps `path` as its name.
bool openRegularFile(QFile& file, const QString& path);
