// The small object injected into the top frame of every page as
// `window.__desktopShell`; the web client's own bridge is built on it, and
// its presence is how a page knows it runs in the desktop shell.
// The argument shapes of each command are given atop its group's source.
//
//   invoke(cmd, args = {}, options = {}) -> Promise
//     cmd is "plugin:" + group + "|" + command. args is a JSON-able object,
//     or an ArrayBuffer / typed array sent as raw bytes (then the command's
//     arguments travel in options.headers, e.g. fs write_file takes
//     {'x-path': encodeURIComponent(path), 'x-options': encodeURIComponent(JSON.stringify(opts))}).
//     Resolves with the JSON result, or an ArrayBuffer for raw results;
//     rejects with the error text (a string), e.g. "... not allowed by ACL".
//   callback(fn, once = false) -> id
//     Registers fn so that native code can call it with one JSON value.
//     Channels and event handlers are callback ids passed as arguments:
//       updater download_and_install {onEvent: id, rid} sends
//         {event: "Started", data: {contentLength}}, {event: "Progress", data: {chunkLength}},
//         {event: "Finished"};
//       event listen {event, handler: id} answers the listener id and calls
//         handler({event, id, payload}) for each event; unlisten {eventId}.
//       Windows emit "window:focus" to their own listeners when focused.
//   uncallback(id)   forgets a callback.
//   label            the label of the window the page runs in.
//
// An element carrying the attribute data-drag-region moves the window when
// dragged and toggles maximisation on a double click.
#pragma once
#include <string>

namespace shell::bridge {

std::string internals_script(const std::string& window_label);

}  // namespace shell::bridge
