// Load driver for a running local cloud (run by hand, not a test): signed
// action calls over keep-alive connections on the loopback, reporting calls
// per second and latency percentiles for a trivial action, for sign-in, and
// for a list action while one more connection saves in a loop.
//
//   cloud_load_driver --gateway http://127.0.0.1:8790 --username admin --password PASS
//                     [--threads 8] [--seconds 5]
#include <deployment_settings.hpp>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/clock.hpp"
#include "cloud/crypto/digest.hpp"
#include "cloud/gateway/signature.hpp"

namespace {

struct Settings {
    std::string gateway = "http://127.0.0.1:" + std::to_string(deployment::cloud_gateway_port);
    std::string username;
    std::string password;
    int threads = 8;
    int seconds = 5;
};

// One keep-alive connection speaking the gateway protocol.
class Caller {
public:
    explicit Caller(const std::string& gateway) : client_(gateway) {
        client_.set_keep_alive(true);
        client_.set_tcp_nodelay(true);
        // The anonymous authorization is fetched once per connection and sent with every later
        // invoke; it is separate from the user token that actions carry inside their arguments.
        access_token_ = post({{"method", "serverless.auth.user.anonymousAuthorize"}, {"params", "{}"}})["data"]["accessToken"];
    }

    // Wraps the target and its arguments as a JSON string under params and hands back only the
    // data member of the reply.
    nlohmann::json invoke(const std::string& function, const nlohmann::json& args) {
        return post({{"method", "serverless.function.runtime.invoke"},
                     {"params", nlohmann::json{{"functionTarget", function}, {"functionArgs", args}}.dump()},
                     {"token", access_token_}})["data"];
    }

private:
    // spaceId and timestamp are added before signing, so the HMAC-MD5 signature over signing_text
    // covers them; a token, when present, is both in the signed body and in x-basement-token.
    nlohmann::json post(nlohmann::json body) {
        body["spaceId"] = std::string{deployment::cloud_space_id};
        body["timestamp"] = cloud::system_now_ms();
        const std::string signature = cloud::crypto::hmac_md5_hex(deployment::cloud_client_secret, cloud::gateway::signing_text(body));
        httplib::Headers headers{{"x-serverless-sign", signature}};
        if (body.contains("token")) headers.emplace("x-basement-token", body["token"].get<std::string>());
        const auto response = client_.Post("/client", headers, body.dump(), "application/json");
        // A transport failure yields a reply whose data is null; the measured calls count that as
        // a failure because null is not an object.
        if (!response) return {{"data", nullptr}};
        return nlohmann::json::parse(response->body, nullptr, false);
    }

    httplib::Client client_;
    std::string access_token_;
};

struct Figures {
    std::vector<double> latencies_ms;
    long failures = 0;
};

// A thread that keeps calling `call` until it is destroyed.
class Background {
public:
    // The gateway string and the call are copied into the thread, so it keeps no reference to
    // settings; running_ is checked only between calls, so a call in flight always finishes.
    template <typename Call>
    Background(const Settings& settings, Call call)
        : thread_([this, gateway = settings.gateway, call]() mutable {
              Caller caller{gateway};
              while (running_) {
                  if (!call(caller)) ++failures_;
                  ++calls_;
              }
          }) {}
    ~Background() {
        running_ = false;
        thread_.join();
    }
    long calls() const { return calls_; }
    long failures() const { return failures_; }

private:
    std::atomic<bool> running_{true};
    std::atomic<long> calls_{0};
    std::atomic<long> failures_{0};
    // Declared last so the three atomics are initialised before the thread that reads them starts.
    std::thread thread_;
};

// Every thread records into its own Figures and merges once after its loop ends, so the mutex is
// never taken while calls are being timed.
template <typename Call>
void measure(const char* name, const Settings& settings, Call call) {
    std::mutex mutex;
    Figures figures;
    std::atomic<bool> running{true};
    std::vector<std::thread> threads;
    // start is taken before the threads exist, so elapsed, and with it calls per second, also
    // covers each Caller's connection and anonymous authorization.
    const auto start = std::chrono::steady_clock::now();
    for (int t = 0; t < settings.threads; ++t) {
        threads.emplace_back([&] {
            Caller caller{settings.gateway};
            Figures own;
            while (running) {
                const auto begin = std::chrono::steady_clock::now();
                const bool succeeded = call(caller);
                own.latencies_ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
                own.failures += succeeded ? 0 : 1;
            }
            std::lock_guard lock{mutex};
            figures.latencies_ms.insert(figures.latencies_ms.end(), own.latencies_ms.begin(), own.latencies_ms.end());
            figures.failures += own.failures;
        });
    }
    std::this_thread::sleep_for(std::chrono::seconds(settings.seconds));
    // The call in flight when the flag drops still completes and is counted, so a run lasts
    // somewhat longer than settings.seconds.
    running = false;
    for (auto& thread : threads) thread.join();
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto& latencies = figures.latencies_ms;
    std::sort(latencies.begin(), latencies.end());
    const auto percentile = [&](double p) {
        // Index p * (n - 1), truncated: with 1,000 calls p99 reads index 989 and p50 index 499. An
        // empty run reports zero.
        return latencies.empty() ? 0.0 : latencies[static_cast<std::size_t>(p * (latencies.size() - 1))];
    };
    std::printf("%-28s %8zu calls %9.0f calls/s  p50 %7.2f ms  p90 %7.2f ms  p99 %7.2f ms  max %7.2f ms  failures %ld\n", name,
                latencies.size(), static_cast<double>(latencies.size()) / elapsed, percentile(0.5), percentile(0.9), percentile(0.99),
                latencies.empty() ? 0.0 : latencies.back(), figures.failures);
}

// Reads name-value pairs from argv[1] on; unknown names are skipped, and a lone last argument is
// ignored because i + 1 must stay below argc.
Settings parse(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--gateway")
            settings.gateway = value;
        else if (name == "--username")
            settings.username = value;
        else if (name == "--password")
            settings.password = value;
        else if (name == "--threads")
            settings.threads = std::stoi(value);
        else if (name == "--seconds")
            settings.seconds = std::stoi(value);
    }
    return settings;
}

}  // namespace

