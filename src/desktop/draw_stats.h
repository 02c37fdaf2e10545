#pragma once

namespace mall {

// What one picture took, shadows and widgets included.
struct DrawStats {
    int triangles = 0;
    int drawCalls = 0;

    void CountCall(int indices, int instances = 1) {
        triangles += indices / 3 * instances;
        ++drawCalls;
    }
};

}  // namespace mall
