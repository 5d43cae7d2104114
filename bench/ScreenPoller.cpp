#include "ScreenPoller.h"

#include "BenchSupport.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace lxbench {

ScreenPoller::~ScreenPoller()
{
    stop();
    if (conn_)
        xcb_disconnect(conn_);
}

bool ScreenPoller::connect()
{
    int screen = 0;
    conn_ = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(conn_)) {
        std::fprintf(stderr, "no X display to read the screen from (DISPLAY=%s)\n",
            std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
        xcb_disconnect(conn_);
        conn_ = nullptr;
        return false;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(conn_));
    for (int i = 0; i < screen && it.rem; ++i)
        xcb_screen_next(&it);
    root_ = it.data->root;
    return true;
}

quint64 ScreenPoller::grab()
{
    // All requests first, then the answers: one round trip for all strips.
    std::vector<xcb_get_image_cookie_t> cookies;
    cookies.reserve(size_t(strips_.size()));
    for (const QRect& r : strips_)
        cookies.push_back(xcb_get_image(conn_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, qint16(r.x()), qint16(r.y()),
            quint16(r.width()), quint16(r.height()), ~0u));
    quint64 hash = 14695981039346656037ull; // FNV-1a
    for (const xcb_get_image_cookie_t& cookie : cookies) {
        xcb_get_image_reply_t* reply = xcb_get_image_reply(conn_, cookie, nullptr);
        if (!reply)
            continue;
        const quint8* bytes = xcb_get_image_data(reply);
        const int n = xcb_get_image_data_length(reply);
        for (int i = 0; i < n; ++i) {
            hash ^= bytes[i];
            hash *= 1099511628211ull;
        }
        std::free(reply);
    }
    return hash;
}

void ScreenPoller::loop(int periodMs)
{
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    while (running_.load(std::memory_order_relaxed)) {
        const quint64 hash = grab();
        const double t = nowMs();
        if (!samples_.empty() && samples_.back().hash != hash)
            lastChange_.store(t, std::memory_order_relaxed);
        samples_.push_back({t, hash});
        next += std::chrono::milliseconds(periodMs);
        std::this_thread::sleep_until(next);
    }
}

void ScreenPoller::start(const QVector<QRect>& strips, int periodMs)
{
    stop();
    strips_ = strips;
    samples_.clear();
    samples_.reserve(1 << 16);
    lastChange_.store(0.0);
    running_.store(true);
    thread_ = std::thread([this, periodMs] { loop(periodMs); });
}

void ScreenPoller::stop()
{
    running_.store(false);
    if (thread_.joinable())
        thread_.join();
}

double ScreenPoller::settledSinceMs() const
{
    if (samples_.empty())
        return -1;
    size_t i = samples_.size() - 1;
    while (i > 0 && samples_[i - 1].hash == samples_.back().hash)
        --i;
    return samples_[i].ms;
}

double ScreenPoller::firstChangeMs() const
{
    for (const Sample& s : samples_) {
        if (s.hash != samples_.front().hash)
            return s.ms;
    }
    return -1;
}

} // namespace lxbench