int main(int argc, char** argv) {
    const Settings settings = parse(argc, argv);
    if (settings.username.empty() || settings.password.empty()) {
        std::cerr << "usage: cloud_load_driver [--gateway URL] --username NAME --password PASS [--threads N] [--seconds N]\n";
        return 2;
    }
    const nlohmann::json credentials{{"method", "login"},
                                     {"params", {{{"username", settings.username}, {"password", settings.password}}}},
                                     {"clientInfo", {{"deviceId", "load-driver"}}}};
    Caller setup{settings.gateway};
    const auto login = setup.invoke("uni-id-co", credentials);
    if (login.value("errCode", nlohmann::json{}) != 0) {
        std::cerr << "sign-in failed: " << login.dump() << "\n";
        return 1;
    }
    const std::string token = login["newToken"]["token"];
    // This company id is sent as companyId with every measured action.
    const std::string company =
        setup.invoke("pelor-app", {{"action", "user/getUserLoginInfo"}, {"uniIdToken", token}})["data"]["companyInfo"]["_id"];

    std::printf("%d threads, %d s each, keep-alive, %s\n", settings.threads, settings.seconds, settings.gateway.c_str());
    measure("action user/getUserInfo", settings, [&](Caller& caller) {
        const auto answer = caller.invoke(
            "pelor-app",
            {{"action", "user/getUserInfo"}, {"data", nlohmann::json::object()}, {"companyId", company}, {"uniIdToken", token}});
        // Success means an object reply whose code is 0; a missing code reads as null and counts
        // as a failure.
        return answer.is_object() && answer.value("code", nlohmann::json{}) == 0;
    });
    measure("action user/getUserRoutes", settings, [&](Caller& caller) {
        const auto answer = caller.invoke(
            "pelor-app",
            {{"action", "user/getUserRoutes"}, {"data", nlohmann::json::object()}, {"companyId", company}, {"uniIdToken", token}});
        return answer.is_object() && answer.value("code", nlohmann::json{}) == 0;
    });
    const auto succeeded = [](const nlohmann::json& answer) { return answer.is_object() && answer.value("code", nlohmann::json{}) == 0; };
    const auto list_warehouses = [&](Caller& caller) {
        return succeeded(caller.invoke("pelor-app", {{"action", "stock/warehouse/list"},
                                                     {"data", {{"pageNo", 1}, {"pageSize", 20}}},
                                                     {"companyId", company},
                                                     {"uniIdToken", token}}));
    };
    measure("list stock/warehouse/list", settings, list_warehouses);
    {
        const Background saver{
            settings, [&, n = 0](Caller& caller) mutable {
                return succeeded(caller.invoke("pelor-app", {{"action", "system/setting/saveThemeData"},
                                                             {"data", {{"name", "load-driver"}, {"data", {{"round", ++n}}}}},
                                                             {"companyId", company},
                                                             {"uniIdToken", token}}));
            }};
        measure("  ... while one thread saves", settings, list_warehouses);
        // Read while the saver still runs, so the counts are the saves made up to this moment.
        std::printf("%-28s %8ld calls, failures %ld\n", "  saves meanwhile", saver.calls(), saver.failures());
    }
    // Runs after the block has closed and the saver has stopped; every call is a full login with
    // the same credentials.
    measure("sign-in (uni-id-co login)", settings, [&](Caller& caller) {
        const auto answer = caller.invoke("uni-id-co", credentials);
        return answer.is_object() && answer.value("errCode", nlohmann::json{}) == 0;
    });
    return 0;
}
