#pragma once

#include "platform/data/SqlDataSet.h"

namespace data {

// A read-only query (the original's query component): rows fetched on demand,
// optionally unidirectional.
class Query : public SqlDataSet {
    Q_OBJECT
public:
    explicit Query(QObject *parent = nullptr);
    bool canModify() const override { return false; }
};

} // namespace data
