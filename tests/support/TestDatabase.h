#pragma once

#include "platform/fb/FbAttachment.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A database of its own for one test or suite, in a fresh temporary folder,
// removed with the object. Embedded engine, SYSDBA, dialect 1, UTF8.
//
//   TestDatabase db;                                 // schema only
//   TestDatabase demo(TestDatabase::Contenido::Demo); // schema + demo data
//   fb::Attachment a; a.attach(db.params());
//
// Both kinds also hold PRASIGNARPTESALMACENZEMBRIO, installed from the
// program's resource. The first database of each kind in a process is
// built from the schema scripts; later ones are copies of it, so creating
// many is cheap. Forced writes are off (test data only).
class TestDatabase {
public:
    enum class Contenido { Esquema, Demo };

    explicit TestDatabase(Contenido contenido = Contenido::Esquema);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    const QString &path() const { return path_; }
    QString folder() const;
    // Embedded connection parameters; user "SYSDBA" unless told otherwise
    // (embedded, no password is checked).
    fb::ConnectParams params(const QString &usuario = QStringLiteral("SYSDBA")) const;
    // A new attachment to this database.
    std::unique_ptr<fb::Attachment> attach(const QString &usuario = QStringLiteral("SYSDBA")) const;

    // A path for another file in the same folder (not created).
    QString filePath(const QString &nombre) const;

private:
    QTemporaryDir dir_;
    QString path_;
};
