/*
 * Owns one database connection, the transaction bound to it and a statement used to run setup SQL.
 * The constructor creates all three as children of the module and links them so that the database
 * and the statement both use that transaction. Conectar reopens the connection with new
 * credentials, runs the setup steps when the user is SYSDBA, and leaves the transaction active.
 * ConfirmarCambios commit-retains the pending work. DataModuleDestroy, which the destructor also
 * runs, commits and then closes.
 */
#include "framework/ModuloSesion.h"

#include "database/ProcedimientoAsignacion.h"
#include "platform/data/Database.h"
#include "platform/data/SqlStatement.h"
#include "platform/data/Transaction.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>

// Null until the first TDatosSesion is built; any later instances leave it pointing at the first
// one.
TDatosSesion *DatosSesion = nullptr;

TDatosSesion::TDatosSesion(QObject *parent) : QObject(parent) {
    setObjectName(QStringLiteral("DatosSesion"));
    BaseDatosVelquor = new data::Database(this);
    BaseDatosVelquor->setObjectName(QStringLiteral("BaseDatosVelquor"));
    BaseDatosVelquor->setSqlDialect(1);
    IBTransaccion = new data::Transaction(this);
    IBTransaccion->setObjectName(QStringLiteral("IBTransaccion"));
    IBTransaccion->setDefaultDatabase(BaseDatosVelquor);
    IBTransaccion->setParams(
        {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    IBTransaccion->setDefaultAction(data::Transaction::Action::Commit);
    // ConfirmarCambios finds the pending work through the database's default transaction, so this
    // link must stay in place for that method to commit anything.
    BaseDatosVelquor->setDefaultTransaction(IBTransaccion);
    ActualizarBD = new data::SqlStatement(this);
    ActualizarBD->setObjectName(QStringLiteral("ActualizarBD"));
    ActualizarBD->setDatabase(BaseDatosVelquor);
    ActualizarBD->setTransaction(IBTransaccion);
    if (!DatosSesion)
        DatosSesion = this;
}

TDatosSesion::~TDatosSesion() {
    DataModuleDestroy();
    if (DatosSesion == this)
        DatosSesion = nullptr;
}

QString TDatosSesion::TextoProcedimientoAsignacion() {
    return ProcedimientoAsignacion::texto();
}

void TDatosSesion::Conectar(const QString &BaseDatos, const QString &Usuario, const QString &Clave) {
    // Closing first lets a second call switch database or user. An error from open() reaches the
    // caller before any setup step runs.
    if (BaseDatosVelquor->connected())
        BaseDatosVelquor->close();
    BaseDatosVelquor->setDatabaseName(BaseDatos);
    BaseDatosVelquor->setParams(
        {QStringLiteral("USER_NAME=") + Usuario, QStringLiteral("PASSWORD=") + Clave});
    BaseDatosVelquor->open();

    if (Usuario == QLatin1String("SYSDBA")) {
        // Each step on its own: a database that refuses either still works
        // with whatever it holds.
        const QString Procedimiento = TextoProcedimientoAsignacion();
        if (!Procedimiento.isEmpty()) {
            try {
                // EjecutarInstalacion commits on its own, so a step that succeeded stays in place
                // even if the next step throws and is ignored.
                EjecutarInstalacion(Procedimiento);
            } catch (...) {
            }
        }
        try {
            EjecutarInstalacion(
                QStringLiteral("GRANT EXECUTE ON PROCEDURE PRASIGNARPTESALMACENZEMBRIO TO PUBLIC;"));
        } catch (...) {
        }
    }

    IBTransaccion->setDefaultDatabase(BaseDatosVelquor);
    // Whichever path was taken, Conectar leaves the transaction active, because ConfirmarCambios
    // returns false without one.
    if (!IBTransaccion->inTransaction())
        IBTransaccion->startTransaction();
}

void TDatosSesion::EjecutarInstalacion(const QString &Sql) {
    IBTransaccion->setDefaultDatabase(BaseDatosVelquor);
    if (!IBTransaccion->inTransaction())
        IBTransaccion->startTransaction();
    // Closing before the text is set clears any earlier statement, and closing after it releases
    // the statement before the commit.
    ActualizarBD->close();
    ActualizarBD->setSqlText(Sql);
    ActualizarBD->execQuery();
    ActualizarBD->close();
    if (IBTransaccion->inTransaction())
        IBTransaccion->commit();
}

bool TDatosSesion::ConfirmarCambios(bool Preguntar) {
    try {
        data::Transaction *Transaccion = BaseDatosVelquor->defaultTransaction();
        if (!Transaccion || !Transaccion->inTransaction())
            return false;
        if (Preguntar &&
            ui::showMessage(QStringLiteral("Confirmación"), QStringLiteral("¿ Confirmar cambios ?"),
                            QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return false;
        // commitRetaining makes the work permanent but keeps the transaction open, so later edits
        // need no new start.
        Transaccion->commitRetaining();
        return true;
    } catch (...) {
        return false;
    }
}

void TDatosSesion::DataModuleDestroy() {
    try {
        // Commits only when a transaction is active and the connection is open. A commit error is
        // shown to the user, and the close below is still attempted.
        if (IBTransaccion->inTransaction() && BaseDatosVelquor->connected())
            IBTransaccion->commit();
    } catch (const std::exception &E) {
        try {
            ui::showMessage(QCoreApplication::applicationName(), QString::fromUtf8(E.what()));
        } catch (...) {
        }
    }
    try {
        if (BaseDatosVelquor->connected())
            BaseDatosVelquor->close();
    } catch (...) {
    }
}
