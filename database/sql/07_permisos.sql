/* Permisos: cualquier usuario del servidor trabaja con todas las tablas,
   generadores y procedimientos de la base (los usuarios se distinguen en
   USUARIOS, no en el servidor). Se recorren los objetos del esquema para que
   una tabla nueva no se quede sin permiso. */

SET TERM ^ ;

EXECUTE BLOCK
AS
DECLARE VARIABLE NOMBRE VARCHAR(63);
BEGIN
  FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0
      INTO :NOMBRE
  DO
    EXECUTE STATEMENT 'GRANT ALL ON ' || NOMBRE || ' TO PUBLIC';
  FOR SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0
      INTO :NOMBRE
  DO
    EXECUTE STATEMENT 'GRANT USAGE ON GENERATOR ' || NOMBRE || ' TO PUBLIC';
  FOR SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0
      INTO :NOMBRE
  DO
    EXECUTE STATEMENT 'GRANT EXECUTE ON PROCEDURE ' || NOMBRE || ' TO PUBLIC';
END^

SET TERM ; ^
