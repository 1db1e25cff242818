#include "software_drawing.hpp"

#include <cstdlib>

namespace shell {

// The pages are painted on the CPU (hardware acceleration is never used), yet
// GTK probes GLX when it opens the display, and WebKit opens an EGL display
// while creating the web context to choose a buffer transport and a render
// device. Without a GPU that loads Mesa's software rasteriser and LLVM into
// the host for nothing: about 12 MiB of its own memory, 44 MiB of mapped
// library, and 200 ms of start-up. The web process loads them all the same:
// WebKit 2.50 opens its EGL display while building each page, before the
// page's settings apply, so no setting or Mesa switch keeps it out there.
void draw_without_gl() {
    // GTK: no GL for our windows.
    setenv("GDK_GL", "disable", 0);
    // WebKit: frames reach the window as shared-memory bitmaps drawn by cairo.
    setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 0);
    // WebKit: no render device to look up through EGL; only hardware buffers
    // and WebGL would use it, and both are off.
    setenv("WEBKIT_WEB_RENDER_DEVICE_FILE", "/dev/null", 0);
}

}  // namespace shell
