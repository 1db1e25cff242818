// save {options: {title, defaultPath, filters: [{name, extensions}]}} -> the
// chosen path, or null when cancelled. The chosen path may then be written.
#include <gtk/gtk.h>

#include "shell/groups.hpp"
#include "simple_group.hpp"

namespace shell::groups {

namespace {

// Each filter becomes a named GTK filter matching "*." plus each string extension. Non-string
// extensions are skipped, and a filters value that is not an array adds nothing. Example: {name:
// "Text", extensions: ["txt", 3]} yields one filter with the single pattern *.txt.
void add_filters(GtkFileChooser* chooser, const Json& filters) {
    if (!filters.is_array()) return;
    for (const Json& filter : filters) {
        GtkFileFilter* gtk_filter = gtk_file_filter_new();
        gtk_file_filter_set_name(gtk_filter, text_arg(filter, "name").c_str());
        for (const Json& extension : filter.value("extensions", Json::array()))
            if (extension.is_string()) gtk_file_filter_add_pattern(gtk_filter, ("*." + extension.get<std::string>()).c_str());
        gtk_file_chooser_add_filter(chooser, gtk_filter);
    }
}

// A bare name with no slash only fills the name field. A path is split so the chooser opens in its
// folder with the last component as the name: /home/u/a.txt gives folder /home/u and name a.txt.
void set_default_path(GtkFileChooser* chooser, const std::string& path) {
    if (path.empty()) return;
    if (path.find('/') == std::string::npos) {
        gtk_file_chooser_set_current_name(chooser, path.c_str());
        return;
    }
    GCharPtr folder(g_path_get_dirname(path.c_str()));
    GCharPtr name(g_path_get_basename(path.c_str()));
    gtk_file_chooser_set_current_folder(chooser, folder.get());
    gtk_file_chooser_set_current_name(chooser, name.get());
}

// Takes back ownership of the heap CallPtr that save released, so it is freed after this single
// response. Only an accepted dialog whose filename normalizes answers with a path. That path is
// first granted on the app so the fs commands accept it. Cancelling, or a name that does not
// normalize, answers null.
void on_response(GtkDialog* dialog, gint response, gpointer data) {
    std::unique_ptr<CallPtr> call(static_cast<CallPtr*>(data));
    Json answer = nullptr;
    if (response == GTK_RESPONSE_ACCEPT) {
        GCharPtr chosen(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog)));
        if (auto normal = chosen ? scope::normalize(chosen.get()) : std::nullopt) {
            (*call)->app.allow_path(*normal);
            answer = *normal;
        }
    }
    gtk_widget_destroy(GTK_WIDGET(dialog));
    (*call)->respond(answer);
}

void save(const CallPtr& call) {
    // Options may be nested under "options" or given at the top level of the arguments.
    const Json& options = call->args.contains("options") ? call->args["options"] : call->args;
    Window* parent = call->app.window(call->window);
    std::string title = text_arg(options, "title");
    // An empty or missing title falls back to a fixed default title.
    GtkWidget* dialog =
        gtk_file_chooser_dialog_new(title.empty() ? "保存" : title.c_str(), parent ? parent->gtk() : nullptr, GTK_FILE_CHOOSER_ACTION_SAVE,
                                    "_Cancel", GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    add_filters(chooser, options.value("filters", Json::array()));
    set_default_path(chooser, text_arg(options, "defaultPath"));
    // The call is copied to the heap and its pointer handed to the signal, which keeps the call
    // alive while the dialog is open. on_response owns and frees it.
    g_signal_connect(dialog, "response", G_CALLBACK(on_response), std::make_unique<CallPtr>(call).release());
    gtk_widget_show(dialog);
}

}  // namespace

std::unique_ptr<Group> dialog() {
    return std::make_unique<SimpleGroup>("dialog", [](App& app, const std::string& prefix) {
        app.add_command(prefix + "save", {Runs::main, save});
    });
}

}  // namespace shell::groups
