#pragma once
// Runs the body of an export so that no C++ exception reaches the host: a failure ends the call,
// leaves its message for GetSolidViewLastError and returns the matching HRESULT.
#include <exception>
#include <new>
#include <string>
#include "ExportRules.h"
#include "InvalidArgument.h"
#include "LastError.h"
#include "solidview.h"

template <class Body>
HRESULT GuardExport(const char* exportName, Body&& body) noexcept
{
    try {
        ClearLastError();
        body();
        // A call the host made from one of its callbacks may have left its refusal here.
        ClearLastError();
        return SV_S_OK;
    } catch (const std::bad_alloc&) {
        try {
            SetLastErrorText(std::string(exportName) + ": out of memory");
        } catch (...) {
        }
        return SV_E_OUTOFMEMORY;
    } catch (const CInvalidArgument& e) {
        try {
            SetLastErrorText(std::string(exportName) + ": " + e.what());
        } catch (...) {
        }
        return SV_E_INVALIDARG;
    } catch (const std::exception& e) {
        try {
            SetLastErrorText(std::string(exportName) + ": " + e.what());
        } catch (...) {
        }
        return SV_E_FAIL;
    } catch (...) {
        try {
            SetLastErrorText(std::string(exportName) + ": unknown failure");
        } catch (...) {
        }
        return SV_E_FAIL;
    }
}

// The rules of ExportRules.h first, then the guarded body.
template <class Body>
HRESULT RunExport(const char* exportName, EExportRule rule, Body&& body) noexcept
{
    const HRESULT refusal = RefusalOf(exportName, rule);
    if (refusal != SV_S_OK) return refusal;
    return GuardExport(exportName, body);
}
