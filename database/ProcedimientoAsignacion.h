#pragma once

#include <QString>

namespace fb {
class Attachment;
}

// PRASIGNARPTESALMACENZEMBRIO, the procedure the program installs itself:
// its whole text (a CREATE OR ALTER PROCEDURE statement, kept as the resource
// resources/sql/PRASIGNARPTESALMACENZEMBRIO.sql) and the grant that follows.
class ProcedimientoAsignacion {
public:
    static QString texto();
    static QString permiso(); // "GRANT EXECUTE ON PROCEDURE PRASIGNARPTESALMACENZEMBRIO TO PUBLIC;"
    // Both steps, each committed; errors go to the caller. The session's own
    // installation on connect ignores them instead.
    static void instalar(fb::Attachment &conexion);
};
