/*
 * Builds throwaway database files for tests. The first request of each kind in a process creates a
 * model file with CreadorBaseDatos::crear in a shared temporary folder, and each TestDatabase
 * copies that model into a folder of its own. The model paths live in a function-local static
 * guarded by a mutex, so concurrent constructions build each model only once. params and attach
 * point only at the copy.
 */
#include "tests/support/TestDatabase.h"

#include "database/CreadorBaseDatos.h"

#include <QFile>
#include <QMutex>

#include <stdexcept>

namespace {

// Per process: one model file of each kind, copied for every new database.
struct Modelos {
    QMutex mutex;
    std::unique_ptr<QTemporaryDir> dir;
    QString esquema;
    QString demo;
};

Modelos &modelos() {
    static Modelos m;
    return m;
}

QString modelo(TestDatabase::Contenido contenido) {
    Modelos &m = modelos();
    QMutexLocker lock(&m.mutex);
    if (!m.dir) {
        m.dir = std::make_unique<QTemporaryDir>();
        if (!m.dir->isValid())
            throw std::runtime_error("No se puede crear la carpeta temporal de las bases de prueba");
    }
    // A reference to the cached slot, so assigning ruta below stores the path for later calls.
    QString &ruta = contenido == TestDatabase::Contenido::Demo ? m.demo : m.esquema;
    if (ruta.isEmpty()) {
        const QString destino = m.dir->filePath(
            contenido == TestDatabase::Contenido::Demo ? "modelo-demo.fdb" : "modelo-esquema.fdb");
        OpcionesCreacion opciones;
        opciones.datos = contenido == TestDatabase::Contenido::Demo ? OpcionesCreacion::Datos::Demo
                                                                    : OpcionesCreacion::Datos::Ninguno;
        opciones.escrituraForzada = false;
        CreadorBaseDatos::crear(destino, opciones);
        // Set only after crear returns, so if creation throws the slot stays empty and the next
        // call tries again.
        ruta = destino;
    }
    return ruta;
}

} // namespace

TestDatabase::TestDatabase(Contenido contenido) {
    if (!dir_.isValid())
        throw std::runtime_error("No se puede crear la carpeta temporal de la base de prueba");
    path_ = dir_.filePath(QStringLiteral("prueba.fdb"));
    // Each object has a fresh folder, so the destination never exists beforehand.
    if (!QFile::copy(modelo(contenido), path_))
        throw std::runtime_error("No se puede copiar la base de prueba");
    // Gives owner and group read and write access to the copy.
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
}

TestDatabase::~TestDatabase() = default;

QString TestDatabase::folder() const {
    return dir_.path();
}

QString TestDatabase::filePath(const QString &nombre) const {
    return dir_.filePath(nombre);
}

fb::ConnectParams TestDatabase::params(const QString &usuario) const {
    fb::ConnectParams p;
    p.database = path_;
    p.user = usuario;
    return p;
}

std::unique_ptr<fb::Attachment> TestDatabase::attach(const QString &usuario) const {
    auto a = std::make_unique<fb::Attachment>();
    a->attach(params(usuario));
    return a;
}
