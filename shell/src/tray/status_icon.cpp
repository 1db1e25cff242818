/*
 * Shows the tray icon through GtkStatusIcon for XEmbed trays, with deprecation warnings silenced
 * for the whole file. Button presses become down events, marked double_click on a double press,
 * and releases become up events. The shared GTK menu pops up on the popup-menu signal, or on a
 * left release when show_menu_on_left_click is set, in which case that release sends no up event.
 */
#include "tray_parts.hpp"

// GtkStatusIcon is deprecated but is the only left-click source on XEmbed trays.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS

namespace shell::tray {

namespace {

// Button 1 and any button above 3, such as 8, are reported as left.
Event::Button button_of(guint button) {
    if (button == 3) return Event::Button::right;
    if (button == 2) return Event::Button::middle;
    return Event::Button::left;
}

class StatusIcon : public TrayIcon {
public:
    explicit StatusIcon(const Options& options) : options_(options) {
        auto pixbuf = pixbuf_of(options_.icon);
        icon_.reset(gtk_status_icon_new_from_pixbuf(pixbuf.get()));
        // Receives options_, whose address stays valid as long as this object.
        menu_ = build_gtk_menu(options_);
        g_signal_connect(icon_.get(), "button-press-event", G_CALLBACK(on_press), this);
        g_signal_connect(icon_.get(), "button-release-event", G_CALLBACK(on_release), this);
        g_signal_connect(icon_.get(), "popup-menu", G_CALLBACK(on_popup), this);
    }
    ~StatusIcon() override {
        // Disconnected first so no signal reaches the object while it is torn down.
        g_signal_handlers_disconnect_by_data(icon_.get(), this);
        gtk_status_icon_set_visible(icon_.get(), FALSE);
        gtk_widget_destroy(menu_);
        g_object_unref(menu_);
    }

private:
    static gboolean on_press(GtkStatusIcon*, GdkEventButton* event, StatusIcon* self) {
        // GDK sends a plain press before the double press, so a double click gives click down,
        // click up, click down, double_click down, click up.
        Event::Kind kind = event->type == GDK_2BUTTON_PRESS ? Event::Kind::double_click : Event::Kind::click;
        self->options_.on_event({kind, button_of(event->button), Event::State::down});
        // FALSE lets GTK go on handling the press.
        return FALSE;
    }
    static gboolean on_release(GtkStatusIcon*, GdkEventButton* event, StatusIcon* self) {
        if (event->button == 1 && self->options_.show_menu_on_left_click) {
            self->popup(event->button, event->time);
            // TRUE ends GTK's handling; the earlier press was still reported as down.
            return TRUE;
        }
        self->options_.on_event({Event::Kind::click, button_of(event->button), Event::State::up});
        return FALSE;
    }
    static void on_popup(GtkStatusIcon*, guint button, guint time, StatusIcon* self) { self->popup(button, time); }
    void popup(guint button, guint time) {
        // gtk_status_icon_position_menu places the menu next to the icon passed as its data.
        gtk_menu_popup(GTK_MENU(menu_), nullptr, nullptr, gtk_status_icon_position_menu, icon_.get(), button, time);
    }

    Options options_;
    GObjectPtr<GtkStatusIcon> icon_;
    GtkWidget* menu_;
};

}  // namespace

std::unique_ptr<TrayIcon> status_icon(const Options& options) { return std::make_unique<StatusIcon>(options); }

}  // namespace shell::tray

G_GNUC_END_IGNORE_DEPRECATIONS
