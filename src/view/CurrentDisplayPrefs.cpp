/*
 * Keeps the preferences in a function-local static, constructed on the first call and shared by
 * all callers.
 */
#include "CurrentDisplayPrefs.h"
#include "SDisplayPrefs.h"

SDisplayPrefs& CurrentDisplayPrefs() {
    static SDisplayPrefs prefs;
    return prefs;
}
