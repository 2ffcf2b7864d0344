#pragma once

// Which program the windows belong to: Tavrel, or TavrelLite, which has no address book and
// two reading details of its own. Both programs link the same widget library; TavrelLite's
// main turns the switch on before it makes any window, and tests may set it either way.

namespace tavrel {

bool isLiteVariant();
void setLiteVariant(bool lite);

} // namespace tavrel
