/*
 * Only the constructor is defined here; canModify in the header keeps the query read-only.
 */
#include "platform/data/Query.h"

namespace data {

Query::Query(QObject *parent) : SqlDataSet(parent) {}

} // namespace data
