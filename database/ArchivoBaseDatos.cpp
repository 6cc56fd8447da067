/*
 * Opens an embedded database file through the Firebird OO API only long enough to apply attachment
 * parameters, then detaches straight away. It either creates the file with dialect 1, a page size
 * and a UTF8 default character set, or attaches to an existing file to change its forced-writes
 * flag. One shared master interface provides the status objects, the parameter-block builder and
 * the dispatcher. Estado wraps a status object in a CheckStatusWrapper, and lanzar turns a failed
 * status into an fb::Error carrying the gds codes, SQLCODE, SQLSTATE and the formatted message.
 */
#include "database/ArchivoBaseDatos.h"

#include "platform/fb/FbError.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QByteArray>

#include <vector>

using namespace Firebird;

namespace {

IMaster *maestro() {
    // Fetched once, on first use, and shared by every call in this file.
    static IMaster *m = fb_get_master_interface();
    return m;
}

// The status vector of a failed call as the client layer's exception.
[[noreturn]] void lanzar(IStatus *status) {
    std::vector<std::intptr_t> codigos;
    const intptr_t *v = status->getErrors();
    // The vector is a sequence of tag and value entries; only the values tagged isc_arg_gds are
    // kept as error codes.
    while (v && *v == isc_arg_gds) {
        codigos.push_back(v[1]);
        v += 2;
        // Skip the arguments of this code up to the next one.
        while (*v != isc_arg_end && *v != isc_arg_gds)
            v += (*v == isc_arg_cstring) ? 3 : 2;
    }
    char texto[2048];
    maestro()->getUtilInterface()->formatStatus(texto, sizeof texto, status);
    const int sqlCode = isc_sqlcode(status->getErrors());
    // Five SQLSTATE characters plus a terminating zero.
    char estado[6] = {};
    fb_sqlstate(estado, status->getErrors());
    throw fb::Error(std::move(codigos), sqlCode, QString::fromLatin1(estado, 5), QString::fromUtf8(texto));
}

class Estado {
public:
    Estado() : status_(maestro()->getStatus()), envoltura_(status_) {}
    ~Estado() { status_->dispose(); }
    Estado(const Estado &) = delete;
    Estado &operator=(const Estado &) = delete;
    // Overloading & lets each API call take &st and receive the checking wrapper instead of the
    // raw status.
    CheckStatusWrapper *operator&() { return &envoltura_; }
    bool fallo() const { return envoltura_.getState() & IStatus::STATE_ERRORS; }
    void comprobar() {
        if (fallo())
            lanzar(&envoltura_);
    }

private:
    IStatus *status_;
    CheckStatusWrapper envoltura_;
};

struct Dpb {
    IXpbBuilder *b = nullptr;
    ~Dpb() {
        if (b)
            b->dispose();
    }
};

void abrir(const QString &ruta, bool crearNueva, bool escrituraForzada, int tamanoPagina) {
    Estado st;
    Dpb dpb;
    dpb.b = maestro()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    st.comprobar();
    dpb.b->insertString(&st, isc_dpb_user_name, "SYSDBA");
    dpb.b->insertString(&st, isc_dpb_lc_ctype, "UTF8");
    dpb.b->insertInt(&st, isc_dpb_force_write, escrituraForzada ? 1 : 0);
    if (crearNueva) {
        dpb.b->insertInt(&st, isc_dpb_sql_dialect, 1);
        dpb.b->insertInt(&st, isc_dpb_page_size, tamanoPagina);
        dpb.b->insertString(&st, isc_dpb_set_db_charset, "UTF8");
    }
    st.comprobar();
    const unsigned longitud = dpb.b->getBufferLength(&st);
    const unsigned char *buffer = dpb.b->getBuffer(&st);
    st.comprobar();

    IProvider *proveedor = maestro()->getDispatcher();
    const QByteArray nombre = ruta.toUtf8();
    IAttachment *conexion = crearNueva ? proveedor->createDatabase(&st, nombre.constData(), longitud, buffer)
                                       : proveedor->attachDatabase(&st, nombre.constData(), longitud, buffer);
    // The dispatcher is released before the check, so it is not leaked when the create or attach
    // failed.
    proveedor->release();
    st.comprobar();
    // The attachment exists only to apply its parameter block. If detaching fails, the object is
    // released before the error is thrown.
    conexion->detach(&st);
    if (st.fallo()) {
        conexion->release();
        st.comprobar();
    }
}

} // namespace

void ArchivoBaseDatos::crear(const QString &ruta, bool escrituraForzada, int tamanoPagina) {
    abrir(ruta, true, escrituraForzada, tamanoPagina);
}

void ArchivoBaseDatos::establecerEscrituraForzada(const QString &ruta, bool activa) {
    abrir(ruta, false, activa, 0);
}
