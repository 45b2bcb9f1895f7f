#pragma once
// Joins the two logs: hokm::Log lines go to Qt's message log, and Qt's own
// messages pass through, minus the known harmless start-up notices.

namespace hokm::client {

class QtLogBridge {
public:
    static void Install();
    // True for a Qt message that only states an expected condition.
    static bool IsHarmless(const char* message);
};

}  // namespace hokm::client
