#include "ObjectId.h"

#include <atomic>

uint64_t CObjectId::Next()
{
    static std::atomic<uint64_t> last{0};
    return ++last;
}
