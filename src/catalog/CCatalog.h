#pragma once
// The process-wide product catalog: the lists the host pours, the built-in rows, the linking
// post steps, the filters and the lookups. Lookups return the first match in pour order.
#include <cstddef>
#include <memory>
#include <vector>
#include "CCandyType.h"
#include "CFacilityType.h"
#include "KeyIndex.h"

// What one pour may hold (stated in the README's limits table). Real catalogs stay far inside:
// they keep a host that pours without end from taking all memory. Each row is checked as it
// arrives.
namespace CatalogLimits {
constexpr std::size_t kMaxRows = std::size_t(4) << 20;          // rows of each of the six lists
constexpr std::size_t kMaxNameBytes = std::size_t(64) << 10;    // bytes of one name
constexpr std::size_t kMaxListNameBytes = std::size_t(256) << 20;  // bytes of all names of one list
}  // namespace CatalogLimits

// The six lists a host pours into.
enum class ECatalogList { CandyCategories, CandyTypes, FacilityKinds, FacilityCategories, FacilityModels, FacilityTypes };

class CCatalog {
public:
    // Candy half.
    void CandyBegin();  // the five built-in kinds
    void CandyPost();
    void CandyClear();
    CCandyType* FindCandyType(int key) const;
    CCandyKind* FindCandyKind(int key) const;
    // kindCategory null: any category; size 0 in a component: any.
    std::vector<CCommonType*> FilterCandyTypes(const CCandyKind& kind, const CCandyCategory* kindCategory,
                                               SSizeKey size) const;

    // Facility half.
    void FacilityBegin();  // built-in kinds, category, models (IMG 136-140) and types
    void FacilityPost();
    void FacilityClear();
    CFacilityType* FindFacilityType(int key) const;
    CFacilityModel* FindFacilityModel(int key) const;
    // category null: any; otherwise identity (sub-categories not included).
    std::vector<CCommonType*> FilterFacilityTypes(const CFacilityKind& kind, const CFacilityCategory* category) const;
    // The sub-categories of a category that hold types of the kind, in order: a category shared
    // by several kinds lists for each kind only what it has of that kind.
    std::vector<CFacilityCategory*> FacilitySubcategories(const CFacilityKind& kind,
                                                          const CFacilityCategory& category) const;
    // Forgets every model's engine texture and refused mesh and releases its engine mesh.
    void ResetEngineCaches();

    // Before a host's row is added: CInvalidArgument naming the limit when one more row of the
    // list, or its name, would pass a catalog limit.
    void AdmitRow(ECatalogList list, const char* name);

    std::vector<std::unique_ptr<CCandyKind>> candyKinds;
    std::vector<std::unique_ptr<CCandyCategory>> candyCategories;
    std::vector<std::unique_ptr<CCandyType>> candyTypes;

    std::vector<std::unique_ptr<CFacilityKind>> facilityKinds;
    std::vector<CFacilityKind*> usedFacilityKinds;
    std::vector<std::unique_ptr<CFacilityCategory>> facilityCategories;
    std::vector<std::unique_ptr<CFacilityModel>> facilityModels;
    std::vector<std::unique_ptr<CFacilityType>> facilityTypes;

private:
    struct SListUse {
        std::size_t rows = 0;
        std::size_t nameBytes = 0;
    };
    SListUse listUse_[6];
    void ForgetUse(std::initializer_list<ECatalogList> lists);

    CKeyIndex<CCandyType> candyTypeIndex_;
    CKeyIndex<CFacilityType> facilityTypeIndex_;
    CKeyIndex<CFacilityModel> facilityModelIndex_;
};

CCatalog& TheCatalog();
