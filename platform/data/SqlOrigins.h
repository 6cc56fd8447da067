#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace data {

// Reads, from the text of a SELECT, where its output columns come from, so
// that a field's Origin reads as the statement writes it ("ALIAS.COLUMN").
class SqlOrigins {
public:
    explicit SqlOrigins(const QString &selectSql);

    // Origin of an output column: `outputName` its name in the result,
    // `relation`/`column` what the server describes (empty relation for an
    // expression). Empty when the column is an expression.
    QString origin(const QString &outputName, const QString &relation, const QString &column) const;

private:
    std::map<QString, QString> direct_;    // upper output name -> "Q.COL"
    QStringList starQualifiers_;           // "Q" of each "Q.*" item
    std::map<QString, QStringList> alias_; // upper relation -> aliases in FROM
    std::map<QString, QString> relationOfAlias_;
};

} // namespace data
