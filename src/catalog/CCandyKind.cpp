#include "CCandyType.h"

CCandyKind::CCandyKind(int key, std::string name) : key(key), name(std::move(name))
{
    // Element 0 is the default category: it gathers the kind's uncategorised types.
    categories.push_back(std::make_unique<CCandyCategory>(0, this->name, 0));
}
