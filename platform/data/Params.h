#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace data {

enum class ParamType { Unknown, Input, Output, InputOutput, Result };

// One statement parameter (":Name" in the SQL or a procedure's parameter).
class Param {
public:
    Param(const QString &name, ParamType type = ParamType::Input) : name_(name), paramType_(type) {}

    const QString &name() const { return name_; }
    ParamType paramType() const { return paramType_; }
    void setParamType(ParamType t) { paramType_ = t; }

    const QVariant &value() const { return value_; }
    void setValue(const QVariant &v) {
        value_ = v;
        bound_ = true;
    }
    bool isNull() const { return value_.isNull(); }
    void clear() {
        value_ = QVariant();
        bound_ = true;
    }
    // A value was given since creation (null counts).
    bool isBound() const { return bound_; }

    QString asString() const { return value_.toString(); }
    void setAsString(const QString &v) { setValue(v); }
    int asInteger() const { return value_.toInt(); }
    void setAsInteger(int v) { setValue(v); }
    double asFloat() const { return value_.toDouble(); }
    void setAsFloat(double v) { setValue(v); }
    QDateTime asDateTime() const { return value_.toDateTime(); }
    void setAsDateTime(const QDateTime &v) { setValue(v); }
    bool asBoolean() const { return value_.toBool(); }
    void setAsBoolean(bool v) { setValue(v); }

private:
    QString name_;
    ParamType paramType_;
    QVariant value_;
    bool bound_ = false;
};

// A list of parameters, found by name without regard to case.
class Params {
public:
    int count() const { return int(items_.size()); }
    Param &operator[](int i) { return *items_.at(size_t(i)); }
    const Param &operator[](int i) const { return *items_.at(size_t(i)); }
    Param *findParam(const QString &name) const;
    // Throws DataError "Parameter 'NAME' not found" (prefixed with owner).
    Param &paramByName(const QString &name) const;
    Param &add(const QString &name, ParamType type = ParamType::Input);
    void clear() { items_.clear(); }
    QStringList names() const;
    // Rebuilds the list for new names, keeping the values of names that stay.
    void assignNames(const QStringList &names);
    // Name used in error messages.
    QString ownerName;

private:
    std::vector<std::unique_ptr<Param>> items_;
};

} // namespace data
