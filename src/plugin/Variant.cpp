// The small BSTR/VARIANT layer of the public header: a BSTR is a UTF-16 string with its byte
// length stored in the 4 bytes before its first unit.
#include <cstdlib>
#include <cstring>
#include "solidview.h"

namespace {
uint32_t* LengthSlot(BSTR text) { return reinterpret_cast<uint32_t*>(text) - 1; }
}  // namespace

extern "C" {

void VariantInit(VARIANT* v)
{
    if (v == nullptr)
        return;
    std::memset(v, 0, sizeof(*v));
    v->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* v)
{
    if (v == nullptr)
        return SV_E_INVALIDARG;
    if (v->vt == VT_BSTR)
        SysFreeString(v->value.bstrVal);
    VariantInit(v);
    return SV_S_OK;
}

BSTR SysAllocStringLen(const OLECHAR* text, uint32_t length)
{
    // The stored byte length must fit in 32 bits.
    if (length > (UINT32_MAX - sizeof(uint32_t) - sizeof(OLECHAR)) / sizeof(OLECHAR))
        return nullptr;
    const size_t bytes = static_cast<size_t>(length) * sizeof(OLECHAR);
    auto* block = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) + bytes + sizeof(OLECHAR)));
    if (block == nullptr)
        return nullptr;
    block[0] = static_cast<uint32_t>(bytes);
    BSTR result = reinterpret_cast<BSTR>(block + 1);
    if (text != nullptr)
        std::memcpy(result, text, bytes);
    else
        std::memset(result, 0, bytes);
    result[length] = 0;
    return result;
}

BSTR SysAllocString(const OLECHAR* text)
{
    if (text == nullptr)
        return nullptr;
    uint32_t length = 0;
    while (text[length] != 0)
        ++length;
    return SysAllocStringLen(text, length);
}

void SysFreeString(BSTR text)
{
    if (text != nullptr)
        std::free(LengthSlot(text));
}

uint32_t SysStringLen(BSTR text)
{
    return text == nullptr ? 0 : *LengthSlot(text) / sizeof(OLECHAR);
}

}  // extern "C"
