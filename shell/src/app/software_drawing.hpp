// Keeps the graphics stack out of the host and its web processes where it
// has nothing to draw.
#pragma once

namespace shell {

// Sets, before GTK opens the display and before the web context exists (its
// processes inherit the environment), the documented GTK and WebKitGTK
// switches that draw without OpenGL. A value already set is kept.
void draw_without_gl();

}  // namespace shell
