#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace data {
class Database;
class Transaction;
class SqlStatement;
} // namespace data

// The session data module: the program's one database connection and its one
// long transaction (read committed, record versions, no wait), made permanent
// with commit-retaining while the program runs and committed at its end.
class TDatosSesion : public QObject {
    Q_OBJECT
public:
    explicit TDatosSesion(QObject *parent = nullptr);
    ~TDatosSesion() override;

    data::Database *BaseDatosVelquor = nullptr;
    data::Transaction *IBTransaccion = nullptr;
    data::SqlStatement *ActualizarBD = nullptr;

    // Connects to BaseDatos (a file path or server:path) and starts the
    // transaction; the server administrator also installs the module's
    // procedure. Throws the connection's error.
    void Conectar(const QString &BaseDatos, const QString &Usuario, const QString &Clave);
    // Commit-retaining of the pending work, optionally after a question.
    // False when nothing was committed (no transaction, answer No, an error).
    bool ConfirmarCambios(bool Preguntar);
    // The end of the run: commit and disconnect.
    void DataModuleDestroy();

    // The installed procedure's text (CREATE OR ALTER PROCEDURE ...).
    static QString TextoProcedimientoAsignacion();

private:
    void EjecutarInstalacion(const QString &Sql);
};

extern TDatosSesion *DatosSesion;
