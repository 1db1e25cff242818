/*
 * Builds the shell context from the configuration, the embedded icon, the asset table and the
 * parsed grants, either directly or on a named pthread with an 8 MiB stack. The threaded path
 * hands a stack-local Job to the thread and joins before reading its result. A failure inside the
 * thread leaves that result empty.
 */
#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "host/context.hpp"
#include "host/embedded.hpp"

namespace host {

namespace {

constexpr std::size_t context_stack_size = 8u * 1024 * 1024;
constexpr const char* context_thread_name = "generated-ctx";  // at most 15 bytes on Linux

struct Job {
    std::span<const shell::assets::Entry> assets;
    std::optional<shell::Context> result;
};

// Any std::exception from building the context is reported and swallowed here, leaving result
// empty, so nothing escapes the thread routine.
void* build_job(void* data) {
    auto* job = static_cast<Job*>(data);
    pthread_setname_np(pthread_self(), context_thread_name);
    try {
        job->result = build_context(job->assets, capabilities_json());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "building the application context failed: %s\n", e.what());
    }
    return nullptr;
}

}  // namespace

shell::Context build_context(std::span<const shell::assets::Entry> assets, std::string_view grants_json) {
    return shell::Context{configuration(), embedded_window_icon(), shell::assets::Table(assets), shell::acl::parse(grants_json)};
}

std::optional<shell::Context> build_context_on_thread(std::span<const shell::assets::Entry> assets) {
    Job job{assets, std::nullopt};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, context_stack_size);
    pthread_t thread;
    int rc = pthread_create(&thread, &attributes, build_job, &job);
    // pthread_create copies the attributes, so they can be destroyed before rc is checked.
    pthread_attr_destroy(&attributes);
    if (rc != 0) {
        std::fprintf(stderr, "unable to create thread with 8MiB stack: %s\n", std::strerror(rc));
        std::exit(101);
    }
    pthread_join(thread, nullptr);
    return std::move(job.result);
}

}  // namespace host
