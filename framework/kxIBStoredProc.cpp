/*
 * Preparar commits any open work and then prepares. Ejecutar runs the procedure under a wait
 * cursor, commits, and unprepares through a scope guard, even when execution throws.
 */
#include "framework/kxIBStoredProc.h"

#include "platform/data/Transaction.h"
#include "platform/ui/WaitCursor.h"

TkxIBStoredProc::TkxIBStoredProc(QObject *AOwner) : data::StoredProc(AOwner) {
    setBufferChunks(100);
}

void TkxIBStoredProc::Preparar() {
    try {
        data::Transaction *tr = transaction();
        if (tr && tr->inTransaction())
            tr->commitRetaining();
    } catch (const std::exception &) {
        // The procedure is prepared all the same; the next commit point retries.
    }
    prepare();
}

void TkxIBStoredProc::Ejecutar() {
    ui::WaitCursor Cursor;
    // The guard's destructor runs on every exit from Ejecutar, including an exception from
    // execProc or from the commit.
    struct Despues {
        TkxIBStoredProc *p;
        ~Despues() { p->unprepare(); }
    } despues{this};
    execProc();
    data::Transaction *tr = transaction();
    if (tr && tr->inTransaction())
        tr->commitRetaining();
}
