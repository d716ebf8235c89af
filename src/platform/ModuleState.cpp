/*
 * Hands out one shared state object, built on first call.
 */
#include "ModuleState.h"

SModuleState& TheModule()
{
    static SModuleState state;
    return state;
}
