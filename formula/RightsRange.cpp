#include "formula/RightsRange.h"
#include "formula/CallParsing.h"
#include "formula/FormulaTexts.h"
#include "formula/ReplaceText.h"

namespace formula {

QString ApplyRightsRange(const QString &text, const RightsRangeHandler &handler, TDataQueryCode *context)
{
    const QString keyword = texts::RightsRange;
    QString result = text;
    // Each call removes at least one of the calls written in the formula; a
    // filter that brings the keyword back stays as the host wrote it rather
    // than asking the host forever.
    qsizetype rounds = result.count(keyword);
    while (rounds-- > 0 && result.contains(keyword)) {
        const QString call = CallText(result, keyword);
        QString argument = CallArguments(result, keyword);
        argument.remove(u'[').remove(u']');
        const QString filter = handler ? handler(argument, context) : QString();
        ReplaceAll(result, call, filter.isEmpty() ? texts::NoRightsLimit : u'(' + filter + u')');
    }
    return result;
}

} // namespace formula
