#include "model/WorkGate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {
// The gate's retry is a timer, which needs the application object of the thread.
class CoreApp : public ::testing::Environment {
public:
    void SetUp() override { app = std::make_unique<QCoreApplication>(argc, argv); }
    void TearDown() override { app.reset(); }

private:
    int argc = 1;
    char name[14] = "workgate_test";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
};
const auto* const coreApp = ::testing::AddGlobalTestEnvironment(new CoreApp);

// A gate whose probe the test opens and closes, and the work it ran, in order.
struct Fixture {
    bool open = false;
    QStringList ran;
    WorkGate gate{[this] { return open; }, nullptr, 10};
    WorkGate::Work work(const QString& name)
    {
        return [this, name] { ran << name; };
    }
};
} // namespace

TEST(WorkGate, RunsAtOnceOnlyWhenOpenAndOtherwiseInOrderOnceOpen)
{
    Fixture f;
    QObject a, b;
    f.open = true;
    EXPECT_TRUE(f.gate.run(&a, f.work(QStringLiteral("now"))));
    EXPECT_EQ(QStringList{QStringLiteral("now")}, f.ran);

    f.ran.clear();
    f.open = false;
    EXPECT_FALSE(f.gate.run(&a, f.work(QStringLiteral("a1"))));
    EXPECT_FALSE(f.gate.run(&b, f.work(QStringLiteral("b"))));
    f.gate.resume();
    EXPECT_TRUE(f.ran.isEmpty());
    EXPECT_EQ(2, f.gate.waiting());
    // A newer work of the same owner replaces the waiting one and takes its turn last.
    EXPECT_FALSE(f.gate.run(&a, f.work(QStringLiteral("a2"))));
    EXPECT_EQ(2, f.gate.waiting());

    // Open again: a new work does not overtake the waiting ones.
    f.open = true;
    EXPECT_FALSE(f.gate.run(nullptr, f.work(QStringLiteral("late"))));
    f.gate.resume();
    EXPECT_EQ(QStringList({QStringLiteral("b"), QStringLiteral("a2"), QStringLiteral("late")}), f.ran);
    EXPECT_EQ(0, f.gate.waiting());
}

TEST(WorkGate, WorkOfADeletedOwnerIsDroppedAndWorkThatClosesTheGateStopsTheRest)
{
    Fixture f;
    auto gone = std::make_unique<QObject>();
    QObject kept;
    EXPECT_FALSE(f.gate.run(gone.get(), f.work(QStringLiteral("gone"))));
    EXPECT_FALSE(f.gate.run(&kept, [&f] {
        f.ran << QStringLiteral("closes");
        f.open = false; // as work that opens a modal dialog of its own
        // Called again from inside that dialog: nothing runs there.
        f.gate.resume();
    }));
    EXPECT_FALSE(f.gate.run(nullptr, f.work(QStringLiteral("after"))));
    gone.reset();
    f.open = true;
    f.gate.resume();
    EXPECT_EQ(QStringList{QStringLiteral("closes")}, f.ran);
    EXPECT_EQ(1, f.gate.waiting());
    f.open = true;
    f.gate.resume();
    EXPECT_EQ(QStringList({QStringLiteral("closes"), QStringLiteral("after")}), f.ran);
}

TEST(WorkGate, WaitingWorkRunsFromTheEventLoopOnceTheProbeAllowsIt)
{
    Fixture f;
    QObject owner;
    EXPECT_FALSE(f.gate.run(&owner, f.work(QStringLiteral("later"))));
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(f.ran.isEmpty());
    f.open = true;
    clock.restart();
    while (f.ran.isEmpty() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_EQ(QStringList{QStringLiteral("later")}, f.ran);
    EXPECT_EQ(0, f.gate.waiting());
}
