#include "ShowSolidDesign.h"
#include <memory>
#include <new>
#include <string>
#include "CCatalog.h"
#include "DesignReader.h"
#include "DesignWriter.h"
#include "DialogStep.h"

namespace {

// The engine device ends with the dialog, so the catalog's engine caches go with it, also when
// the dialog step fails.
class CEngineCacheReset {
public:
    CEngineCacheReset() = default;
    CEngineCacheReset(const CEngineCacheReset&) = delete;
    CEngineCacheReset& operator=(const CEngineCacheReset&) = delete;
    ~CEngineCacheReset() { TheCatalog().ResetEngineCaches(); }
};

}  // namespace

void ShowSolidDesign(const char16_t* designXml, VARIANT* result)
{
    const std::u16string_view text = designXml ? std::u16string_view(designXml) : std::u16string_view();
    std::unique_ptr<CSolidDesign> design = ReadDesign(text);
    {
        CEngineCacheReset reset;
        RunDialogStep(*design);
    }
    const std::u16string room = WriteDesign(*design);
    design.reset();

    VariantClear(result);
    BSTR bstr = nullptr;
    if (!room.empty()) {
        bstr = SysAllocString(room.c_str());
        if (!bstr) throw std::bad_alloc();
    }
    result->vt = VT_BSTR;
    result->value.bstrVal = bstr;
}
