#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace report {

// What a report reads from a dataset. The main dataset is walked with first/next/eof;
// the others print their current row. Field names are matched without regard to case.
class ReportDataSource {
public:
    virtual ~ReportDataSource() = default;

    virtual QString name() const = 0;
    virtual QStringList fieldNames() const = 0;

    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;

    // The text the field shows (its display formatting applied).
    virtual QString displayText(const QString &field) const = 0;
    // The raw value, for sums and counts.
    virtual QVariant value(const QString &field) const = 0;
    // Bytes of a blob field, for pictures.
    virtual QByteArray blob(const QString &field) const { return value(field).toByteArray(); }
    // The number of records when the dataset knows it.
    virtual std::optional<int> recordCount() const { return std::nullopt; }

    bool hasField(const QString &field) const { return fieldNames().contains(field, Qt::CaseInsensitive); }
};

} // namespace report
