/* Triggers de la familia sobre las tablas del módulo. */

SET TERM ^ ;

/* El procedimiento de asignación no graba el artículo de la fila: se toma
   del movimiento de stock, para que los extractos y listados puedan cruzar
   con ARTICULOS. También da clave a una fila que llegue sin ella. */
CREATE TRIGGER MOVIMIENTOESTANTERIAS_BI FOR MOVIMIENTOESTANTERIAS
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.IDMOVIMIENTOESTANTERIAS IS NULL) THEN
    NEW.IDMOVIMIENTOESTANTERIAS = GEN_ID(GENIDMOVIMIENTOESTANTERIAS, 1);
  IF (NEW.ID_ARTICULO IS NULL) THEN
    SELECT M.ARTICULO FROM MOVIMIENTOSALMACEN M
      WHERE M.IDMOVIMIENTOSALMACEN = NEW.ID_MOVIMIENTOALMACEN
      INTO NEW.ID_ARTICULO;
END^

SET TERM ; ^
