/*
 * Shows desktop notifications through libnotify under the product name read at init. show
 * initialises the service on first use and builds a notification from title and body. It attaches
 * the RGBA image when one is given and returns an error text, or nothing on success.
 */
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <libnotify/notify.h>

#include "shell/app.hpp"
#include "shell/groups.hpp"

namespace shell::groups {

void Notification::init(App& app) { app_name_ = app.config().product_name; }

std::optional<std::string> Notification::show(const std::string& title, const std::string& body, const Icon& image) {
    if (!notify_is_initted() && !notify_init(app_name_.c_str())) return "the notification service is not available";
    GObjectPtr<NotifyNotification> notification(notify_notification_new(title.c_str(), body.c_str(), nullptr));
    if (!image.rgba.empty()) {
        // Pixels are read as 8-bit RGB with alpha and a row stride of width times four, so a
        // 16-pixel-wide icon has 64-byte rows. No free function is passed, so the image's own
        // buffer backs the pixbuf.
        GObjectPtr<GdkPixbuf> pixbuf(gdk_pixbuf_new_from_data(reinterpret_cast<const guchar*>(image.rgba.data()), GDK_COLORSPACE_RGB, TRUE,
                                                              8, image.width, image.height, image.width * 4, nullptr, nullptr));
        notify_notification_set_image_from_pixbuf(notification.get(), pixbuf.get());
    }
    GError* raw = nullptr;
    if (!notify_notification_show(notification.get(), &raw)) {
        GErrorPtr error(raw);
        return error ? std::string(error->message) : std::string("the notification could not be shown");
    }
    return std::nullopt;
}

std::unique_ptr<Notification> notification() { return std::make_unique<Notification>(); }

}  // namespace shell::groups
