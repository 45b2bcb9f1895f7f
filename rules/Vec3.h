#pragma once

namespace hokm {

// A position on the table (x, y in table units, z for depth).
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
};

}  // namespace hokm
