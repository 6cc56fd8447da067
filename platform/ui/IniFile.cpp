/*
 * Keeps an INI file as its lines in file order. Each line holds its raw Windows-1252 bytes, its
 * line end, and a parsed kind, name and value, so an edit touches only the affected lines and
 * contents() rebuilds everything else byte for byte. Section and key lookups ignore case and use
 * the first match. Every change calls changed(), which writes the whole file through QSaveFile
 * when autoFlush_ is set. updateFile throws runtime_error when writing fails.
 */
#include "platform/ui/IniFile.h"

#include "platform/ui/Windows1252.h"

#include <QFile>
#include <QSaveFile>

#include <stdexcept>

namespace ui {

namespace {

bool sameName(const QString &a, const QString &b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Strips one matching pair of quotes: "'abc'" gives abc, while "\"x" and a single quote character
// are returned unchanged.
QString unquoted(const QString &value) {
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

// Blanks are tested on raw bytes, for computing valueStart.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

} // namespace

IniFile::IniFile(QString fileName) : fileName_(std::move(fileName)) {
    QFile file(fileName_);
    // A missing or unreadable file leaves no lines; the file name is kept for later writes.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray data = file.readAll();
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype nl = data.indexOf('\n', start);
        Line line;
        if (nl < 0) {
            line.raw = data.mid(start);
            start = data.size();
        } else {
            qsizetype end = nl;
            // A CR before the LF is kept as part of the line end. A last line with no newline gets
            // an empty eol; for example, "a\r\nb" gives "a" with CR LF and "b" with no line end.
            if (end > start && data[end - 1] == '\r') {
                --end;
                line.eol = QByteArrayLiteral("\r\n");
            } else {
                line.eol = QByteArrayLiteral("\n");
            }
            line.raw = data.mid(start, end - start);
            start = nl + 1;
        }
        parse(line);
        lines_.push_back(std::move(line));
    }
}

void IniFile::parse(Line &line) {
    line.kind = Kind::Other;
    line.name.clear();
    line.value.clear();
    const QString text = fromWindows1252(line.raw);
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1Char('['))) {
        qsizetype close = trimmed.indexOf(QLatin1Char(']'));
        line.kind = Kind::Section;
        // "[ Main ] x" gives the name "Main"; a header with no ']' takes the rest of the line as
        // its name.
        line.name = (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
        return;
    }
    // Blank lines and lines starting with ';' stay Other, as do lines with no '=' or an empty
    // name.
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
        return;
    // The first '=' splits the line, so a value may itself contain '='.
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (eq < 0)
        return;
    const QString name = text.left(eq).trimmed();
    if (name.isEmpty())
        return;
    line.kind = Kind::Key;
    line.name = name;
    line.value = text.mid(eq + 1).trimmed();
    // valueStart skips the blanks after '=', so a rewrite keeps the name, the '=' and the spacing.
    // For example, raw "Port = 80" has '=' at 5 and gives valueStart 7.
    int pos = static_cast<int>(eq) + 1;
    while (pos < line.raw.size() && isBlank(line.raw[pos]))
        ++pos;
    line.valueStart = pos;
}

// end becomes the index of the next section header, or the line count if there is none.
int IniFile::findSection(const QString &section, int *end) const {
    const int count = static_cast<int>(lines_.size());
    for (int i = 0; i < count; ++i) {
        if (lines_[i].kind == Kind::Section && sameName(lines_[i].name, section)) {
            if (end) {
                int j = i + 1;
                while (j < count && lines_[j].kind != Kind::Section)
                    ++j;
                *end = j;
            }
            return i;
        }
    }
    return -1;
}

int IniFile::findKey(const QString &section, const QString &key) const {
    int end = 0;
    const int start = findSection(section, &end);
    if (start < 0)
        return -1;
    for (int i = start + 1; i < end; ++i) {
        // Stored names are already trimmed, so only the key asked for needs trimming.
        if (lines_[i].kind == Kind::Key && sameName(lines_[i].name, key.trimmed()))
            return i;
    }
    return -1;
}

QString IniFile::readRaw(const QString &section, const QString &key, bool *found) const {
    const int i = findKey(section, key);
    if (found)
        *found = i >= 0;
    return i >= 0 ? lines_[i].value : QString();
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const {
    bool found = false;
    const QString raw = readRaw(section, key, &found);
    // A missing key gives the default. A key that is present but empty gives an empty string, not
    // the default.
    return found ? unquoted(raw) : defaultValue;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const {
    // A missing key and an empty value both end up as an empty text here and return defaultValue.
    const QString text = readString(section, key).trimmed();
    if (text.isEmpty())
        return defaultValue;
    bool ok = false;
    int value = 0;
    // "0x1F" and "$1F" both give 31. Hex is read unsigned and then cast, so "0xFFFFFFFF" gives -1.
    // Text that cannot be parsed gives defaultValue.
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = static_cast<int>(text.mid(2).toUInt(&ok, 16));
    else if (text.startsWith(QLatin1Char('$')))
        value = static_cast<int>(text.mid(1).toUInt(&ok, 16));
    else
        value = text.toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const {
    // Any nonzero integer is true; unparsable text returns defaultValue.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

// New lines copy the first line end found in the file; a file with none gets CR LF.
QByteArray IniFile::newLineEnd() const {
    for (const Line &line : lines_) {
        if (!line.eol.isEmpty())
            return line.eol;
    }
    return QByteArrayLiteral("\r\n");
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value) {
    const QByteArray encodedValue = toWindows1252(value);
    const int existing = findKey(section, key);
    if (existing >= 0) {
        Line &line = lines_[existing];
        // Everything from valueStart to the end of the line is replaced. Parsing again refreshes
        // the line's cached value.
        line.raw = line.raw.left(line.valueStart) + encodedValue;
        parse(line);
        changed();
        return;
    }
    const QByteArray eol = newLineEnd();
    Line keyLine;
    keyLine.raw = toWindows1252(key.trimmed()) + '=' + encodedValue;
    keyLine.eol = eol;
    parse(keyLine);

    int end = 0;
    const int start = findSection(section, &end);
    if (start >= 0) {
        int at = start + 1;
        // The new key goes after the section's last key, so comments and blank lines that trail
        // the keys stay below it. In an empty section it goes right after the header.
        for (int i = start + 1; i < end; ++i) {
            if (lines_[i].kind == Kind::Key)
                at = i + 1;
        }
        // The line before the insertion point may be a final line with no line end; giving it one
        // keeps the new line from joining it.
        if (lines_[at - 1].eol.isEmpty())
            lines_[at - 1].eol = eol;
        lines_.insert(lines_.begin() + at, std::move(keyLine));
    } else {
        if (!lines_.empty()) {
            if (lines_.back().eol.isEmpty())
                lines_.back().eol = eol;
            // A new section is separated from the text above by a blank line, unless the last line
            // is already blank.
            if (!fromWindows1252(lines_.back().raw).trimmed().isEmpty()) {
                Line blank;
                blank.eol = eol;
                lines_.push_back(blank);
            }
        }
        Line header;
        header.raw = '[' + toWindows1252(section.trimmed()) + ']';
        header.eol = eol;
        parse(header);
        lines_.push_back(std::move(header));
        lines_.push_back(std::move(keyLine));
    }
    changed();
}

void IniFile::writeInteger(const QString &section, const QString &key, int value) {
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::sectionExists(const QString &section) const {
    return findSection(section) >= 0;
}

bool IniFile::valueExists(const QString &section, const QString &key) const {
    return findKey(section, key) >= 0;
}

QStringList IniFile::readSections() const {
    QStringList names;
    for (const Line &line : lines_) {
        if (line.kind != Kind::Section)
            continue;
        bool seen = false;
        // Names that differ only in case are listed once, with the spelling of the first
        // occurrence.
        for (const QString &n : names)
            seen = seen || sameName(n, line.name);
        if (!seen)
            names << line.name;
    }
    return names;
}

QStringList IniFile::readSection(const QString &section) const {
    QStringList keys;
    int end = 0;
    const int start = findSection(section, &end);
    // When the section is missing, start is -1 and the loop body never runs.
    for (int i = start + 1; start >= 0 && i < end; ++i) {
        if (lines_[i].kind == Kind::Key)
            keys << lines_[i].name;
    }
    return keys;
}

QStringList IniFile::readSectionValues(const QString &section) const {
    QStringList values;
    int end = 0;
    const int start = findSection(section, &end);
    for (int i = start + 1; start >= 0 && i < end; ++i) {
        if (lines_[i].kind == Kind::Key)
            values << lines_[i].name + QLatin1Char('=') + unquoted(lines_[i].value);
    }
    return values;
}

void IniFile::eraseSection(const QString &section) {
    bool erased = false;
    int end = 0;
    // findSection returns only the first match, so the loop repeats until every section of that
    // name is gone, each with all its lines up to the next header.
    for (int start = findSection(section, &end); start >= 0; start = findSection(section, &end)) {
        lines_.erase(lines_.begin() + start, lines_.begin() + end);
        erased = true;
    }
    // The file is written only if something was removed.
    if (erased)
        changed();
}

void IniFile::deleteKey(const QString &section, const QString &key) {
    const int i = findKey(section, key);
    if (i < 0)
        return;
    // Only the first matching key of the first matching section is removed.
    lines_.erase(lines_.begin() + i);
    changed();
}

QByteArray IniFile::contents() const {
    QByteArray data;
    for (const Line &line : lines_)
        data += line.raw + line.eol;
    return data;
}

void IniFile::changed() {
    if (autoFlush_)
        updateFile();
}

void IniFile::updateFile() {
    QSaveFile file(fileName_);
    // QSaveFile writes to a temporary file that commit puts in place of the target. A failure in
    // open, write or commit throws.
    if (!file.open(QIODevice::WriteOnly) || file.write(contents()) < 0 || !file.commit()) {
        throw std::runtime_error(("No se puede escribir en el fichero " + fileName_).toStdString());
    }
}

} // namespace ui
