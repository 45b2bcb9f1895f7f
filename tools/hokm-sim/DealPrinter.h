#pragma once
// hokm-sim --verify-deal: one online round's deal recomputed from its seed.

#include <ostream>

#include "SimOptions.h"

namespace hokm::sim {

// Prints the commitment, the hakem, the deck and the four hands; a bad seed
// or a later round without its hakem is a usage error (status 2).
int PrintDeal(const DealQuery& query, std::ostream& out, std::ostream& err);

}  // namespace hokm::sim
