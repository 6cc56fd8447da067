#pragma once

#include "platform/data/StoredProc.h"

// The program's stored-procedure call: Preparar; set the inputs; Ejecutar;
// read the outputs. Both steps make the session's work permanent.
class TkxIBStoredProc : public data::StoredProc {
    Q_OBJECT
public:
    explicit TkxIBStoredProc(QObject *AOwner = nullptr);

    // Commit-retaining when the transaction is active, then (also when that
    // failed) prepare the procedure.
    void Preparar();
    // Executes the prepared procedure and commit-retains; errors go to the
    // caller. The procedure is unprepared afterwards in every case.
    void Ejecutar();
};
