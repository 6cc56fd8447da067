/*
 * Finds, adds and renames statement parameters, which are held as owned Param objects in the order
 * they were added. Lookups ignore case and return the first match. assignNames rebuilds the list
 * when the SQL's parameter names change, moving the Param objects that keep their name.
 */
#include "platform/data/Params.h"

#include "platform/data/DataError.h"

namespace data {

Param *Params::findParam(const QString &name) const {
    for (const auto &p : items_)
        if (p->name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

Param &Params::paramByName(const QString &name) const {
    if (Param *p = findParam(name))
        return *p;
    // The message carries ownerName, so it names the dataset or statement that owns the list.
    raiseDataError(QStringLiteral("Parameter '%1' not found").arg(name), ownerName);
}

Param &Params::add(const QString &name, ParamType type) {
    items_.push_back(std::make_unique<Param>(name, type));
    return *items_.back();
}

QStringList Params::names() const {
    QStringList out;
    for (const auto &p : items_)
        out << p->name();
    return out;
}

void Params::assignNames(const QStringList &names) {
    // For example, old [A, B] with names [b, C] gives [B, C]: B keeps its value and bound state, C
    // is new and A is dropped.
    std::vector<std::unique_ptr<Param>> next;
    for (const QString &n : names) {
        bool kept = false;
        for (auto &p : items_) {
            // A kept Param is moved out and leaves a null slot; the p check makes sure a name
            // repeated in names never matches that slot again, so the repeat gets a fresh Param.
            if (p && p->name().compare(n, Qt::CaseInsensitive) == 0) {
                next.push_back(std::move(p));
                kept = true;
                break;
            }
        }
        if (!kept)
            next.push_back(std::make_unique<Param>(n));
    }
    items_ = std::move(next);
}

} // namespace data
