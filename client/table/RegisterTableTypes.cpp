#include "client/table/RegisterTableTypes.h"

namespace hokm::client {

void RegisterTableTypes() {}

}  // namespace hokm::client
