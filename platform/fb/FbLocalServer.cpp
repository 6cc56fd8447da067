/*
 * Runs a private Firebird server on the loopback interface for the life of a LocalServer. start()
 * fills a private root directory with the message file, the character set files and a generated
 * firebird.conf naming a free port and a security database inside that root. When that security
 * database is missing, start() creates it through isql, then launches the server with FIREBIRD and
 * FIREBIRD_LOCK pointing at the root and waits until the port accepts connections. stop()
 * terminates the process, killing it after a timeout, and the destructor calls it. databaseName()
 * forms the host/port:path string clients use.
 */
#include "platform/fb/FbLocalServer.h"

#include "platform/fb/FbError.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fb {

namespace {

const char *const kInstallRoot = "/usr/lib/x86_64-linux-gnu/firebird/3.0";
const char *const kIsql = "/usr/bin/isql-fb";

// A loopback port nobody listens on right now.
int freePort() {
    // Binding to port 0 lets the kernel pick an unused port, read back with getsockname; the
    // socket is then closed so the server can bind that port.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw Error(QStringLiteral("No se puede abrir un socket"));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    // port stays 0 when bind or getsockname failed, which is reported as no free port.
    if (port == 0)
        throw Error(QStringLiteral("No hay ningún puerto libre en 127.0.0.1"));
    return port;
}

// A successful TCP connect is taken as the server being ready to serve.
bool accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(uint16_t(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

// A text as an SQL string literal.
QString quoted(const QString &text) {
    QString s = text;
    // Single quotes are doubled: it's becomes 'it''s'.
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

void writeFile(const QString &path, const QByteArray &data) {
    QFile f(path);
    // A short write counts as a failure, like a failed open.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size())
        throw Error(QStringLiteral("No se puede escribir %1").arg(path));
}

void copyFile(const QString &from, const QString &to) {
    // QFile::copy does not overwrite an existing file, so the target is removed first.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw Error(QStringLiteral("No se puede copiar %1 a %2").arg(from, to));
}

} // namespace

struct LocalServer::Impl {
    QString root;
    int port = 0;
    std::unique_ptr<QProcess> process;

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // FIREBIRD makes the child read firebird.conf, the message file and intl from the private
        // root; removing ISC_USER and ISC_PASSWORD keeps credentials inherited from the caller's
        // environment away from the children.
        env.insert(QStringLiteral("FIREBIRD"), root);
        env.insert(QStringLiteral("FIREBIRD_LOCK"), QDir(root).filePath(QStringLiteral("lock")));
        env.remove(QStringLiteral("ISC_USER"));
        env.remove(QStringLiteral("ISC_PASSWORD"));
        return env;
    }
    QString path(const QString &name) const { return QDir(root).filePath(name); }
};

LocalServer::LocalServer(QString root) : d(std::make_unique<Impl>()) {
    // An absolute root keeps the paths written into firebird.conf and the environment independent
    // of the working directory.
    d->root = QDir(root).absolutePath();
}

LocalServer::~LocalServer() {
    stop();
}

QString LocalServer::serverProgram() {
    return QStringLiteral("/usr/sbin/firebird");
}

bool LocalServer::isAvailable() {
    return QFileInfo(serverProgram()).isExecutable() && QFileInfo(QString::fromLatin1(kIsql)).isExecutable();
}

void LocalServer::start(const QString &user, const QString &password) {
    if (isRunning())
        throw Error(QStringLiteral("El servidor ya está en marcha"));
    if (!isAvailable())
        throw Error(QStringLiteral("Firebird no está instalado (%1)").arg(serverProgram()));
    const QString account = user.isEmpty() ? QStringLiteral("SYSDBA") : user;
    // The account is pasted unquoted into the CREATE USER script, so it must be a letter followed
    // by at most 62 letters, digits, _ or $: "app_user" passes, "1user" fails.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    if (!identifier.match(account).hasMatch())
        throw Error(QStringLiteral("Nombre de usuario no válido: %1").arg(account));
    QDir().mkpath(d->root);
    QDir(d->root).mkpath(QStringLiteral("lock"));
    QDir(d->root).mkpath(QStringLiteral("intl"));
    const QString install = QString::fromLatin1(kInstallRoot);
    copyFile(install + QStringLiteral("/firebird.msg"), d->path(QStringLiteral("firebird.msg")));
    // The character sets library goes in as a copy, not a link.
    copyFile(install + QStringLiteral("/intl/libfbintl.so"), d->path(QStringLiteral("intl/libfbintl.so")));
    copyFile(install + QStringLiteral("/intl/fbintl.conf"), d->path(QStringLiteral("intl/fbintl.conf")));
    // The port is chosen before the configuration is written, since firebird.conf names it.
    d->port = freePort();
    const QString security = d->path(QStringLiteral("security3.fdb"));
    writeFile(d->path(QStringLiteral("firebird.conf")), QStringLiteral("RemoteServicePort = %1\n"
                                                                       "RemoteBindAddress = 127.0.0.1\n"
                                                                       "SecurityDatabase = %2\n"
                                                                       "ServerMode = Super\n")
                                                            .arg(d->port)
                                                            .arg(security)
                                                            .toUtf8());

    // An existing security database is reused, so the account and password set when it was first
    // made stay in force.
    if (!QFileInfo::exists(security)) {
        // The security database is made embedded, by a child process that
        // sees only the private root.
        QProcess isql;
        isql.setProcessEnvironment(d->environment());
        isql.setProcessChannelMode(QProcess::MergedChannels);
        isql.start(QString::fromLatin1(kIsql), {QStringLiteral("-q"), QStringLiteral("-b")});
        if (!isql.waitForStarted(10000))
            throw Error(QStringLiteral("No se puede ejecutar %1").arg(QString::fromLatin1(kIsql)));
        // The script goes to isql on standard input; the path and password are quoted literals and
        // the account was checked above.
        const QString script = QStringLiteral("CREATE DATABASE %1 USER 'SYSDBA';\n"
                                              "CREATE OR ALTER USER %2 PASSWORD %3 USING PLUGIN Srp;\n"
                                              "COMMIT;\n")
                                   .arg(quoted(security), account, quoted(password));
        isql.write(script.toUtf8());
        isql.closeWriteChannel();
        // On failure the output is read before the kill, and the half-made security file is
        // removed so the next start creates it again.
        if (!isql.waitForFinished(60000) || isql.exitStatus() != QProcess::NormalExit ||
            isql.exitCode() != 0) {
            const QString out = QString::fromUtf8(isql.readAll()).trimmed();
            isql.kill();
            isql.waitForFinished(5000);
            QFile::remove(security);
            throw Error(QStringLiteral("No se pudo crear la base de datos de seguridad: %1").arg(out));
        }
    }

    d->process = std::make_unique<QProcess>();
    d->process->setProcessEnvironment(d->environment());
    d->process->setProcessChannelMode(QProcess::MergedChannels);
    // Server output goes to server.log inside the root.
    d->process->setStandardOutputFile(d->path(QStringLiteral("server.log")));
    // Should this process die without stopping it, the server goes too.
    d->process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    d->process->start(serverProgram(), {});
    if (!d->process->waitForStarted(10000)) {
        // Dropping the process object keeps isRunning() false after a failed launch.
        d->process.reset();
        throw Error(QStringLiteral("No se pudo arrancar %1").arg(serverProgram()));
    }
    QElapsedTimer timer;
    timer.start();
    // Polls every 50 ms, giving up after 15 s or as soon as the process is no longer running.
    while (!accepts(d->port)) {
        if (d->process->state() != QProcess::Running || timer.elapsed() > 15000) {
            // stop() ends the half-started server before the error is thrown.
            stop();
            throw Error(QStringLiteral("El servidor Firebird no responde en el puerto %1").arg(d->port));
        }
        QThread::msleep(50);
    }
}

void LocalServer::stop() {
    if (!d->process)
        return;
    if (d->process->state() != QProcess::NotRunning) {
        d->process->terminate(); // SIGTERM to its pid: the server shuts down cleanly
        // A server that has not exited 15 s after the terminate request is killed, with a further
        // 5 s wait.
        if (!d->process->waitForFinished(15000)) {
            d->process->kill();
            d->process->waitForFinished(5000);
        }
    }
    // Clearing the process lets start() run again and makes pid() return 0.
    d->process.reset();
}

bool LocalServer::isRunning() const {
    return d->process && d->process->state() == QProcess::Running;
}
int LocalServer::port() const {
    return d->port;
}
long long LocalServer::pid() const {
    return d->process ? d->process->processId() : 0;
}
const QString &LocalServer::root() const {
    return d->root;
}

QString LocalServer::databaseName(const QString &path) const {
    return QStringLiteral("127.0.0.1/%1:%2").arg(d->port).arg(path);
}

} // namespace fb
