#pragma once

// Reads a few strips of pixels of the X server's screen, on a connection and a thread of its
// own, every couple of milliseconds while the program under test runs its job on the GUI
// thread. What the server shows is what the user sees: the strips tell when the last frame
// that changed them arrived, whatever the program did to get it there.

#include <QRect>
#include <QVector>

#include <atomic>
#include <thread>
#include <vector>

struct xcb_connection_t;

namespace lxbench {

class ScreenPoller {
public:
    static constexpr int kMaxStrips = 8;
    static constexpr unsigned kAllStrips = (1u << kMaxStrips) - 1;
    struct Sample {
        double ms = 0;                 // steady clock (nowMs) when the server's answer had arrived
        quint64 hash[kMaxStrips] = {}; // of each strip's pixels
        bool sameAs(const Sample& other, unsigned strips) const;
    };

    ScreenPoller() = default;
    ~ScreenPoller();
    ScreenPoller(const ScreenPoller&) = delete;
    ScreenPoller& operator=(const ScreenPoller&) = delete;

    // Connects to the display named by DISPLAY; false (with a message on stderr) when there
    // is none.
    bool connect();
    // Starts polling the strips (screen coordinates, at most kMaxStrips) every periodMs; the
    // samples of the previous start are dropped.
    void start(const QVector<QRect>& strips, int periodMs);
    void stop();

    // Only while stopped.
    const std::vector<Sample>& samples() const { return samples_; }
    // Time of the last sample whose pixels differed from the one before; 0 before any change.
    double lastChangeMs() const { return lastChange_.load(std::memory_order_relaxed); }
    // Of the strips in the bit set: the first time from which on they show what they show at
    // the end (-1 without samples), and the first time they differed from the first sample
    // (-1 when they never did).
    double settledSinceMs(unsigned strips = kAllStrips) const;
    double firstChangeMs(unsigned strips = kAllStrips) const;

private:
    Sample grab();
    void loop(int periodMs);

    xcb_connection_t* conn_ = nullptr;
    quint32 root_ = 0;
    QVector<QRect> strips_;
    std::vector<Sample> samples_;
    std::atomic<bool> running_{false};
    std::atomic<double> lastChange_{0.0};
    std::thread thread_;
};

} // namespace lxbench
