// Keeps the GL stack out of the host, which draws every frame with cairo.
#pragma once

namespace shell {

// Sets GTK's and WebKitGTK's own environment switches for drawing without
// OpenGL, before GTK opens the display and before the web context exists
// (its processes inherit them). A value already set is kept.
void draw_without_gl();

}  // namespace shell
