#include "WorkGate.h"

#include <algorithm>
#include <utility>

WorkGate::WorkGate(Probe mayStart, QObject* parent, int retryMs)
    : QObject(parent)
    , mayStart_(std::move(mayStart))
{
    retry_.setInterval(retryMs);
    QObject::connect(&retry_, &QTimer::timeout, this, [this] { resume(); });
}

WorkGate::~WorkGate() = default;

bool WorkGate::mayStart() const
{
    return !mayStart_ || mayStart_();
}

bool WorkGate::run(QObject* owner, Work work)
{
    if (!work)
        return true;
    if (waiting_.empty() && !resuming_ && mayStart()) {
        work();
        return true;
    }
    if (owner) {
        waiting_.erase(
            std::remove_if(waiting_.begin(), waiting_.end(), [owner](const Waiting& w) { return w.owner == owner; }),
            waiting_.end());
    }
    waiting_.push_back({QPointer<QObject>(owner), owner != nullptr, std::move(work)});
    retry_.start();
    return false;
}

void WorkGate::m_dropGone()
{
    // An owner given as null keeps its work for the gate's lifetime; one that was deleted
    // takes it along.
    waiting_.erase(
        std::remove_if(waiting_.begin(), waiting_.end(), [](const Waiting& w) { return w.owned && w.owner.isNull(); }),
        waiting_.end());
}

void WorkGate::resume()
{
    // Work that runs a dialog of its own comes back here from that dialog's loop; the probe
    // refuses there anyway, and the outer call goes on once the work has returned.
    if (resuming_)
        return;
    resuming_ = true;
    m_dropGone();
    while (!waiting_.empty() && mayStart()) {
        Waiting next = std::move(waiting_.front());
        waiting_.pop_front();
        next.work();
        m_dropGone();
    }
    resuming_ = false;
    if (waiting_.empty())
        retry_.stop();
    else if (!retry_.isActive())
        retry_.start();
}

int WorkGate::waiting() const
{
    return int(waiting_.size());
}
