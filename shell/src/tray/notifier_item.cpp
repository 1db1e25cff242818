/*
 * Shows a tray icon as a StatusNotifierItem on the session bus, with its menu exported through
 * dbusmenu, and falls back to a GtkStatusIcon when there is no bus or the watcher refuses the
 * item. The constructor builds a GTK menu used for popups, exports a dbusmenu tree mirroring
 * options.menu, then registers the D-Bus object, owns a per-process bus name and asks the watcher
 * to register it asynchronously. on_method turns host calls into click events or popups, and
 * on_property answers reads from the options. The destructor cancels the pending watcher call
 * before releasing anything, which keeps on_registered from using a destroyed object.
 */
#include <libdbusmenu-glib/dbusmenu-glib.h>
#include <unistd.h>

#include "tray_parts.hpp"

namespace shell::tray {

namespace {

constexpr const char* item_path = "/StatusNotifierItem";
// Also answered as the Menu property, so it must stay equal to the path the dbusmenu server
// exports.
constexpr const char* menu_path = "/MenuBar";
// export_item uses only the first interface of this node.
constexpr const char* introspection = R"xml(
<node>
  <interface name="org.kde.StatusNotifierItem">
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="WindowId" type="i" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconPixmap" type="a(iiay)" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <property name="Menu" type="o" access="read"/>
    <method name="ContextMenu"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Activate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="SecondaryActivate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Scroll"><arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/></method>
    <signal name="NewIcon"/>
    <signal name="NewStatus"><arg name="status" type="s"/></signal>
  </interface>
</node>)xml";

// The pixmap as the protocol wants it: ARGB32 in network byte order.
GVariant* icon_pixmap(const Icon& icon) {
    // The output is the size of the input; bytes past the last whole group of four stay zero.
    std::string argb(icon.rgba.size(), '\0');
    for (std::size_t i = 0; i + 3 < icon.rgba.size(); i += 4) {
        // Each RGBA pixel is rotated so alpha leads: (10, 20, 30, 255) becomes (255, 10, 20, 30).
        argb[i] = icon.rgba[i + 3];
        argb[i + 1] = icon.rgba[i];
        argb[i + 2] = icon.rgba[i + 1];
        argb[i + 3] = icon.rgba[i + 2];
    }
    GVariant* bytes = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, argb.data(), argb.size(), 1);
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("a(iiay)"));
    // A single pixmap is sent, at the icon's own size.
    g_variant_builder_add(&builder, "(ii@ay)", icon.width, icon.height, bytes);
    return g_variant_builder_end(&builder);
}

class NotifierItem : public TrayIcon {
public:
    // With app_id "app" and process 4242 the id is "app-tray-4242".
    NotifierItem(const Options& options, const std::string& app_id) : options_(options), id_(app_id + "-tray-" + std::to_string(getpid())) {
        // Built first, so the destructor always has a menu to destroy. It receives options_, whose
        // address stays valid as long as this object.
        menu_ = build_gtk_menu(options_);
        export_menu();
        GError* raw = nullptr;
        bus_.reset(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &raw));
        GErrorPtr error(raw);
        if (!bus_) {
            // Without a bus, export_item never runs, so object_id_ and owner_id_ stay 0 and the
            // destructor skips them.
            fallback_ = status_icon(options_);
            return;
        }
        export_item();
    }

    ~NotifierItem() override {
        // A pending watcher call then completes with G_IO_ERROR_CANCELLED, which on_registered
        // checks before touching its data pointer.
        g_cancellable_cancel(cancellable_.get());
        if (bus_) {
            if (object_id_) g_dbus_connection_unregister_object(bus_.get(), object_id_);
            if (owner_id_) g_bus_unown_name(owner_id_);
        }
        gtk_widget_destroy(menu_);
        // Drops the reference taken by g_object_ref_sink in build_gtk_menu.
        g_object_unref(menu_);
    }

