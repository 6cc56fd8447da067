#pragma once

#include <QSaveFile>
#include <QString>

namespace report {

// A file written whole or not at all; failures are ReportErrors naming the file.
class OutputFile {
public:
    explicit OutputFile(const QString &fileName);
    QSaveFile &device() { return file_; }
    void write(const QByteArray &bytes);
    void commit();

private:
    QSaveFile file_;
};

} // namespace report
