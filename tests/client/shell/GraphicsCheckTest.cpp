/*
 * Checks that GraphicsCheck tells CPU rendering from a graphics card by the renderer's name alone.
 * The Radeon name contains LLVM and still counts as hardware, so that word can't decide the
 * matter. An empty name isn't taken for software either.
 */
#include <gtest/gtest.h>

#include "client/shell/GraphicsCheck.h"

namespace hokm::client {
namespace {

TEST(GraphicsCheckTest, SoftwareRasterizersAreToldFromGpus) {
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"Microsoft Basic Render Driver", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(GraphicsCheck::IsSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

}  // namespace
}  // namespace hokm::client
