/*
 * Adds write-back to a SQL dataset through the insert, modify, delete and refresh SQL texts. Named
 * parameters in those texts are bound from the row's data-field values. internalPost runs the
 * insert or modify text and, when a refresh text exists, reads the row back into the same values.
 * A generator link can fill a key field either when a record is created or at post time. canModify
 * is true only when the dataset is not read-only and at least one write text is set.
 */
#include "platform/data/EditableDataSet.h"

#include "platform/data/DataError.h"
#include "platform/fb/FbStatement.h"

#include <QRegularExpression>

namespace data {

EditableDataSet::EditableDataSet(QObject *parent) : SqlDataSet(parent) {}

EditableDataSet::~EditableDataSet() = default;

bool EditableDataSet::canModify() const {
    return !readOnly() && (!insertSql_.isEmpty() || !modifySql_.isEmpty() || !deleteSql_.isEmpty());
}

qlonglong EditableDataSet::nextGeneratorValue() {
    // The generator name is spliced into the SQL text, so only a plain identifier is accepted:
    // "GEN_ORDERS" passes, while "A B" is rejected.
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!ident.match(generator_.generator).hasMatch())
        raiseDataError(QStringLiteral("Invalid generator name '%1'").arg(generator_.generator), name());
    Database &db = checkedDatabase();
    Transaction &tr = checkedTransaction();
    // GEN_ID advances the generator by incrementBy and returns the new value: at 41 with
    // incrementBy 1 it yields 42.
    fb::Statement st(db.attachment(), tr.handle(),
                     QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE")
                         .arg(generator_.generator)
                         .arg(generator_.incrementBy));
    st.open();
    if (!st.fetch())
        raiseDataError(QStringLiteral("Generator %1 gave no value").arg(generator_.generator), name());
    const qlonglong v = st.value(0).toLongLong();
    st.close();
    return v;
}

void EditableDataSet::doOnNewRecord() {
    // With OnNewRecord, the key is filled before the base new-record handling runs.
    if (!generator_.field.isEmpty() && !generator_.generator.isEmpty() &&
        generator_.applyEvent == GeneratorLink::ApplyEvent::OnNewRecord)
        fieldByName(generator_.field).setValue(nextGeneratorValue());
    SqlDataSet::doOnNewRecord();
}

void EditableDataSet::doBeforePost() {
    SqlDataSet::doBeforePost();
    // With OnPost, only inserts are filled, and only while the field is still null, so a key the
    // user typed is kept.
    if (state() == DataSetState::Insert && !generator_.field.isEmpty() && !generator_.generator.isEmpty() &&
        generator_.applyEvent == GeneratorLink::ApplyEvent::OnPost && fieldByName(generator_.field).isNull())
        fieldByName(generator_.field).setValue(nextGeneratorValue());
}

void EditableDataSet::runWrite(const QStringList &sql, const std::vector<QVariant> &values,
                               const std::vector<QVariant> *old) {
    Database &db = checkedDatabase();
    Transaction &tr = checkedTransaction();
    fb::Statement st(db.attachment(), tr.handle(), sql.join('\n'));
    bindParams(st, [&](const QString &param, QVariant &v) {
        // "OLD_ID" binds field ID from the pre-edit values, or from the current values when no old
        // row is given. A name that matches no OLD_ field falls through and is tried as a whole
        // field name.
        if (param.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) {
            if (Field *f = findField(param.mid(4)); f && f->fieldKind() == FieldKind::Data) {
                const auto &src = old ? *old : values;
                v = src[size_t(f->index())];
                return true;
            }
        }
        if (Field *f = findField(param); f && f->fieldKind() == FieldKind::Data) {
            // Values are indexed by field index; lookup and calculated fields never bind, and
            // false leaves the parameter to bindParams.
            v = values[size_t(f->index())];
            return true;
        }
        return false;
    });
    st.execute();
}

bool EditableDataSet::readRow(const std::vector<QVariant> &values, const std::vector<QVariant> *old,
                              std::vector<QVariant> &out) {
    Database &db = checkedDatabase();
    Transaction &tr = checkedTransaction();
    fb::Statement st(db.attachment(), tr.handle(), refreshSql_.join('\n'));
    bindParams(st, [&](const QString &param, QVariant &v) {
        const bool isOld = param.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        // OLD_ and plain names both bind the current values here.
        if (Field *f = findField(isOld ? param.mid(4) : param); f && f->fieldKind() == FieldKind::Data) {
            // After a write the row's key is its new value, whichever name the text uses.
            v = values[size_t(f->index())];
            return true;
        }
        return false;
    });
    Q_UNUSED(old);
    st.open();
    // With no row found, false is returned and out is left untouched.
    if (!st.fetch())
        return false;
    for (int c = 0; c < st.columnCount(); ++c) {
        const auto &col = st.columns()[size_t(c)];
        // Result columns map to fields by alias, else by name; columns with no matching data field
        // are skipped.
        Field *f = findField(col.alias.isEmpty() ? col.name : col.alias);
        if (!f || f->fieldKind() != FieldKind::Data)
            continue;
        QVariant v = st.value(c);
        // CHAR values lose their trailing blanks: "AB  " becomes "AB".
        if (col.type == fb::SqlType::Char && v.typeId() == QMetaType::QString) {
            QString s = v.toString();
            while (s.endsWith(' '))
                s.chop(1);
            v = s;
        }
        out[size_t(f->index())] = v;
    }
    st.close();
    return true;
}

void EditableDataSet::internalPost(bool inserting, std::vector<QVariant> &values,
                                   const std::vector<QVariant> *old) {
    const QStringList &sql = inserting ? insertSql_ : modifySql_;
    // A text of only whitespace counts as missing.
    if (sql.join(QString()).trimmed().isEmpty())
        raiseDataError(inserting ? QStringLiteral("Cannot insert into dataset. (No insert query)")
                                 : QStringLiteral("Cannot update. (No update query)"),
                       name());
    runWrite(sql, values, old);
    if (!refreshSql_.join(QString()).trimmed().isEmpty())
        readRow(values, old, values);
}

void EditableDataSet::internalDelete(const std::vector<QVariant> &values) {
    if (deleteSql_.join(QString()).trimmed().isEmpty())
        raiseDataError(QStringLiteral("Cannot delete from dataset. (No delete query)"), name());
    // The row is passed as its own old values, so OLD_ID and ID bind the same value.
    runWrite(deleteSql_, values, &values);
}

void EditableDataSet::refreshRow() {
    checkActive();
    checkBrowseMode();
    // Without refresh text or a current row, nothing happens.
    if (refreshSql_.join(QString()).trimmed().isEmpty() || currentRow() < 0)
        return;
    auto &values = currentRowValues();
    // The reread works on a copy, so the row changes only when a row was actually found.
    std::vector<QVariant> copy = values;
    if (readRow(copy, &copy, copy)) {
        values = std::move(copy);
        rowContentChanged(currentRow());
    }
}

} // namespace data
