#pragma once

#include "platform/report/ReportDataSource.h"

#include <QPointer>

namespace data {
class DataSet;
class Field;
} // namespace data

namespace report {

// A dataset of the program as a report reads it: its name, its fields' display texts
// (so the field descriptors decide how numbers look), raw values and blob bytes.
class DataSetReportSource : public ReportDataSource {
public:
    explicit DataSetReportSource(data::DataSet &dataSet);

    QString name() const override;
    QStringList fieldNames() const override;
    void first() override;
    void next() override;
    bool eof() const override;
    QString displayText(const QString &field) const override;
    QVariant value(const QString &field) const override;
    QByteArray blob(const QString &field) const override;

private:
    data::Field &field(const QString &name) const;

    QPointer<data::DataSet> dataSet_;
};

} // namespace report
