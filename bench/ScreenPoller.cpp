/*
 * Samples screen strips as hashes on a worker thread and answers afterwards when they changed.
 * connect comes first, then start, which launches loop; loop calls grab once per period and
 * appends to samples_. That vector has no lock, so it may be read only after stop has joined the
 * thread, while lastChange_ is atomic and can be read during polling.
 */
#include "ScreenPoller.h"

#include "BenchSupport.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace lxbench {

ScreenPoller::~ScreenPoller()
{
    // The thread must end before the connection it reads from is closed.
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
        // xcb_connect returns an object even when it fails, and that object still has to be
        // released.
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

bool ScreenPoller::Sample::sameAs(const Sample& other, unsigned strips) const
{
    for (int i = 0; i < kMaxStrips; ++i) {
        // Bit i selects strip i, so 5 compares strips 0 and 2. Entries beyond the strips in use
        // stay 0 and match.
        if ((strips & (1u << i)) && hash[i] != other.hash[i])
            return false;
    }
    return true;
}

ScreenPoller::Sample ScreenPoller::grab()
{
    // All requests first, then the answers: one round trip for all strips.
    std::vector<xcb_get_image_cookie_t> cookies;
    for (const QRect& r : strips_)
        cookies.push_back(xcb_get_image(conn_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, qint16(r.x()), qint16(r.y()),
            quint16(r.width()), quint16(r.height()), ~0u));
    Sample sample{};
    for (size_t k = 0; k < cookies.size(); ++k) {
        quint64 hash = 14695981039346656037ull; // FNV-1a
        if (xcb_get_image_reply_t* reply = xcb_get_image_reply(conn_, cookies[k], nullptr)) {
            const quint8* bytes = xcb_get_image_data(reply);
            const int n = xcb_get_image_data_length(reply);
            for (int i = 0; i < n; ++i) {
                hash ^= bytes[i];
                hash *= 1099511628211ull;
            }
            std::free(reply);
        }
        // A strip without a reply keeps the hash's start value.
        sample.hash[k] = hash;
    }
    sample.ms = nowMs();
    return sample;
}

void ScreenPoller::loop(int periodMs)
{
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    while (running_.load(std::memory_order_relaxed)) {
        const Sample sample = grab();
        if (!samples_.empty() && !samples_.back().sameAs(sample, kAllStrips))
            lastChange_.store(sample.ms, std::memory_order_relaxed);
        samples_.push_back(sample);
        // The next time is counted from the plan, not from now, so the duration of a grab does not
        // add up as drift.
        next += std::chrono::milliseconds(periodMs);
        std::this_thread::sleep_until(next);
    }
}

void ScreenPoller::start(const QVector<QRect>& strips, int periodMs)
{
    stop();
    strips_ = strips.mid(0, kMaxStrips);
    samples_.clear();
    samples_.reserve(1 << 16);
    lastChange_.store(0.0);
    // Set before the thread exists, or loop could find it false and return at once.
    running_.store(true);
    thread_ = std::thread([this, periodMs] { loop(periodMs); });
}

void ScreenPoller::stop()
{
    running_.store(false);
    if (thread_.joinable())
        thread_.join();
}

double ScreenPoller::settledSinceMs(unsigned strips) const
{
    if (samples_.empty())
        return -1;
    size_t i = samples_.size() - 1;
    // For pictures A B A A this stops at the third sample: the earlier A does not count, since B
    // came between.
    while (i > 0 && samples_[i - 1].sameAs(samples_.back(), strips))
        --i;
    return samples_[i].ms;
}

double ScreenPoller::firstChangeMs(unsigned strips) const
{
    for (const Sample& s : samples_) {
        if (!s.sameAs(samples_.front(), strips))
            return s.ms;
    }
    return -1;
}

} // namespace lxbench
