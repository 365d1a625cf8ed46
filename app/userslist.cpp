#include "app/registry.h"

namespace app {

void RegisterUsersList() {}

}  // namespace app
