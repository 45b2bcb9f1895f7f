/*
 * Keeps one process-wide count of unanswered requests, raised by Begin and lowered by End.
 */
#include "client/platform/Completion.h"

namespace hokm::client {
namespace {

int inFlight = 0;

}  // namespace

int NetworkActivity::InFlight() { return inFlight; }
void NetworkActivity::Begin() { ++inFlight; }
void NetworkActivity::End() { --inFlight; }

}  // namespace hokm::client
