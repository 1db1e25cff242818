#include "software_drawing.hpp"

#include <cstdlib>

namespace shell {

// The pages are painted on the CPU (hardware acceleration is never used), yet
// GTK probes GLX when it opens the display and WebKit opens an EGL display to
// pick a buffer transport and a render device. On a machine without a GPU
// that loads Mesa's software rasteriser and LLVM into the host for nothing,
// about 15 MiB of the host's own memory and 40 MiB mapped.
void draw_without_gl() {
    // GTK: no GL for our windows.
    setenv("GDK_GL", "disable", 0);
    // WebKit: frames reach the window as shared-memory bitmaps drawn by cairo.
    setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 0);
    // WebKit: no device to look up through EGL. It serves only hardware
    // buffers and WebGL, both unused (see view_settings).
    setenv("WEBKIT_WEB_RENDER_DEVICE_FILE", "/dev/null", 0);
}

}  // namespace shell
