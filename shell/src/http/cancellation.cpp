/*
 * Wraps one GCancellable made per Cancellation. cancel marks it, cancelled reads it, and Unref
 * drops the reference when the handle is released.
 */
#include "shell/http/cancellation.hpp"

#include <gio/gio.h>

namespace shell::http {

Cancellation::Cancellation() : handle_(g_cancellable_new()) {}

void Cancellation::cancel() const { g_cancellable_cancel(handle_.get()); }

bool Cancellation::cancelled() const { return g_cancellable_is_cancelled(handle_.get()); }

void Cancellation::Unref::operator()(GCancellable* cancellable) const { g_object_unref(cancellable); }

}  // namespace shell::http
