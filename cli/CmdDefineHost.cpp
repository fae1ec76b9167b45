#include "cli/CmdDefineHost.h"
#include "runtime/Tessaron.h"

namespace cli {

void LoadDefineParamsAsHost(TTessaron &tessaron)
{
    // The definition parameters operation joins the component on its own
    // branch; until then the component keeps its construction values
    // (Def_UnitNo, Def_OperatorNo and Def_LocalNo empty).
    Q_UNUSED(tessaron);
}

} // namespace cli
