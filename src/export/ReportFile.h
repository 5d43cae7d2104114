#pragma once

// Where the lines of --report go: a file, put in place when the run ends (regular files only,
// never through a link), or standard output with "-". Standard output then carries the JSON
// lines alone: the result lines move to standard error.

#include <QString>
#include <QStringList>

#include <memory>

class StagedFile;

class ReportFile {
public:
    ReportFile();
    ~ReportFile();
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    // False with the reason when the file cannot be written.
    bool open(const QString& path, QString* error);
    // One line; the first write error is kept for finish().
    void write(const QString& line);
    // The line of an input, from what the helper made of it.
    void writeOutcome(bool ok, const QString& line, const QString& input, const QString& message);
    // The inputs of a --join run, named in its failure line.
    void setJoined(const QStringList& inputs) { joined_ = inputs; }
    // Puts the file in place; false with the reason when anything failed.
    bool finish(QString* error);

private:
    QString path_;
    std::unique_ptr<StagedFile> file_;
    int fd_ = -1; // standard output, moved aside
    bool failed_ = false;
    QString reason_;
    QStringList joined_;
};
