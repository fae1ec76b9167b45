#pragma once
#include <QString>
#include <functional>

class TDataQueryCode;

namespace formula {

// The host's rights-range handler: argument text and query context in, the
// filter that limits rows to what the current user may see out (empty: no
// limit).
using RightsRangeHandler = std::function<QString(const QString &argument, TDataQueryCode *context)>;

// Replaces every "<权限范围>(...)" call by the handler's filter in
// parentheses, or by "(1 = 1)" when there is no handler or no filter.
QString ApplyRightsRange(const QString &text, const RightsRangeHandler &handler, TDataQueryCode *context);

} // namespace formula
