#pragma once

// Work that starts by itself (a network answer, a timer's tick, a click in a window that is
// not modal) is delivered by whatever event loop spins at that moment: a job's progress
// refresh or a modal dialog's exec(), with the job or the dialog and their owners still on the
// stack below. Such work must not run there, as it may show a dialog of its own, change the
// model under the job or close the project. The gate runs it at once when its probe says the
// program is in its own main loop, and otherwise keeps it and tries again from the event loop
// until the probe allows it.

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>

class WorkGate : public QObject {
public:
    using Probe = std::function<bool()>;
    using Work = std::function<void()>;

    static constexpr int kRetryMs = 100;

    // mayStart: true when work may run now.
    explicit WorkGate(Probe mayStart, QObject* parent = nullptr, int retryMs = kRetryMs);
    ~WorkGate() override;
    WorkGate(const WorkGate&) = delete;
    WorkGate& operator=(const WorkGate&) = delete;

    bool mayStart() const;
    // Runs work now (true) or keeps it until the probe allows it (false). Waiting work runs in
    // the order it came. An owner has at most one work waiting: a newer one replaces it (the
    // second click while the first waits is the one that counts). Work of an owner that is
    // deleted meanwhile is dropped.
    bool run(QObject* owner, Work work);
    // Runs the waiting work, oldest first, as long as the probe allows (the retry's step).
    void resume();
    int waiting() const;

private:
    struct Waiting {
        QPointer<QObject> owner;
        bool owned = false;
        Work work;
    };
    void m_dropGone();

    Probe mayStart_;
    std::deque<Waiting> waiting_;
    QTimer retry_;
    bool resuming_ = false;
};
