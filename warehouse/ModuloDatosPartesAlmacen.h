#pragma once

#include <QObject>

class TkxIBQuery;

namespace data {
class DataSet;
}

// The queries of one warehouse part: its header and its lines.
class TDatosPartesAlmacen : public QObject {
    Q_OBJECT
public:
    explicit TDatosPartesAlmacen(QObject *parent = nullptr);
    ~TDatosPartesAlmacen() override;

    TkxIBQuery *qCabeceraParteAlmacen;
    TkxIBQuery *qLineasParteAlmacen;

    void qCabeceraParteAlmacenBeforeOpen(data::DataSet &DataSet);
    // TipoMovimiento: "ET" for an even, non-zero line number, else "ST".
    void qLineasParteAlmacenCalcFields(data::DataSet &DataSet);
};

extern TDatosPartesAlmacen *DatosPartesAlmacen;
