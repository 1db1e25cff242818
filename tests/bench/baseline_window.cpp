// The yardstick of the start-up benchmark: the least a GTK 3 + WebKitGTK
// 4.1 program can do to show a page, a frameless 1280x800 window whose web
// view loads a small inline page. Whatever the host takes beyond this is ours.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace {

constexpr const char* page = R"html(<!doctype html>
<html lang="zh-CN"><head><meta charset="UTF-8"><style>
body { margin: 0; font: 16px sans-serif; background: #f2f3f5; }
h1 { margin: 120px auto 16px; width: 360px; color: #1d2129; }
div { margin: 0 auto; width: 360px; height: 40px; background: #165dff; }
</style></head>
<body><h1>基准页面</h1><div></div></body></html>)html";

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    GtkWindow* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_window_set_default_size(window, 1280, 800);
    gtk_window_set_decorated(window, FALSE);
    gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    GtkWidget* view = webkit_web_view_new();
    gtk_container_add(GTK_CONTAINER(window), view);
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), page, "about:blank");
    gtk_widget_show_all(GTK_WIDGET(window));
    gtk_main();
}
