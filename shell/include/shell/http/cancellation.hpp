#pragma once
// A switch that another thread flips to abort a blocking transfer.
#include <memory>

typedef struct _GCancellable GCancellable;

namespace shell::http {

class Cancellation {
public:
    Cancellation();

    // Safe to call from any thread, any number of times.
    void cancel() const;
    bool cancelled() const;
    GCancellable* native() const { return handle_.get(); }

private:
    struct Unref {
        void operator()(GCancellable* cancellable) const;
    };
    std::unique_ptr<GCancellable, Unref> handle_;
};

}  // namespace shell::http
