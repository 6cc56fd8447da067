/*
 * Adapts a data::DataSet to the report data-source interface through a QPointer, so a destroyed
 * dataset is detected instead of dangling. When the dataset is gone, name() and fieldNames()
 * return empty values, while navigation and field access throw ReportError. first() opens a closed
 * dataset, and eof() counts a closed dataset as finished. Values and display texts come back empty
 * while the dataset is closed or has no rows.
 */
#include "platform/report/DataSetReportSource.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/report/ReportError.h"

namespace report {

DataSetReportSource::DataSetReportSource(data::DataSet &dataSet) : dataSet_(&dataSet) {}

namespace {

data::DataSet &alive(const QPointer<data::DataSet> &ds) {
    if (!ds)
        throw ReportError(QStringLiteral("El conjunto de datos del informe ya no existe"));
    return *ds;
}

} // namespace

QString DataSetReportSource::name() const {
    return dataSet_ ? dataSet_->name() : QString();
}

QStringList DataSetReportSource::fieldNames() const {
    return dataSet_ ? dataSet_->fieldNames() : QStringList();
}

void DataSetReportSource::first() {
    data::DataSet &ds = alive(dataSet_);
    if (!ds.active())
        ds.open();
    ds.first();
}

void DataSetReportSource::next() {
    alive(dataSet_).next();
}

bool DataSetReportSource::eof() const {
    const data::DataSet &ds = alive(dataSet_);
    return !ds.active() || ds.eof();
}

data::Field &DataSetReportSource::field(const QString &name) const {
    // Looked up each time: a dataset may replace its fields while closed.
    data::Field *f = alive(dataSet_).findField(name);
    if (!f)
        throw ReportError(QStringLiteral("El campo \"%1\" no existe en \"%2\"").arg(name, dataSet_->name()));
    return *f;
}

QString DataSetReportSource::displayText(const QString &name) const {
    data::Field &f = field(name);
    // The field lookup runs first, so an unknown name throws even when the dataset is closed or
    // has no rows.
    return dataSet_->active() && !dataSet_->isEmpty() ? f.displayText() : QString();
}

QVariant DataSetReportSource::value(const QString &name) const {
    data::Field &f = field(name);
    return dataSet_->active() && !dataSet_->isEmpty() ? f.value() : QVariant();
}

QByteArray DataSetReportSource::blob(const QString &name) const {
    // Blob bytes come from the raw value, so a closed or empty dataset gives an empty array.
    return value(name).toByteArray();
}

} // namespace report
