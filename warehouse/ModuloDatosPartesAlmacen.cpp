/*
 * Sets up the data module for warehouse notes. One query reads a single note header selected by
 * :ParId, joined to the codes and names of its series, origin and destination warehouses, agent,
 * client and supplier. A second query reads that note's lines in line-number order and adds a
 * calculated two-character TipoMovimiento field. Both queries are children of the module and take
 * the session database and transaction at construction. The global DatosPartesAlmacen points to
 * the first live instance and is cleared when that instance is destroyed.
 */
#include "warehouse/ModuloDatosPartesAlmacen.h"

#include "framework/ModuloSesion.h"
#include "framework/VariosSesion.h"
#include "framework/kxIBQuery.h"
#include "platform/data/Database.h"

TDatosPartesAlmacen *DatosPartesAlmacen = nullptr;

TDatosPartesAlmacen::TDatosPartesAlmacen(QObject *parent) : QObject(parent) {
    setObjectName(QStringLiteral("DatosPartesAlmacen"));
    qCabeceraParteAlmacen = new TkxIBQuery(this);
    qCabeceraParteAlmacen->setObjectName(QStringLiteral("qCabeceraParteAlmacen"));
    // Every join is a left outer join, so a note missing any of these references still comes back,
    // with null codes and names. ALMACENES is joined twice, under separate aliases, for origin and
    // destination.
    qCabeceraParteAlmacen->setSql(
        {QStringLiteral("SELECT PA.*,"),
         QStringLiteral("  S.CODIGO AS CODIGOSERIE, S.NOMBRE AS NOMBRESERIE,"),
         QStringLiteral("  AO.CODIGO AS CODIGOALMACENORIGEN, AO.NOMBRE AS NOMBREALMACENORIGEN,"),
         QStringLiteral("  AD.CODIGO AS CODIGOALMACENDESTINO, AD.NOMBRE AS NOMBREALMACENDESTINO,"),
         QStringLiteral("  AG.CODIGO AS CODIGOAGENTE, AG.NOMBRE AS NOMBREAGENTE,"),
         QStringLiteral("  C.CODIGO AS CODIGOCLIENTE, C.NOMBRE AS NOMBRECLIENTE,"),
         QStringLiteral("  P.CODIGO AS CODIGOPROVEEDOR, P.NOMBRE AS NOMBREPROVEEDOR"),
         QStringLiteral("FROM PARTEALMACEN PA"),
         QStringLiteral("LEFT OUTER JOIN SERIES S ON (PA.SERIE = S.IDSERIES)"),
         QStringLiteral("LEFT OUTER JOIN ALMACENES AO ON (PA.ALMACENORIGEN = AO.IDALMACENES)"),
         QStringLiteral("LEFT OUTER JOIN ALMACENES AD ON (PA.ALMACENDESTINO = AD.IDALMACENES)"),
         QStringLiteral("LEFT OUTER JOIN AGENTES AG ON (PA.AGENTE = AG.IDAGENTES)"),
         QStringLiteral("LEFT OUTER JOIN CLIENTES C ON (PA.CLIENTE = C.IDCLIENTES)"),
         QStringLiteral("LEFT OUTER JOIN PROVEEDORES P ON (PA.PROVEEDOR = P.IDPROVEEDORES)"),
         QStringLiteral("WHERE (PA.IDPARTEALMACEN = :ParId)")});
    qCabeceraParteAlmacen->BeforeOpen = [this](data::DataSet &D) { qCabeceraParteAlmacenBeforeOpen(D); };

    qLineasParteAlmacen = new TkxIBQuery(this);
    qLineasParteAlmacen->setObjectName(QStringLiteral("qLineasParteAlmacen"));
    qLineasParteAlmacen->setSql({QStringLiteral("SELECT LINEASPARTEALMACEN.*"),
                                 QStringLiteral("FROM LINEASPARTEALMACEN"),
                                 QStringLiteral("WHERE (LINEASPARTEALMACEN.PARTEALMACEN = :PARID)"),
                                 QStringLiteral("ORDER BY LINEASPARTEALMACEN.NUMEROLINEA")});
    qLineasParteAlmacen->addField(QStringLiteral("TipoMovimiento"), data::FieldType::String, 2,
                                  data::FieldKind::Calculated);
    qLineasParteAlmacen->OnCalcFields = [this](data::DataSet &D) { qLineasParteAlmacenCalcFields(D); };

    for (TkxIBQuery *Consulta : {qCabeceraParteAlmacen, qLineasParteAlmacen}) {
        // DatosSesion is read only here. If it is null when the module is built, both queries are
        // given a null database and transaction.
        Consulta->setDatabase(DatosSesion ? DatosSesion->BaseDatosVelquor : nullptr);
        Consulta->setTransaction(DatosSesion ? DatosSesion->IBTransaccion : nullptr);
    }
    // A second instance leaves the global pointing at the first one.
    if (!DatosPartesAlmacen)
        DatosPartesAlmacen = this;
}

TDatosPartesAlmacen::~TDatosPartesAlmacen() {
    // Only the instance the global points to clears it.
    if (DatosPartesAlmacen == this)
        DatosPartesAlmacen = nullptr;
}

void TDatosPartesAlmacen::qCabeceraParteAlmacenBeforeOpen(data::DataSet &DataSet) {
    AsignarParametrosEmpresa(DataSet);
}

void TDatosPartesAlmacen::qLineasParteAlmacenCalcFields(data::DataSet &DataSet) {
    const int Linea = DataSet.fieldByName(QStringLiteral("NUMEROLINEA")).asInteger();
    // Even nonzero line numbers give ET and all others give ST. For example, 2 and -4 give ET,
    // while 0 and 3 give ST.
    DataSet.fieldByName(QStringLiteral("TipoMovimiento"))
        .setAsString(Linea != 0 && Linea % 2 == 0 ? QStringLiteral("ET") : QStringLiteral("ST"));
}
