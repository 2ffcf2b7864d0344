/*
 * Holds one process-wide flag, false until setLiteVariant(true) is called.
 */
#include "ui/common/Variant.h"

namespace tavrel {

namespace {

bool liteVariant = false;

} // namespace

bool isLiteVariant()
{
    return liteVariant;
}

void setLiteVariant(bool lite)
{
    liteVariant = lite;
}

} // namespace tavrel
