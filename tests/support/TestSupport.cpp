#include "TestSupport.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

void ScriptedJobHost::begin()
{
    ++begun;
}

bool ScriptedJobHost::ask(const QString& text)
{
    questions << text;
    if (answers.empty())
        return false;
    const bool a = answers.front();
    answers.erase(answers.begin());
    return a;
}

void ScriptedJobHost::warn(const QString& text)
{
    warnings << text;
}

void ScriptedJobHost::progress(int value)
{
    progressValues.push_back(value);
}

void ScriptedJobHost::detailProgress(int value)
{
    Q_UNUSED(value)
}

void fillDataSet(_chartDataType& d, int n, qint64 t0, qint64 step, double (*f)(int))
{
    d.count = n;
    for (int k = 0; k < n; ++k) {
        d.time[k] = t0 + step * k;
        d.value[k] = f ? f(k) : 0.0;
    }
}

Watchdog::Watchdog(int seconds, const char* what)
    : thread_([this, seconds, what] {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!done_.wait_for(lock, std::chrono::seconds(seconds), [this] { return finished_; })) {
            std::fprintf(stderr, "watchdog: %s did not return within %d s\n", what, seconds);
            std::abort();
        }
    })
{
}

Watchdog::~Watchdog()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        finished_ = true;
    }
    done_.notify_one();
    thread_.join();
}
