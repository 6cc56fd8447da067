#pragma once

#include <QString>

#include <memory>

namespace fb {

struct ConnectParams {
    // As the client library takes it: a file path opens the engine embedded,
    // "host:path" or "host/port:path" goes through a server.
    QString database;
    QString user;
    QString password;
    QString role;
    QString charset = QStringLiteral("UTF8");
    int dialect = 1;
};

// One attachment to a database. Movable, not copyable; detaches on destruction
// (errors at that point are swallowed, call detach() to see them). Embedded
// use needs no configuration: the engine comes from the installed client.
// Before it detaches, an attachment frees its statements and, on destruction
// only, rolls back its active transactions; detach() and dropDatabase() refuse
// while a transaction is active.
class Attachment {
public:
    Attachment();
    ~Attachment();
    Attachment(Attachment &&) noexcept;
    Attachment &operator=(Attachment &&) noexcept;
    Attachment(const Attachment &) = delete;
    Attachment &operator=(const Attachment &) = delete;

    void attach(const ConnectParams &params);
    // Creates a new database file (SQL dialect from params.dialect, default
    // character set given) and leaves this object attached to it.
    void create(const ConnectParams &params, int pageSize = 8192,
                const QString &defaultCharset = QStringLiteral("UTF8"));
    void detach();
    // Drops the attached database (used by tests to clean up).
    void dropDatabase();

    bool isAttached() const;
    const ConnectParams &params() const;
    int dialect() const;

    struct Impl;
    Impl *impl() const { return d.get(); }

private:
    void open(const ConnectParams &params, bool createNew, int pageSize, const QString &defaultCharset);

    std::unique_ptr<Impl> d;
};

} // namespace fb
