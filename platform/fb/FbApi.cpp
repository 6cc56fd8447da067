/*
 * Creates the process-wide Firebird master, util and dispatcher interfaces lazily as
 * function-local statics, and turns a failed status into a thrown fb::Error.
 */
#include "platform/fb/FbApi.h"

#include "platform/fb/FbError.h"

#include <QStringList>

#include <vector>

namespace fb::detail {

Firebird::IMaster *master() {
    static Firebird::IMaster *const m = Firebird::fb_get_master_interface();
    return m;
}

Firebird::IUtil *util() {
    static Firebird::IUtil *const u = master()->getUtilInterface();
    return u;
}

Firebird::IProvider *provider() {
    // The dispatcher lives for the whole process; its reference is kept.
    static Firebird::IProvider *const p = master()->getDispatcher();
    return p;
}

void raise(Firebird::IStatus *status) {
    const ISC_STATUS *vector = status->getErrors();
    std::vector<std::intptr_t> codes;
    // Each entry is a tag followed by its value; cstring entries carry a length and a pointer,
    // hence three slots. Only gds codes are kept, in order.
    for (const ISC_STATUS *p = vector; *p != isc_arg_end;) {
        switch (*p) {
        case isc_arg_gds:
            codes.push_back(p[1]);
            p += 2;
            break;
        case isc_arg_cstring:
            p += 3;
            break;
        default:
            p += 2;
            break;
        }
    }
    const int sqlCode = isc_sqlcode(vector);
    char state[8] = {};
    fb_sqlstate(state, vector);

    QStringList lines;
    char buffer[1024];
    const ISC_STATUS *cursor = vector;
    // fb_interpret advances cursor through the vector and yields one message per call until it
    // returns 0.
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0)
        lines << QString::fromUtf8(buffer);
    // The fallback keeps the error text from being empty when nothing could be interpreted.
    if (lines.isEmpty())
        lines << QStringLiteral("Error desconocido de Firebird");
    throw Error(std::move(codes), sqlCode, QString::fromLatin1(state), lines.join(QLatin1Char('\n')));
}

} // namespace fb::detail
