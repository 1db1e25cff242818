/*
 * Registers the host's seven command groups, the setup hook and the automation flag. It then
 * builds the context on its own thread and hands it to the builder. Either failure ends the
 * process with status 101.
 */
#include <cstdio>
#include <cstdlib>

#include "host/app.hpp"
#include "host/context.hpp"
#include "host/embedded.hpp"
#include "shell/builder.hpp"
#include "shell/groups.hpp"

namespace host {

void run() {
    shell::Builder builder;
    builder.plugin(shell::groups::dialog())
        .plugin(shell::groups::fs())
        .plugin(shell::groups::http())
        .plugin(shell::groups::updater())
        .plugin(shell::groups::notification())
        .plugin(shell::groups::process())
        .plugin(shell::groups::shell())
        .setup(setup)
        .automation(automation_build());

    auto context = build_context_on_thread(embedded_assets());
    if (!context) {
        std::fputs("the generated application context failed during creation\n", stderr);
        std::exit(101);
    }
    // run comes back only when the app could not start; once the loop runs, exits end the process
    // inside it.
    if (auto error = builder.run(std::move(*context))) {
        std::fprintf(stderr, "error while running the desktop shell application: %s\n", error->c_str());
        std::exit(101);
    }
}

}  // namespace host
