#pragma once
// Image captchas: one pending answer per device and scene, expiring, checked
// once (a wrong answer uses it up too).
#include <cstdint>
#include <string>

#include "cloud/db/connection.hpp"

namespace cloud::identity {

inline constexpr std::int64_t captcha_lifetime_ms = 5 * 60 * 1000;

// Makes a new captcha and returns its image as a data URL.
std::string issue_captcha(db::Connection& db, const std::string& device_id, const std::string& scene, std::int64_t now_ms);

bool consume_captcha(db::Connection& db, const std::string& device_id, const std::string& scene, const std::string& answer,
                     std::int64_t now_ms);

// The picture of `answer`: a PNG data URL of distorted letters and noise,
// with no text in it for a program to read.
std::string captcha_image(const std::string& answer);

}  // namespace cloud::identity
