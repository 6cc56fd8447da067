#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace ui {

// A Windows ini file, read and written the way the Windows profile functions
// do, so that files shared with the family's other programs keep their form:
//  - "[Section]" lines open sections; "key=value" lines inside them hold
//    values; lines starting with ';' are comments; anything else is kept and
//    ignored. Section and key names are looked up without regard to case.
//  - Names and values are read with the blanks around them removed, and a
//    value enclosed in a pair of matching quotes (' or ") loses them.
//  - A write changes only the line of that key (the text up to the '=' and
//    the blanks after it are kept); a new key goes after the last key of its
//    section; a new section goes at the end, after a blank line. Every other
//    byte of the file stays as it was, line ends included; new lines end with
//    the file's own line end (CR LF for a new file).
//  - Text is Windows-1252 (ANSI), as the original files are; a character the
//    code page cannot hold is written as '?'.
// Each write goes to disk at once (as the profile functions do) unless
// auto-flush is turned off, in which case updateFile() writes. A missing file
// reads as empty; a file that cannot be written raises std::runtime_error.
class IniFile {
public:
    explicit IniFile(QString fileName);

    const QString &fileName() const { return fileName_; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    // Decimal, or hexadecimal with "0x" or "$"; the default when not a number.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // An integer: non-zero is true.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    // The value exactly as written after the '=' (blanks around it removed,
    // quotes kept); found tells whether the key exists.
    QString readRaw(const QString &section, const QString &key, bool *found = nullptr) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value); // "1" or "0"

    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    QStringList readSections() const;                            // in file order
    QStringList readSection(const QString &section) const;       // key names, in file order
    QStringList readSectionValues(const QString &section) const; // "key=value" lines, in file order
    void eraseSection(const QString &section);
    void deleteKey(const QString &section, const QString &key);

    void setAutoFlush(bool on) { autoFlush_ = on; }
    void updateFile();
    // The file's bytes as they would be written now.
    QByteArray contents() const;

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        QByteArray raw; // without its line end
        QByteArray eol;
        Kind kind = Kind::Other;
        QString name;       // section or key name
        QString value;      // key value, trimmed, quotes kept
        int valueStart = 0; // byte offset of the value (after '=' and blanks)
    };

    static void parse(Line &line);
    // Index of the first header of section, -1 if none; end = index past its last line.
    int findSection(const QString &section, int *end = nullptr) const;
    int findKey(const QString &section, const QString &key) const;
    void changed();
    QByteArray newLineEnd() const;

    QString fileName_;
    std::vector<Line> lines_;
    bool autoFlush_ = true;
};

} // namespace ui
