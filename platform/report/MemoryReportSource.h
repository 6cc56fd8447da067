#pragma once

#include "platform/report/ReportDataSource.h"

#include <QHash>
#include <QList>
#include <QVariantList>

namespace report {

// A dataset held in memory: rows of values with an optional display text per cell.
class MemoryReportSource : public ReportDataSource {
public:
    MemoryReportSource(QString name, QStringList fields);

    // display may be empty (each value's own text is shown) or hold one text per field.
    void addRow(const QVariantList &values, const QStringList &display = {});
    void clear();

    QString name() const override { return name_; }
    QStringList fieldNames() const override { return fields_; }
    void first() override { row_ = 0; }
    void next() override {
        if (row_ < rows_.size())
            ++row_;
    }
    bool eof() const override { return row_ >= rows_.size(); }
    QString displayText(const QString &field) const override;
    QVariant value(const QString &field) const override;
    std::optional<int> recordCount() const override { return static_cast<int>(rows_.size()); }

private:
    struct Row {
        QVariantList values;
        QStringList display;
    };
    int column(const QString &field) const;

    QString name_;
    QStringList fields_;
    QHash<QString, int> index_;
    QList<Row> rows_;
    qsizetype row_ = 0;
};

} // namespace report
