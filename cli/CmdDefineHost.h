#pragma once

class TTessaron;

namespace cli {

// What a host does after placing the component and before calling its
// definition services: load the definition parameters (qx_Sys_GetDefineParam).
void LoadDefineParamsAsHost(TTessaron &tessaron);

} // namespace cli
