#pragma once

#include <QString>

#include <memory>

namespace fb {

// A Firebird server of our own on the loopback interface, with a private root
// (its own firebird.conf, security database and lock folder) so that it never
// touches the machine's installation. For tests and tools that need real
// multi-user access with password checks. The server is stopped, by its pid,
// when the object goes away.
class LocalServer {
public:
    // root: an existing, empty folder this object may fill.
    explicit LocalServer(QString root);
    ~LocalServer();
    LocalServer(const LocalServer &) = delete;
    LocalServer &operator=(const LocalServer &) = delete;

    static QString serverProgram(); // /usr/sbin/firebird
    static bool isAvailable();      // the server program and isql-fb exist

    // Prepares the root with a security database holding the user, picks a
    // free loopback port, starts the server and waits until it accepts
    // connections. Throws fb::Error on failure.
    void start(const QString &user, const QString &password);
    void stop();
    bool isRunning() const;

    int port() const;
    long long pid() const;
    const QString &root() const;
    // "127.0.0.1/PORT:path", the name a client attaches with.
    QString databaseName(const QString &path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace fb
