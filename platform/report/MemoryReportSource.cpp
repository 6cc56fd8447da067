/*
 * Holds the rows in a list with a cursor into it. Field names are looked up without regard to
 * case, through an index keyed by the upper-cased name. When two field names differ only in case,
 * the later one's column wins.
 */
#include "platform/report/MemoryReportSource.h"

#include "platform/report/ReportError.h"

namespace report {

MemoryReportSource::MemoryReportSource(QString name, QStringList fields)
    : name_(std::move(name)), fields_(std::move(fields)) {
    for (int i = 0; i < fields_.size(); ++i)
        index_.insert(fields_[i].toUpper(), i);
}

void MemoryReportSource::addRow(const QVariantList &values, const QStringList &display) {
    // Each row must carry one value per field, and a display list, if given, must match as well. A
    // mismatch throws and the row is not added.
    if (values.size() != fields_.size() || (!display.isEmpty() && display.size() != fields_.size()))
        throw ReportError(
            QStringLiteral("Fila con un número de valores distinto al de campos en \"%1\"").arg(name_));
    rows_.append({values, display});
}

void MemoryReportSource::clear() {
    rows_.clear();
    row_ = 0;
}

int MemoryReportSource::column(const QString &field) const {
    const auto it = index_.constFind(field.toUpper());
    if (it == index_.constEnd())
        throw ReportError(QStringLiteral("El campo \"%1\" no existe en \"%2\"").arg(field, name_));
    return it.value();
}

QString MemoryReportSource::displayText(const QString &field) const {
    const int c = column(field);
    // The field is checked first, so an unknown name throws even at the end. Past the last row the
    // result is empty.
    if (eof())
        return {};
    const Row &r = rows_[row_];
    return r.display.isEmpty() ? r.values[c].toString() : r.display[c];
}

QVariant MemoryReportSource::value(const QString &field) const {
    const int c = column(field);
    return eof() ? QVariant() : rows_[row_].values[c];
}

} // namespace report
