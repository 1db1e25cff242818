/*
 * Builder gathers command groups, a setup hook and an automation flag; run then initialises GTK,
 * constructs App and blocks in gtk_main. Creating the main window and running the hook are
 * scheduled as the loop's first work. Failures while constructing App are returned as a message,
 * while failures after the loop starts are printed to stderr and end the process with status 101.
 */
#include "shell/builder.hpp"

#include <gtk/gtk.h>

#include <cstdio>
#include <exception>

#include "shell/groups.hpp"
#include "software_drawing.hpp"

namespace shell {

namespace {

struct Ready {
    App& app;
    Builder::SetupHook hook;
};

[[noreturn]] void fail_setup(App& app, const std::string& error) {
    std::fprintf(stderr, "Failed to setup app: %s\n", error.c_str());
    app.exit(101);
}

gboolean on_ready(gpointer data) {
    // Takes back the object released in run and frees it after this single run.
    std::unique_ptr<Ready> ready(static_cast<Ready*>(data));
    App& app = ready->app;
    try {
        if (!app.create_window(app.config().main_window))
            fail_setup(app, "the window \"" + app.config().main_window.label + "\" could not be created");
        // A hook that returns a message counts as a failed setup.
        if (ready->hook)
            if (auto error = ready->hook(app)) fail_setup(app, *error);
    } catch (const std::exception& fatal) {
        std::fprintf(stderr, "%s\n", fatal.what());
        app.exit(101);
    }
    return G_SOURCE_REMOVE;
}

}  // namespace

Builder::Builder() {
    // The built-in groups come first, so plugins added later follow them in groups_.
    for (auto make : {groups::app, groups::event, groups::window, groups::webview}) groups_.push_back(make());
    for (const char* name : {"path", "menu", "tray", "resources", "image"}) groups_.push_back(groups::unsupported(name));
}

Builder& Builder::plugin(std::unique_ptr<Group> group) {
    groups_.push_back(std::move(group));
    return *this;
}

Builder& Builder::setup(SetupHook hook) {
    setup_ = std::move(hook);
    return *this;
}

Builder& Builder::automation(bool enabled) {
    automation_ = enabled;
    return *this;
}

std::optional<std::string> Builder::run(Context context) {
    // This is called before gtk_init_check.
    draw_without_gl();
    if (!gtk_init_check(nullptr, nullptr)) return "cannot open the display";
    std::unique_ptr<App> app;
    try {
        app = std::make_unique<App>(std::move(context), std::move(groups_), automation_);
    } catch (const std::exception& e) {
        return e.what();
    }
    // A high-priority idle source runs once, as soon as gtk_main starts dispatching.
    g_idle_add_full(G_PRIORITY_HIGH, on_ready, std::make_unique<Ready>(Ready{*app, std::move(setup_)}).release(), nullptr);
    gtk_main();
    // This is reached only if gtk_main returns, since App::exit ends the process without returning
    // here.
    return std::nullopt;
}

}  // namespace shell
