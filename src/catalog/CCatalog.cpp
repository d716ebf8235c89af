/*
 * Holds the process-wide catalog and the work its candy and facility halves share: letting go of
 * engine objects cached in models, and metering what the host pours. AdmitRow counts a row before
 * it is added, and the clear functions call ForgetUse so that the next pour starts from zero.
 */
#include "CCatalog.h"

#include <IAnimatedMesh.h>
#include <cstring>
#include <string>
#include "InvalidArgument.h"

CCatalog& TheCatalog()
{
    static CCatalog catalog;
    return catalog;
}

void CCatalog::ResetEngineCaches()
{
    for (auto& model : facilityModels) {
        // The texture belongs to the driver that ended with its device; only forget it.
        model->engineTexture = nullptr;
        model->engineMeshRefused = false;
        // The model holds one reference; nulling the pointer after drop keeps a second reset from
        // releasing it again.
        if (model->engineMesh != nullptr) {
            model->engineMesh->drop();
            model->engineMesh = nullptr;
        }
    }
}

namespace {
// Indexed by ECatalogList, so the order must match the enum.
const char* const kListNames[] = {"candy categories", "candy types",     "facility kinds",
                                  "facility categories", "facility models", "facility types"};
}  // namespace

void CCatalog::AdmitRow(ECatalogList list, const char* name)
{
    using namespace CatalogLimits;
    // All checks precede the counting, so a refused row leaves the totals unchanged.
    SListUse& use = listUse_[static_cast<int>(list)];
    const char* what = kListNames[static_cast<int>(list)];
    if (use.rows >= kMaxRows)
        throw CInvalidArgument(std::string("more than ") + std::to_string(kMaxRows) + " " + what +
                               " are beyond the catalog limit");
    // Scanning stops one byte past the limit: 65536 bytes pass, 65537 are refused, and a null name
    // counts as 0.
    const std::size_t length = name != nullptr ? strnlen(name, kMaxNameBytes + 1) : 0;
    if (length > kMaxNameBytes)
        throw CInvalidArgument(std::string("a name of more than ") + std::to_string(kMaxNameBytes) +
                               " bytes in the " + what + " is beyond the catalog limit");
    if (use.nameBytes + length > kMaxListNameBytes)
        throw CInvalidArgument(std::string("names of the ") + what + " of more than " +
                               std::to_string(kMaxListNameBytes) + " bytes together are beyond the catalog limit");
    ++use.rows;
    use.nameBytes += length;
}

void CCatalog::ForgetUse(std::initializer_list<ECatalogList> lists)
{
    for (ECatalogList list : lists)
        listUse_[static_cast<int>(list)] = SListUse();
}
