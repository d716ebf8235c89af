/*
 * Searches the compiled-in table from the front; the first entry with the same id and exact,
 * case-sensitive type wins.
 */
#include "Resources.h"

#include <cstring>
#include "ResourceTable.h"

SResource ReadOwnResource(const char* type, int id)
{
    if (type == nullptr)
        return {};
    for (size_t i = 0; i < kOwnResourceCount; ++i) {
        const SResourceEntry& entry = kOwnResources[i];
        if (entry.id == id && std::strcmp(entry.type, type) == 0)
            return SResource{entry.data, entry.size};
    }
    return {};
}