private:
    void export_menu() {
        // The root has id 0 and entries are numbered from 1 in options.menu order.
        server_.reset(dbusmenu_server_new(menu_path));
        GObjectPtr<DbusmenuMenuitem> root(dbusmenu_menuitem_new_with_id(0));
        gint next_id = 1;
        for (const MenuItem& item : options_.menu) {
            GObjectPtr<DbusmenuMenuitem> entry(dbusmenu_menuitem_new_with_id(next_id++));
            dbusmenu_menuitem_property_set(entry.get(), DBUSMENU_MENUITEM_PROP_LABEL, item.label.c_str());
            dbusmenu_menuitem_property_set_bool(entry.get(), DBUSMENU_MENUITEM_PROP_ENABLED, item.enabled);
            // The item id travels with the entry and is freed with it.
            g_object_set_data_full(G_OBJECT(entry.get()), "shell-item-id", g_strdup(item.id.c_str()), g_free);
            g_signal_connect(entry.get(), DBUSMENU_MENUITEM_SIGNAL_ITEM_ACTIVATED,
                             G_CALLBACK(+[](DbusmenuMenuitem* entry, guint, NotifierItem* self) {
                                 // The handler reaches options_ through this, so it must not fire
                                 // after the object is gone.
                                 self->options_.on_menu(static_cast<const char*>(g_object_get_data(G_OBJECT(entry), "shell-item-id")));
                             }),
                             this);
            dbusmenu_menuitem_child_append(root.get(), entry.get());
        }
        dbusmenu_server_set_root(server_.get(), root.get());
    }

    void export_item() {
        // No set_property handler is given, so every property is read-only.
        static const GDBusInterfaceVTable vtable{on_method, on_property, nullptr, {}};
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection, nullptr);
        object_id_ = g_dbus_connection_register_object(bus_.get(), item_path, node->interfaces[0], &vtable, this, nullptr, nullptr);
        g_dbus_node_info_unref(node);
        // With process 4242 the name is "org.kde.StatusNotifierItem-4242-1".
        bus_name_ = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-1";
        owner_id_ =
            g_bus_own_name_on_connection(bus_.get(), bus_name_.c_str(), G_BUS_NAME_OWNER_FLAGS_NONE, nullptr, nullptr, nullptr, nullptr);
        // The reply is handled in on_registered; cancellable_ lets the destructor abandon it.
        g_dbus_connection_call(bus_.get(), "org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher", "org.kde.StatusNotifierWatcher",
                               "RegisterStatusNotifierItem", g_variant_new("(s)", bus_name_.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, -1,
                               cancellable_.get(), on_registered, this);
    }

    // Without a StatusNotifierItem host an XEmbed tray may still show the icon.
    static void on_registered(GObject* bus, GAsyncResult* result, gpointer data) {
        GError* raw = nullptr;
        GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, &raw);
        GErrorPtr error(raw);
        // Success needs nothing more; the reply only has to be released.
        if (reply) {
            g_variant_unref(reply);
            return;
        }
        // Cancellation comes only from the destructor, so data may already point to a freed object
        // and must not be read.
        if (g_error_matches(raw, G_IO_ERROR, G_IO_ERROR_CANCELLED)) return;
        auto* self = static_cast<NotifierItem*>(data);
        // The guard keeps a second status icon from being made.
        if (!self->fallback_) self->fallback_ = status_icon(self->options_);
    }

    static void on_method(GDBusConnection*, const char*, const char*, const char*, const char* method, GVariant* parameters,
                          GDBusMethodInvocation* invocation, gpointer data) {
        auto* self = static_cast<NotifierItem*>(data);
        const std::string_view name = method;
        if (name == "Activate") {
            // The protocol carries no button state: a whole left click.
            if (self->options_.show_menu_on_left_click) {
                // The menu opens at the point the host sent.
                self->popup(parameters);
            } else {
                self->options_.on_event({Event::Kind::click, Event::Button::left, Event::State::down});
                self->options_.on_event({Event::Kind::click, Event::Button::left, Event::State::up});
            }
        } else if (name == "SecondaryActivate") {
            // SecondaryActivate is reported as a whole middle click.
            self->options_.on_event({Event::Kind::click, Event::Button::middle, Event::State::down});
            self->options_.on_event({Event::Kind::click, Event::Button::middle, Event::State::up});
        } else if (name == "ContextMenu") {
            self->popup(parameters);
        }
        // Every call, including the unhandled Scroll, gets an empty reply.
        g_dbus_method_invocation_return_value(invocation, nullptr);
    }

    // The host gives the screen point but no input event to anchor the menu
    // to, which only the older positioning call accepts.
    void popup(GVariant* point) {
        // The position callback receives a pointer to popup_at_, so the point is kept in the
        // object rather than on the stack.
        g_variant_get(point, "(ii)", &popup_at_.x, &popup_at_.y);
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        gtk_menu_popup(
            GTK_MENU(menu_), nullptr, nullptr,
            [](GtkMenu*, gint* x, gint* y, gboolean* push_in, gpointer data) {
                // push_in lets GTK move the menu so it fits on screen.
                auto* at = static_cast<GdkPoint*>(data);
                *x = at->x;
                *y = at->y;
                *push_in = TRUE;
            },
            &popup_at_, 0, GDK_CURRENT_TIME);
        G_GNUC_END_IGNORE_DEPRECATIONS
    }

    static GVariant* on_property(GDBusConnection*, const char*, const char*, const char*, const char* property, GError**, gpointer data) {
        auto* self = static_cast<NotifierItem*>(data);
        const std::string_view name = property;
        if (name == "Category") return g_variant_new_string("ApplicationStatus");
        if (name == "Id") return g_variant_new_string(self->id_.c_str());
        // Both are answered empty; the icon is given only through IconPixmap.
        if (name == "Title" || name == "IconName") return g_variant_new_string("");
        if (name == "Status") return g_variant_new_string("Active");
        if (name == "WindowId") return g_variant_new_int32(0);
        if (name == "IconPixmap") return icon_pixmap(self->options_.icon);
        if (name == "ToolTip") return g_variant_new("(sa(iiay)ss)", "", nullptr, "", "");
        // Matches on_method, where Activate opens the menu under the same option.
        if (name == "ItemIsMenu") return g_variant_new_boolean(self->options_.show_menu_on_left_click);
        if (name == "Menu") return g_variant_new_object_path(menu_path);
        // Unknown property names get no value.
        return nullptr;
    }

    Options options_;
    std::string id_;
    std::string bus_name_;
    // Owns the reference taken by build_gtk_menu.
    GtkWidget* menu_ = nullptr;
    GdkPoint popup_at_{};
    GObjectPtr<DbusmenuServer> server_;
    GObjectPtr<GDBusConnection> bus_;
    // Created at construction, so it exists before any watcher call and when the destructor
    // cancels it.
    GObjectPtr<GCancellable> cancellable_{g_cancellable_new()};
    guint object_id_ = 0;
    guint owner_id_ = 0;
    // Set when there is no bus or the watcher call fails; this object keeps serving as the
    // TrayIcon while the status icon shows.
    std::unique_ptr<TrayIcon> fallback_;
};

}  // namespace

std::unique_ptr<TrayIcon> notifier_item(const Options& options, const std::string& app_id) {
    return std::make_unique<NotifierItem>(options, app_id);
}

}  // namespace shell::tray
