/*
 * Validates tray options and builds the parts both icon kinds share: a pixbuf from the RGBA icon
 * and a GTK menu whose items report their id. create fills in no-op callbacks and always starts
 * with a notifier item, which picks its own fallback.
 */
#include "tray_parts.hpp"

namespace shell::tray {

GObjectPtr<GdkPixbuf> pixbuf_of(const Icon& icon) {
    GBytesPtr bytes(g_bytes_new(icon.rgba.data(), icon.rgba.size()));
    // 8-bit RGB with alpha and a row stride of width * 4, which create has already checked against
    // the data size.
    return GObjectPtr<GdkPixbuf>(
        gdk_pixbuf_new_from_bytes(bytes.get(), GDK_COLORSPACE_RGB, TRUE, 8, icon.width, icon.height, icon.width * 4));
}

GtkWidget* build_gtk_menu(const Options& options) {
    GtkWidget* menu = gtk_menu_new();
    for (const MenuItem& item : options.menu) {
        GtkWidget* entry = gtk_menu_item_new_with_label(item.label.c_str());
        gtk_widget_set_sensitive(entry, item.enabled);
        g_object_set_data_full(G_OBJECT(entry), "shell-item-id", g_strdup(item.id.c_str()), g_free);
        g_signal_connect(entry, "activate", G_CALLBACK(+[](GtkMenuItem* entry, const Options* options) {
                             options->on_menu(static_cast<const char*>(g_object_get_data(G_OBJECT(entry), "shell-item-id")));
                         }),
                         const_cast<Options*>(&options));
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), entry);
    }
    gtk_widget_show_all(menu);
    // Sinking the floating reference leaves the caller owning it, to destroy and then unref.
    return GTK_WIDGET(g_object_ref_sink(menu));
}

std::variant<std::unique_ptr<TrayIcon>, std::string> create(Options options, const std::string& app_id) {
    // A 16 x 16 icon needs 1024 bytes; an empty buffer is rejected even when width or height is 0.
    if (options.icon.rgba.size() != static_cast<std::size_t>(options.icon.width) * options.icon.height * 4 || options.icon.rgba.empty())
        return std::string("the tray icon needs an RGBA image");
    for (const MenuItem& item : options.menu)
        if (item.id.empty() || item.label.empty()) return std::string("a tray menu item needs an id and a label");
    // With defaults in place, the handlers call on_event and on_menu without checking for empty
    // ones.
    if (!options.on_event) options.on_event = [](const Event&) {};
    if (!options.on_menu) options.on_menu = [](const std::string&) {};
    return notifier_item(options, app_id);
}

}  // namespace shell::tray
